// Built by the build_wall_objects test, which expects it to fail: the objects floor sees its own
// headers and those of the floors below (the first include is found) but none of a floor above.
#include "platform/objects/Classes.h"

#include "platform/graphics/Canvas.h"

int WallProbe() {
    return 1;
}
