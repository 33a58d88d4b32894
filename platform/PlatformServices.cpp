#include "platform/PlatformServices.h"

#include "platform/Peer.h"

TPlatformServices& Services() {
    static TPlatformServices services;
    return services;
}

TPoint GetCursorPos() {
    return Services().CursorPos ? *Services().CursorPos : NativeCursorPos();
}
