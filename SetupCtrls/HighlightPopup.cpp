// What a highlight does with the pointer: hovering opens its popup, leaving into the popup or
// clicking pins it, and linked highlights (same board, title and type) act as one circle.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"

#include <algorithm>

namespace {
// Popup geometry: the smallest outer size, the status bar, the buttons and their margins.
constexpr int kMinPopupWidth = 194;
constexpr int kMinPopupHeight = 122;
constexpr int kBarePopupHeight = 141;
constexpr int kBareMemoHeight = 58;
constexpr int kStatusHeight = 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 6;
// Room below the panel besides the memo: a 1-pixel gap, 6 above the buttons, the buttons and
// the status bar.
constexpr int kChromeHeight = 32 + kStatusHeight;
// Without a panel the popup opens this far below the board.
constexpr int kBelowBoard = 38;

String MessageCaption() {
    return Application ? Application->Title() : String();
}

int AskUser(const String& Text, unsigned Flags) {
    return Application ? Application->MessageBox(Text, MessageCaption(), Flags) : IDNO;
}
} // namespace

void TBoardHighlight::WndProc(TMessage& Message) {
    // The board is not told about the pointer: the circle handles it alone.
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        return;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        return;
    default:
        TGraphicControl::WndProc(Message);
    }
}

TBoardHighlight* TBoardHighlight::AsLinked(TControl* Other) const {
    if (!IsBoardHighlight(Other)) return nullptr;
    auto* h = dynamic_cast<TBoardHighlight*>(Other);
    if (!h || h->FTitle != FTitle || h->FHighlightType != FHighlightType) return nullptr;
    return h;
}

void TBoardHighlight::VisitLinked(const std::function<void(TBoardHighlight*)>& Visit) {
    TWinControl* board = Parent();
    if (!IsBoardImage(board)) return;
    // Handlers reorder the board's children (activation brings circles to the front); the
    // count is read once and a member met twice only repeats what it did.
    const int n = board->ControlCount();
    for (int i = 0; i < n && i < board->ControlCount(); ++i)
        if (TBoardHighlight* h = AsLinked(board->Controls(i))) Visit(h);
}

void TBoardHighlight::CMMouseEnter(TMessage& Message) {
    if (FHot) return;
    FHot = true;
    Invalidate();
    if (FCreatePopup) ShowPopup();
    if (Message.WParam == 1) return;
    VisitLinked([](TBoardHighlight* h) { h->Perform(CM_MOUSEENTER, 1, 0); });
}

void TBoardHighlight::CMMouseLeave(TMessage& Message) {
    if (!FHot) return;
    if (FPopup && !FPinned) {
        if (FPopup->PointerInside()) {
            FPopup->FCloseOnLeave = true;
            PinPopup();
        } else {
            FPopup->Close();
        }
    }
    if (Message.WParam == 1) return;
    VisitLinked([](TBoardHighlight* h) { h->Perform(CM_MOUSELEAVE, 1, 0); });
}

void TBoardHighlight::Click() {
    TGraphicControl::Click();
    // A circle whose popup was closed while the pointer stayed on it (from the keyboard, the
    // menu or the close box) is no longer hot and its popup is hidden. Pinning a hidden popup
    // would tick the menu entry for a window nobody sees and focusing it fails, so the click
    // first opens the popup as a hover would and then pins it.
    if (!FHot) Perform(CM_MOUSEENTER, 0, 0);
    PinPopup();
}

void TBoardHighlight::PinPopup() {
    if (FPopup) {
        FPinned = true;
        CheckMenuEntry(true);
    }
    VisitLinked([](TBoardHighlight* h) { h->PinAndFocus(); });
}

void TBoardHighlight::PinAndFocus() {
    if (!FPopup) return;
    FPinned = true;
    CheckMenuEntry(true);
    FPopup->SetFocus();
}

void TBoardHighlight::ShowPopup() {
    if (FPopup) {
        if (!FPopup->Visible()) FPinned = false;
        FPopup->Show();
        FPopup->BringToFront();
        return;
    }
    // A linked highlight entered earlier, or one with the same subject elsewhere, already
    // made the popup for this subject: share it.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TForm* f = Screen->Forms(i);
        if (f->Caption() == FPopupCaption && f->Tag() == static_cast<int>(FHighlightType)) return;
    }

    auto* popup = new TPopupForm(this);
    FPopup = popup;
    popup->FHighlight = this;
    popup->SetAutoScroll(false);
    popup->SetBorderStyle(bsSizeToolWin);
    popup->SetFormStyle(fsStayOnTop);
    FPinned = false;

    TRadioPanel* panel = FRadioPanel;
    int memoHeight = kBareMemoHeight, designLeft = 0, designTop = 0;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        designLeft = panel->Left();
        designTop = panel->Top();
        panel->SetLeft(0);
        panel->SetTop(0);
        panel->SetVisible(true);
        popup->SetClientWidth(panel->Width());
        popup->SetClientHeight(panel->Height() + memoHeight + kChromeHeight);
        panel->SetParent(popup);
        panel->SetAnchors(panel->FinalAnchors());
        panel->FInPopup = true;
    } else {
        popup->SetWidth(kMinPopupWidth);
        popup->SetHeight(kBarePopupHeight);
    }
    popup->SetCaption(FPopupCaption);
    popup->SetWidth(std::max(kMinPopupWidth, popup->Width()));
    popup->SetHeight(std::max(kMinPopupHeight, popup->Height()));
    popup->Constraints()->SetMinWidth(popup->Width());
    popup->Constraints()->SetMinHeight(popup->Height());
    popup->SetTag(static_cast<int>(FHighlightType));
    popup->SetPosition(poDesigned);

    // The board's place is taken as a screen place as it is: the panel's design place moved
    // by as much as the board has moved since its first paint.
    const TWinControl* b = Parent();
    const int bLeft = b ? b->Left() : 0, bTop = b ? b->Top() : 0, bHeight = b ? b->Height() : 0;
    if (panel) {
        if (auto* board = IsBoardImage(b) ? dynamic_cast<const TBoardImage*>(b) : nullptr) {
            popup->SetLeft(bLeft - (board->FSavedLeft - designLeft));
            popup->SetTop(bTop - (board->FSavedTop - designTop));
        } else {
            popup->SetLeft(bLeft);
            popup->SetTop(bTop);
        }
    } else {
        popup->SetLeft(bLeft);
        popup->SetTop(bTop + bHeight + kBelowBoard);
    }
    popup->OnClose = [this](TObject* Sender, TCloseAction& Action) { PopupClose(Sender, Action); };

    const int cw = popup->ClientWidth(), ch = popup->ClientHeight();
    const int buttonTop = ch - kStatusHeight - kButtonHeight;

    auto* status = new TStatusBar(popup);
    status->SetAlign(alNone);
    status->SetParent(popup);
    status->SetName("PopupStatus");
    status->SetBounds(0, ch - kStatusHeight, cw, kStatusHeight);
    status->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    status->AddPanel().Bevel = pbNone;
    status->PanelsChanged();
    popup->PopupStatus = status;

    auto makeButton = [&](const char* Name, const char* Caption, int Left, TAnchors Anchors,
                          void (TBoardHighlight::*Handler)(TObject*)) {
        auto* button = new TButton(popup);
        button->SetParent(popup);
        button->SetName(Name);
        button->SetCaption(Caption);
        button->SetBounds(Left, buttonTop, kButtonWidth, kButtonHeight);
        button->SetAnchors(Anchors);
        button->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
        return button;
    };
    makeButton("PreviousButton", "Previous", kMargin, TAnchors{akLeft, akBottom},
               &TBoardHighlight::PreviousClick);
    // Anchored to the bottom only, so that a wider popup keeps it in proportion.
    makeButton("NextButton", "Next", (cw - kButtonWidth) / 2, TAnchors{akBottom},
               &TBoardHighlight::NextClick);
    TButton* done = makeButton("DoneButton", "Done", cw - kButtonWidth - kMargin,
                               TAnchors{akRight, akBottom}, &TBoardHighlight::DoneClick);

    auto* memo = new TMemo(popup);
    memo->SetParent(popup);
    memo->SetName("StatusMemo");
    memo->SetBounds(kMargin, buttonTop - kMargin - memoHeight, cw - 2 * kMargin, memoHeight);
    memo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    if (panel) {
        memo->SetLines(*panel->Lines());
        panel->FStatusMemo = memo;
    }

    const int screenWidth = Screen->Width(), screenHeight = Screen->Height();
    if (popup->Left() < 0)
        popup->SetLeft(0);
    else if (popup->Left() + popup->Width() > screenWidth)
        popup->SetLeft(screenWidth - popup->Width());
    if (popup->Top() < 0)
        popup->SetTop(0);
    else if (popup->Top() + popup->Height() > screenHeight)
        popup->SetTop(screenHeight - popup->Height());

    popup->Show();
    popup->BringToFront();
    // Focusing activates the popup, which marks the set active (WM_ACTIVATE).
    popup->SetActiveControl(panel ? static_cast<TWinControl*>(panel) : done);
    popup->SetFocus();
}

void TBoardHighlight::SetActive(bool Value) {
    ApplyActive(Value, true);
}

void TBoardHighlight::ApplyActive(bool Value, bool Propagate) {
    FActive = Value;
    // The active set's glyphs paint over circles that overlap them.
    BringToFront();
    Invalidate();
    if (!Propagate) return;
    TWinControl* board = Parent();
    if (!IsBoardImage(board)) return;
    // Bringing a member to the front moves it behind the others, so the child that followed
    // it now stands at i and the unvisited part shrinks by one.
    int i = 0, n = board->ControlCount();
    while (i < n && i < board->ControlCount()) {
        TBoardHighlight* h = AsLinked(board->Controls(i));
        if (h && h != this) {
            h->ApplyActive(Value, false);
            --n;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&) {
    // The action stays as the platform set it: the popup is hidden and kept for next time.
    CheckMenuEntry(false);
    if (FPopup) FPopup->FCloseOnLeave = false;
    ClearHot();
    VisitLinked([](TBoardHighlight* h) { h->ClearHot(); });
}

void TBoardHighlight::ClearHot() {
    FHot = false;
    Invalidate();
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* Value) {
    if (Value == FRadioPanel) return;
    if (!Value) {
        FRadioPanel = nullptr;
        Invalidate();
        return;
    }
    TWinControl* parent = Parent();
    // Without a parent there are no siblings to share with: the value is taken as it is.
    if (parent) {
        // One panel may serve only a linked set; the first sibling that holds it and is not
        // linked refuses the assignment.
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            if (!IsBoardHighlight(c) || c == this) continue;
            auto* h = dynamic_cast<TBoardHighlight*>(c);
            if (!h || h->FRadioPanel != Value) continue;
            if (h->FTitle == FTitle && h->FHighlightType == FHighlightType) continue;
            if (parent->IsDesigning())
                AskUser(Value->Name() + " has already been assigned to " + h->Name() + ".",
                        MB_OK | MB_ICONERROR);
            return;
        }
    }
    FRadioPanel = Value;
    Invalidate();
    if (!parent || !IsDesigning() || IsLoading()) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!IsBoardHighlight(c) || c == this) continue;
        auto* h = dynamic_cast<TBoardHighlight*>(c);
        if (!h || h->FTitle != FTitle || h->FHighlightType != FHighlightType ||
            h->FRadioPanel == Value)
            continue;
        const String text = Name() +
                            "'s RadioPanel property changed. Synchronize linked component " +
                            h->Name() + "?";
        if (AskUser(text, MB_YESNO | MB_ICONQUESTION) == IDYES) h->AssignRadioPanel(Value);
    }
}

void TBoardHighlight::AssignRadioPanel(TRadioPanel* Value) {
    if (Value != FRadioPanel) FRadioPanel = Value;
}
