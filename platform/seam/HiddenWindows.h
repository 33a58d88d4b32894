#pragma once
// Hidden message windows with window timers: a service of the window-system binding
// (platform/qt/HiddenWindows.cpp).
#include "platform/objects/Messages.h"

#include <cstdint>
#include <functional>

using HWND = std::intptr_t;
using TWndMethod = std::function<void(TMessage&)>;
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);
bool SetTimer(HWND Wnd, unsigned IDEvent, unsigned ElapseMs);
bool KillTimer(HWND Wnd, unsigned IDEvent);
std::intptr_t DefWindowProc(HWND Wnd, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
// Delivers a message to a hidden window's procedure synchronously (tests and the binding).
std::intptr_t SendMessageTo(HWND Wnd, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
