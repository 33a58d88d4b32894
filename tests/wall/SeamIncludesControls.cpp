// Built by the build_wall_seam test, which expects it to fail: the seam sees its own headers
// and those of objects and graphics (every seam header is found, and none of them reaches
// further) but none of a floor above.
#include "platform/seam/CanvasBinding.h"
#include "platform/seam/HiddenWindows.h"
#include "platform/seam/MessageBoxes.h"
#include "platform/seam/Peer.h"
#include "platform/seam/Platform.h"
#include "platform/seam/ScreenImage.h"

#include "platform/controls/WinControl.h"

int WallProbe() {
    return 1;
}
