// Built by the build_wall_graphics test, which expects it to fail: the graphics floor sees its own
// headers and those of the floors below (the first include is found) but none of a floor above.
#include "platform/graphics/Graphics.h"

#include "platform/controls/Control.h"

int WallProbe() {
    return 1;
}
