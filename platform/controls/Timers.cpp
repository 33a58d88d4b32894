/*
 * Turns WM_TIMER messages on a hidden window into OnTimer calls.
 */
#include "platform/controls/Timers.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindow = AllocateHWnd([this](TMessage& M) {
        // A tick may still arrive after the timer was switched off; the flag stops it from
        // reaching the handler.
        if (M.Msg != WM_TIMER || !FEnabled) return;
        if (const TNotifyEvent handler = OnTimer) handler(this);
    });
}

TTimer::~TTimer() {
    KillTimer(FWindow, 1);
    DeallocateHWnd(FWindow);
}

void TTimer::SetInterval(unsigned Ms) {
    if (Ms == FInterval) return;
    FInterval = Ms;
    if (FEnabled) Restart();
}

void TTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    if (FEnabled)
        Restart();
    else
        KillTimer(FWindow, 1);
}

void TTimer::Restart() {
    KillTimer(FWindow, 1);
    if (!SetTimer(FWindow, 1, FInterval)) {
        // Cleared before the throw, so Enabled does not claim a timer that was refused.
        FEnabled = false;
        throw EOutOfResources("Not enough timers available");
    }
}
