#pragma once
// A card description read at run time from a folder: DIR/MainForm.form and the pictures it
// names. A description is outside input, so a file's path never leaves the folder.
#include "platform/controls/FormData.h"

// What reading a description noticed without refusing it, each with its line, and where each
// object and property was written.
struct TCardReport {
    struct Warning {
        int Line = 0;
        String Text;
    };
    std::vector<Warning> Warnings;
    TFormSourceMap Where;
};

struct TCardDescription {
    String Text;       // the form data
    String SourceName; // the file as messages name it
    TResourceReader Resources;
};

// Reads DIR/MainForm.form; false with the reason (naming the file) in Error.
bool ReadCardFolder(const String& Dir, TCardDescription& Card, String& Error);

// Reads the files (pictures, documents) of resource('NAME') from inside Dir: absolute names, ".."
// and symbolic links that lead out of Dir are refused, and so is anything but a regular file of
// sane size.
TResourceReader CardFolderResources(const String& Dir);
