/*
 * Holds the one shared set of overrides, created on first use.
 */
#include "platform/objects/PlatformServices.h"

TPlatformServices& Services() {
    static TPlatformServices services;
    return services;
}
