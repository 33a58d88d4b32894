/*
 * A thread waits for either its deadline or a flag set under a shared lock; a window timer polls
 * the main form and sets that flag once the start is complete.
 */
#include "app/Watchdog.h"

#include "platform/objects/ExitStatus.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
constexpr unsigned kTimerId = 1;
constexpr unsigned kTimerPeriodMs = 50;
} // namespace

TWatchdog::TWatchdog(std::chrono::milliseconds Limit, String Message) {
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    FThread = std::thread([this, deadline, message = std::move(Message)] {
        std::unique_lock lock(FLock);
        // The predicate is tested before sleeping, so a Stop that came earlier still counts, and a
        // spurious wake-up just resumes the wait.
        if (FWake.wait_until(lock, deadline, [this] { return FStopped; })) return;
        std::fprintf(stderr, "Settings: %s\n", message.c_str());
        // Nothing can be torn down safely while the main thread is stuck somewhere.
        std::_Exit(kExitFailure);
    });
}

TWatchdog::~TWatchdog() {
    // Without this, the join would wait for the deadline, and the thread would then end the
    // process.
    Stop();
    FThread.join();
}

void TWatchdog::Stop() {
    {
        const std::lock_guard lock(FLock);
        FStopped = true;
    }
    FWake.notify_one();
}

TStartWatch::TStartWatch(TWatchdog& Dog) : FDog(Dog) {
    FWnd = AllocateHWnd([this](TMessage& M) {
        if (M.Msg == WM_TIMER) Tick();
    });
    SetTimer(FWnd, kTimerId, kTimerPeriodMs);
}

TStartWatch::~TStartWatch() {
    KillTimer(FWnd, kTimerId);
    DeallocateHWnd(FWnd);
}

void TStartWatch::Tick() {
    const TForm* main = Application ? Application->MainForm() : nullptr;
    // A handler still in OnIdle means the first idle work is pending; the next tick looks again.
    if (!main || !main->Visible() || Application->OnIdle) return;
    FDog.Stop();
    KillTimer(FWnd, kTimerId);
}
