// Built by the build_wall test, which expects it to fail: code above the Qt binding sees the
// layer (this include is found) but no Qt header.
#include "SetupCtrls/BoardImage.h"

#include <QWidget>

int WallProbe() {
    return sizeof(QWidget) > 0 ? 1 : 0;
}
