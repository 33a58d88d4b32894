#pragma once
// Modal message boxes: a service of the window-system binding (platform/qt/MessageBoxQt.cpp).
// Flags and answers are those of Messages.h; the application's MessageBox asks this one
// unless a test answers instead.
#include "platform/objects/Types.h"

int ShowNativeMessageBox(const String& Text, const String& Caption, unsigned Flags);
