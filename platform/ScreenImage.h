#pragma once
// Pictures of what windows show, written by the window-system binding
// (platform/qt/ScreenImage.cpp).
#include "platform/Types.h"

class TForm;

// Writes what the form's window shows (client area with its menu bar) as a PNG file.
bool SaveFormImage(TForm* Form, const String& FileName);
// Writes the whole screen as a PNG file: every visible window at its place, framed.
bool SaveScreenImage(const String& FileName);
