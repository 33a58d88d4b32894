#include "platform/qt/FontCheck.h"

#include "platform/qt/Surface.h"

#include <QStringList>

#include <cstdio>

void WarnIfNoUsableFonts() {
    // The stand-ins for Verdana, Tahoma and MS Sans Serif (see FontFamilyFor).
    static const char* const Needed[] = {"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans",
                                         "Arimo"};
    for (const char* family : Needed)
        if (FamilyInstalled(family)) return;
    std::fprintf(stderr, "Settings: none of the fonts it is drawn with is installed (DejaVu Sans, "
                         "Liberation Sans); text may be unreadable. Install the package "
                         "fonts-dejavu-core (Debian, Ubuntu) or your system's DejaVu fonts.\n");
}
