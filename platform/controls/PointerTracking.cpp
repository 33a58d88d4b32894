/*
 * Keeps one program-wide record of the pointer's place and the control under it. A motion updates
 * the place, then the control with its leave and enter messages, then the watchers, so each step
 * sees the new state. Handlers may change that state, so it is checked again after calls out. The
 * pointers held here own nothing: controls and watchers must be taken out before they are
 * destroyed.
 */
#include "platform/controls/PointerTracking.h"

#include "platform/controls/Screen.h"

#include <algorithm>
#include <vector>

namespace {
TControl* gUnderPointer = nullptr;
TPointerPlace gPlace;
std::vector<TPointerWatcher*> gWatchers;

void TellWatchers() {
    // A watcher may stop watching, or start another, while it hears of the motion.
    const std::vector<TPointerWatcher*> watchers = gWatchers;
    // Checks the live list before each call, so a watcher removed by an earlier one is not called;
    // one added meanwhile waits for the next motion.
    for (TPointerWatcher* w : watchers)
        if (std::find(gWatchers.begin(), gWatchers.end(), w) != gWatchers.end())
            w->PointerMoved(gPlace);
}
} // namespace

void ForgetControlUnderPointer(const TControl* C) {
    if (gUnderPointer == C) gUnderPointer = nullptr;
    // A form is a control too: when it goes, the place is emptied, and the watchers are not told.
    if (gPlace.Form == C) gPlace = TPointerPlace{};
}

void SetControlUnderPointer(TControl* C) {
    if (C == gUnderPointer) return;
    TControl* old = gUnderPointer;
    // Changed before the messages go out, so a leave handler that asks for the control under the
    // pointer gets the new one.
    gUnderPointer = C;
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave may have hidden or freed things; enter only if the control is still tracked.
    if (C && gUnderPointer == C) C->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* ControlUnderPointer() {
    return gUnderPointer;
}

TPointerPlace PointerPlace() {
    return gPlace;
}

void PointerMovedIn(TForm* Form, TPoint Point, TControl* C) {
    gPlace = TPointerPlace{Form, Point};
    SetControlUnderPointer(C);
    TellWatchers();
}

void PointerLeftForm(TForm* Form) {
    // A null Form needs its own test: it would match the empty place and tell the watchers of a
    // second departure.
    if (!Form || gPlace.Form != Form) return;
    gPlace = TPointerPlace{};
    SetControlUnderPointer(nullptr);
    TellWatchers();
}

TControl* ControlAt(TWinControl* Control, TPoint ClientPoint) {
    // Goes backwards because the topmost child comes last. The first hit decides, with the point
    // moved into its coordinates: (50, 30) over a child at (40, 20) becomes (10, 10).
    for (int i = Control->ControlCount() - 1; i >= 0; --i) {
        TControl* c = Control->Controls(i);
        if (!c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(ClientPoint)) continue;
        return ControlAt(static_cast<TWinControl*>(c),
                         TPoint{ClientPoint.X - c->Left(), ClientPoint.Y - c->Top()});
    }
    if (TControl* g = Control->ControlAtPos(ClientPoint)) return g;
    return Control;
}

void PointerMovedTo(TPoint p) {
    if (Screen)
        for (TForm* f : Screen->FormsByZOrder()) {
            if (!f->BoundsRect().Contains(p)) continue;
            const TPoint o = f->ClientOrigin();
            const TPoint cp{p.X - o.X, p.Y - o.Y};
            // The frame belongs to the window manager: the program hears only that the
            // pointer left the window.
            if (!f->ClientRect().Contains(cp)) break;
            PointerMovedIn(f, cp, ControlAt(f, cp));
            return;
        }
    // With no form recorded, a control may still be tracked through a direct
    // SetControlUnderPointer, so it is cleared here.
    if (gPlace.Form)
        PointerLeftForm(gPlace.Form);
    else
        SetControlUnderPointer(nullptr);
}

void WatchPointer(TPointerWatcher* Watcher) {
    if (std::find(gWatchers.begin(), gWatchers.end(), Watcher) == gWatchers.end())
        gWatchers.push_back(Watcher);
}

void StopWatchingPointer(TPointerWatcher* Watcher) {
    gWatchers.erase(std::remove(gWatchers.begin(), gWatchers.end(), Watcher), gWatchers.end());
}
