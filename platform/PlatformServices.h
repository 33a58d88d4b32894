#pragma once
// The services tests can set in place of the window system's answers.
#include "platform/Types.h"

#include <functional>
#include <optional>

// One place through which the pointer position, the screen size and message-box answers
// come; tests set them, the program leaves them to the window system.
struct TPlatformServices {
    std::optional<TPoint> CursorPos;
    std::optional<TPoint> ScreenSize;
    // The work area of every monitor (with a panel, unlike ScreenSize alone).
    std::optional<TRect> WorkArea;
    // Answers a message box instead of showing one; gets text, caption and flags.
    std::function<int(const String&, const String&, unsigned)> MessageBoxAnswer;
    // Makes the window system refuse new timers.
    bool RefuseTimers = false;
};
TPlatformServices& Services();

TPoint GetCursorPos();
