/*
 * Asks for each of three design faces whether the family standing in for it is installed, and
 * writes a warning to stderr only when none of them is.
 */
#include "platform/qt/FontCheck.h"

#include "platform/qt/Surface.h"

#include <QStringList>

#include <cstdio>

void WarnIfNoUsableFonts() {
    // The faces the windows are designed with, each through its stand-in.
    for (const char* name : {"Verdana", "Tahoma", "MS Sans Serif"})
        if (FamilyInstalled(FontFamilyFor(name))) return;
    std::fprintf(stderr, "Settings: none of the fonts it is drawn with is installed (DejaVu Sans, "
                         "Liberation Sans); text may be unreadable. Install the package "
                         "fonts-dejavu-core (Debian, Ubuntu) or your system's DejaVu fonts.\n");
}
