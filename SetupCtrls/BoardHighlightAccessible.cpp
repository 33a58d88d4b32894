// What a circle tells screen readers and its tooltip, and its actions for assistive
// technology: the same operations that pointing at it and clicking it run.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"

namespace {
String KindText(THighlightType Type) {
    switch (Type) {
    case htOptions:
        return "Blue circle: information on a feature of the card.";
    case htCalibration:
        return "Red circle: calibration of the card.";
    case htSettings:
        break;
    }
    return "Yellow circle: how to set the jumpers and switches at this place on the card.";
}
} // namespace

TPopupForm* TBoardHighlight::LinkedPopup() const {
    if (FPopup) return FPopup;
    const TWinControl* board = Parent();
    if (!IsExactly<TBoardImage>(board) || !Screen) return nullptr;
    // The set's popup belongs to one of its members; a board holds many more circles than
    // there are popups, so the popups are the shorter list to look through.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const auto* popup = AsExactly<TPopupForm>(Screen->Forms(i));
        TBoardHighlight* owner = popup ? popup->Highlight() : nullptr;
        if (owner && owner->Parent() == board && AsLinked(owner) && owner->FPopup == popup)
            return owner->FPopup;
    }
    return nullptr;
}

TAccessibleInfo TBoardHighlight::AccessibleInfo() const {
    const TPopupForm* popup = LinkedPopup();
    const bool open = popup && popup->Visible();
    TAccessibleInfo info;
    info.Role = TAccessibleRole::Button;
    info.Name = FPopupCaption.empty() ? String("Circle") : FPopupCaption;
    info.States.HasPopup = FCreatePopup || popup;
    info.Description = KindText(FHighlightType);
    if (info.States.HasPopup)
        info.Description += " Pointing at it opens its window; a click keeps the window open.";
    info.States.Expanded = open;
    info.States.Checkable = info.States.HasPopup;
    info.States.Checked = open && popup->Highlight()->Pinned();
    info.States.Disabled = !Enabled();
    // Tab reaches the circles that have a window to open; Space and Enter pin it, as a click.
    info.States.Focusable = info.States.HasPopup && Visible();
    info.Actions = {{"Open", "Opens its window, as pointing at the circle does"},
                    {"Pin", "Opens its window and keeps it open, as a click on the circle does"}};
    info.KeyAction = 1;
    info.Round = true;
    return info;
}

void TBoardHighlight::AccessibleFocusChanged(bool Focused) {
    if (Focused == FKeyboardFocus) return;
    FKeyboardFocus = Focused;
    Invalidate();
}

void TBoardHighlight::DoAccessibleAction(int Index) {
    if (!Enabled()) return;
    if (Index == 0)
        Perform(CM_MOUSEENTER, 0, 0);
    else if (Index == 1)
        Click();
}

String TBoardHighlight::DefaultHint() const {
    const TAccessibleInfo info = AccessibleInfo();
    String hint = FPopupCaption;
    if (!info.States.HasPopup) return hint;
    if (!hint.empty()) hint += "\n";
    return hint + (info.States.Checked ? "Its window stays open until you press Done."
                                       : "Click to keep its window open.");
}
