// The popup window mirrors its activation in the highlight that made it, and closes when the
// pointer leaves it after a hover pinned it.
#include "SetupCtrls/PopupForm.h"

#include "SetupCtrls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {
    RegisterField("PopupStatus", PopupStatus);
}

bool TPopupForm::PointerInside() const {
    const TPoint p = GetCursorPos();
    const int x = p.X - Left(), y = p.Y - Top();
    return x >= 0 && x < Width() && y >= 0 && y < Height();
}

void TPopupForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ACTIVATE:
        WMActivate(Message);
        return;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        return;
    case CM_MOUSEENTER:
        // The pointer made it from the circle into the popup within the grace time.
        if (FHighlight && FHighlight->GracePending()) FHighlight->PointerReachedPopup();
        TForm::WndProc(Message);
        return;
    default:
        TForm::WndProc(Message);
    }
}

void TPopupForm::WMActivate(TMessage& Message) {
    // The form's own activation handling is left out on purpose: the circles show the state,
    // and OnActivate/OnDeactivate already follow the focus.
    const bool active = LoWord(Message.WParam) != WA_INACTIVE;
    // A popup that goes because its highlight is being destroyed deactivates itself; the
    // highlight has nothing left to show then.
    if (FHighlight && !FHighlight->IsDestroying()) FHighlight->SetActive(active);
    Message.Result = 0;
}

void TPopupForm::CMMouseLeave(TMessage& Message) {
    // Every control in the popup passes its own leave on to here, so this runs whenever the
    // pointer leaves any part of the popup.
    if (FCloseOnLeave && !PointerInside()) {
        Close();
        return;
    }
    TForm::WndProc(Message);
}

bool TPopupForm::PressCancelButton() {
    // Without a cancel button of its own, Esc does what the close box does.
    if (!TForm::PressCancelButton()) Close();
    return true;
}
