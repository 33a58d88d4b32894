/*
 * Holds the one shared services object, built on the first call.
 */
#include "platform/PlatformServices.h"

TPlatformServices& Services() {
    static TPlatformServices services;
    return services;
}
