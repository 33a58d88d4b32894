// Hidden message windows and their window timers, on QObject timers.
#include "platform/controls/Forms.h"
#include "platform/qt/QtSupport.h"

#include <QObject>
#include <QTimerEvent>
#include <map>
#include <memory>

namespace {
// A hidden window: a window procedure and its timers.
class HiddenWindow : public QObject {
  public:
    explicit HiddenWindow(TWndMethod Method) : FMethod(std::move(Method)) {}
    bool StartTimer(unsigned Id, unsigned Ms) {
        // Setting an Id again replaces its timer. Without this stop, the map entry would be
        // overwritten and the old Qt timer would run on with nothing left to kill it.
        StopTimer(Id);
        const int q = startTimer(static_cast<int>(Ms), Qt::PreciseTimer);
        // Qt returns 0 when it can't start a timer; by then any earlier timer under this Id is
        // already gone.
        if (q == 0) return false;
        FTimers[Id] = q;
        return true;
    }
    bool StopTimer(unsigned Id) {
        auto it = FTimers.find(Id);
        if (it == FTimers.end()) return false;
        killTimer(it->second);
        FTimers.erase(it);
        return true;
    }
    void Deliver(TMessage& M) {
        if (FMethod) FMethod(M);
    }

  protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, q] : FTimers)
            if (q == e->timerId()) {
                TMessage m{WM_TIMER, id, 0, 0};
                SafeCall([&] { Deliver(m); });
                // The procedure may have called SetTimer or KillTimer, which change FTimers, so
                // the loop must not go on.
                return;
            }
    }

  private:
    TWndMethod FMethod;
    std::map<unsigned, int> FTimers;
};

std::map<HWND, std::unique_ptr<HiddenWindow>>& HiddenWindows() {
    static std::map<HWND, std::unique_ptr<HiddenWindow>> windows;
    return windows;
}
// Handles count up from 1 and aren't reused after DeallocateHWnd, so a stale one finds no newer
// window.
HWND gNextHwnd = 1;

HiddenWindow* FindHidden(HWND h) {
    auto it = HiddenWindows().find(h);
    return it == HiddenWindows().end() ? nullptr : it->second.get();
}
} // namespace

HWND AllocateHWnd(TWndMethod Method) {
    const HWND h = gNextHwnd++;
    HiddenWindows()[h] = std::make_unique<HiddenWindow>(std::move(Method));
    return h;
}

void DeallocateHWnd(HWND Wnd) {
    // Erasing destroys the window, and QObject's destructor stops its running timers; an unknown
    // handle does nothing.
    HiddenWindows().erase(Wnd);
}

bool SetTimer(HWND Wnd, unsigned IDEvent, unsigned ElapseMs) {
    HiddenWindow* w = FindHidden(Wnd);
    // Refusal comes before StartTimer, so a timer already running under IDEvent keeps running.
    if (!w || Services().RefuseTimers) return false;
    return w->StartTimer(IDEvent, ElapseMs);
}

bool KillTimer(HWND Wnd, unsigned IDEvent) {
    HiddenWindow* w = FindHidden(Wnd);
    return w && w->StopTimer(IDEvent);
}

std::intptr_t DefWindowProc(HWND, unsigned, std::uintptr_t, std::intptr_t) {
    return 0;
}

std::intptr_t SendMessageTo(HWND Wnd, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    HiddenWindow* w = FindHidden(Wnd);
    if (!w) return 0;
    TMessage m{Msg, WParam, LParam, 0};
    // Delivered by reference, so the procedure's answer comes back in m.
    w->Deliver(m);
    return m.Result;
}
