#pragma once
// The services tests can set in place of the window system's answers.
#include "platform/objects/Types.h"

#include <functional>
#include <optional>

// One place through which the screen size and message-box answers come; tests set them, the
// program leaves them to the window system. The pointer is not among them: the program knows
// of it only from the events its windows receive.
struct TPlatformServices {
    std::optional<TPoint> ScreenSize;
    // The work area of every monitor (with a panel, unlike ScreenSize alone).
    std::optional<TRect> WorkArea;
    // Whether the program may place its own windows (not on native Wayland).
    std::optional<bool> PlacesWindows;
    // Answers a message box instead of showing one; gets text, caption and flags.
    std::function<int(const String&, const String&, unsigned)> MessageBoxAnswer;
    // Makes the window system refuse new timers.
    bool RefuseTimers = false;
};
TPlatformServices& Services();
