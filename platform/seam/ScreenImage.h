#pragma once
// Pictures of what windows show, written by the window-system binding
// (platform/qt/ScreenImage.cpp).
#include "platform/objects/Types.h"

#include <vector>

class TForm;

// A form whose window picture (client area with its menu bar) is to be written as a PNG file.
struct TFormPicture {
    TForm* Form;
    String FileName;
};
// Writes each form's picture, then the whole screen as a PNG file: every visible window at
// its place, framed. Returns the files that could not be written.
std::vector<String> SaveScreenPictures(const std::vector<TFormPicture>& Forms,
                                       const String& ScreenFile);
