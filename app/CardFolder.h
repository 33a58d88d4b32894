#pragma once
// A card description read at run time from a folder: DIR/MainForm.form and the pictures it
// names. A description is outside input, so a picture's path never leaves the folder.
#include "platform/FormData.h"

struct TCardDescription {
    String Text;       // the form data
    String SourceName; // the file as messages name it
    TResourceReader Resources;
};

// Reads DIR/MainForm.form; false with the reason (naming the file) in Error.
bool ReadCardFolder(const String& Dir, TCardDescription& Card, String& Error);

// Reads the pictures of resource('NAME') from inside Dir: absolute names, ".." and symbolic
// links that lead out of Dir are refused, and so is anything but a regular file of sane size.
TResourceReader CardFolderResources(const String& Dir);
