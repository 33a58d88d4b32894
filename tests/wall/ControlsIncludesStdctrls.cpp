// Built by the build_wall_controls test, which expects it to fail: the controls floor sees its own
// headers and those of the floors below (the first include is found) but none of a floor above.
#include "platform/controls/Forms.h"

#include "platform/stdctrls/Label.h"

int WallProbe() {
    return 1;
}
