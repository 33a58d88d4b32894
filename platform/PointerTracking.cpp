/*
 * Turns a screen point into the deepest control there and tells controls when that control
 * changes. A move runs FindControlAtScreen, descends with ControlAt and hands the result to
 * SetControlUnderPointer. They share one pointer that owns nothing, so a control must be forgotten
 * before it is destroyed.
 */
#include "platform/PointerTracking.h"

#include "platform/Screen.h"

namespace {
TControl* gUnderPointer = nullptr;
} // namespace

void ForgetControlUnderPointer(const TControl* C) {
    if (gUnderPointer == C) gUnderPointer = nullptr;
}

void SetControlUnderPointer(TControl* C) {
    if (C == gUnderPointer) return;
    TControl* old = gUnderPointer;
    // Stored before the leave message goes out, so a handler that asks ControlUnderPointer sees
    // the new control and a nested change shows up in the test below.
    gUnderPointer = C;
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave may have hidden or freed things; enter only if the control is still tracked.
    if (C && gUnderPointer == C) C->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* ControlUnderPointer() {
    return gUnderPointer;
}

TControl* ControlAt(TWinControl* Control, TPoint ClientPoint) {
    // Walks from the last child down, so the higher index wins where children overlap.
    for (int i = Control->ControlCount() - 1; i >= 0; --i) {
        TControl* c = Control->Controls(i);
        if (!c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(ClientPoint)) continue;
        // The point moves into the child's own coordinates: (50, 40) over a child at (30, 10)
        // becomes (20, 30).
        return ControlAt(static_cast<TWinControl*>(c),
                         TPoint{ClientPoint.X - c->Left(), ClientPoint.Y - c->Top()});
    }
    if (TControl* g = Control->ControlAtPos(ClientPoint)) return g;
    return Control;
}

TControl* FindControlAtScreen(TPoint p) {
    if (!Screen) return nullptr;
    for (TForm* f : Screen->FormsByZOrder()) {
        if (!f->BoundsRect().Contains(p)) continue;
        const TPoint o = f->ClientOrigin();
        const TPoint cp{p.X - o.X, p.Y - o.Y};
        // A point on the frame or title lies in the bounds but not in the client area, so it
        // belongs to the form itself.
        if (!f->ClientRect().Contains(cp)) return f;
        return ControlAt(f, cp);
    }
    return nullptr;
}

void PointerMovedTo(TPoint ScreenPoint) {
    SetControlUnderPointer(FindControlAtScreen(ScreenPoint));
}
