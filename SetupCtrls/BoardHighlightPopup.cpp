// What a highlight does with the pointer: hovering opens its popup, leaving into the popup or
// clicking pins it, and linked highlights (same board, title and type) act as one circle.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/controls/PointerTracking.h"
#include "platform/controls/Timers.h"

#include <algorithm>

namespace {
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
    auto* h = AsExactly<TBoardHighlight>(Other);
    if (!h || h->FTitle != FTitle || h->FHighlightType != FHighlightType) return nullptr;
    return h;
}

void TBoardHighlight::VisitLinked(const std::function<void(TBoardHighlight*)>& Visit) {
    TWinControl* board = Parent();
    if (!IsExactly<TBoardImage>(board)) return;
    // Handlers reorder the board's children (activation brings circles to the front); the
    // count is read once and a member met twice only repeats what it did.
    const int n = board->ControlCount();
    for (int i = 0; i < n && i < board->ControlCount(); ++i)
        if (TBoardHighlight* h = AsLinked(board->Controls(i))) Visit(h);
}

void TBoardHighlight::CMMouseEnter(TMessage& Message) {
    // Back on the circle, or on another circle of its linked set, while the popup waited for
    // the pointer: the popup stays.
    StopFollowingPointer();
    if (Message.WParam != 1) VisitLinked([](TBoardHighlight* h) { h->StopFollowingPointer(); });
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
        if (PointerInPopup())
            PointerReachedPopup();
        else
            FollowPointer();
    }
    if (Message.WParam == 1) return;
    VisitLinked([](TBoardHighlight* h) { h->Perform(CM_MOUSELEAVE, 1, 0); });
}

bool TBoardHighlight::PointerInPopup() const {
    const TControl* c = ControlUnderPointer();
    return FPopup && c && c->ParentForm() == FPopup;
}

void TBoardHighlight::FollowPointer() {
    TForm* form = ParentForm();
    if (!form || !FPopup->Visible()) return;
    // Where the pointer left the circle, in the window's client area; when it left the window
    // at once, the circle's middle stands for it. The popup lies where the program put it, so
    // its place in the same coordinates needs nothing from the window system.
    const TPointerPlace at = PointerPlace();
    const TPoint o = form->ClientOrigin();
    const TPoint middle = ClientToScreen(TPoint{Width() / 2, Height() / 2});
    const TPoint from = at.Form == form ? at.Point : TPoint{middle.X - o.X, middle.Y - o.Y};
    const TRect p = FPopup->BoundsRect();
    std::optional<TRect> place;
    if (Screen->PlacesWindows())
        place = Rect(p.Left - o.X, p.Top - o.Y, p.Right - o.X, p.Bottom - o.Y);
    FIntent.emplace(from, place);
    FLeftAt = std::chrono::steady_clock::now();
    if (!FWayTimer) {
        FWayTimer = new TTimer(this);
        FWayTimer->OnTimer = [this](TObject*) { PointerLostItsWay(); };
    }
    WatchPointer(this);
    WaitForPointer(FIntent->Remaining(0));
}

void TBoardHighlight::WaitForPointer(int Ms) {
    if (Ms <= 0) {
        PointerLostItsWay();
        return;
    }
    FWayTimer->SetEnabled(false);
    FWayTimer->SetInterval(static_cast<unsigned>(Ms));
    FWayTimer->SetEnabled(true);
}

void TBoardHighlight::PointerMoved(const TPointerPlace& Place) {
    if (!FIntent) return;
    // Off the program's windows (a frame on the way, most likely) the wait runs on.
    if (!Place.Form) return;
    if (Place.Form != ParentForm()) {
        // Over another of the program's windows, and not the popup's client area (which ends
        // the wait as the pointer enters it): clearly elsewhere.
        PointerLostItsWay();
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - FLeftAt);
    WaitForPointer(FIntent->Moved(Place.Point, static_cast<int>(elapsed.count())));
}

void TBoardHighlight::StopFollowingPointer() {
    if (!FIntent) return;
    FIntent.reset();
    StopWatchingPointer(this);
    if (FWayTimer) FWayTimer->SetEnabled(false);
}

bool TBoardHighlight::WaitingForPointer() const {
    return FIntent.has_value();
}

void TBoardHighlight::PopupEntered() {
    // The pointer made it from the circle into the popup.
    if (WaitingForPointer()) PointerReachedPopup();
}

void TBoardHighlight::PointerReachedPopup() {
    StopFollowingPointer();
    if (!FPopup || FPinned || !FPopup->Visible()) return;
    FPopup->SetCloseOnLeave(true);
    PinPopup();
}

void TBoardHighlight::PointerLostItsWay() {
    StopFollowingPointer();
    // Pinned, closed or shown anew in the meantime: nothing is left to decide.
    if (!FPopup || FPinned || !FPopup->Visible()) return;
    if (PointerInPopup()) {
        PointerReachedPopup();
        return;
    }
    FPopup->Close();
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
        if (!FPopup->Visible()) {
            FPinned = false;
            PlacePopup();
        }
        FPopup->Show();
        FPopup->BringToFront();
        // Shown again, it takes the focus as it did when it was made; its focused control
        // stays the one it had.
        FPopup->SetFocus();
        return;
    }
    // A linked highlight entered earlier, or one with the same subject elsewhere, already
    // made the popup for this subject: share it. Only popups count; another window that
    // happens to carry the caption (the main window "Setup") must not stop this one.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TForm* f = Screen->Forms(i);
        if (IsExactly<TPopupForm>(f) && f->Caption() == FPopupCaption &&
            f->Tag() == static_cast<int>(FHighlightType))
            return;
    }

    TPopupContent content;
    content.Caption = FPopupCaption;
    content.Kind = static_cast<int>(FHighlightType);
    content.Panel = FRadioPanel;
    content.Place = [this](std::optional<TPoint> PanelPlace) {
        const TPoint place = PopupPlace(PanelPlace);
        FBoardAtPlacement = BoardOnScreen();
        FPopupOffset = TPoint{place.X - FBoardAtPlacement.X, place.Y - FBoardAtPlacement.Y};
        return place;
    };
    content.OnPrevious = [this](TObject* Sender) { PreviousClick(Sender); };
    content.OnNext = [this](TObject* Sender) { NextClick(Sender); };
    content.OnDone = [this](TObject* Sender) { DoneClick(Sender); };
    FPopup = new TPopupForm(*this, content);
    FPlacedAt = TPoint{FPopup->Left(), FPopup->Top()};
    FPinned = false;
    FPopup->OnClose = [this](TObject* Sender, TCloseAction& Action) { PopupClose(Sender, Action); };
    FPopup->Open();
}

TPoint TBoardHighlight::PopupPlace(std::optional<TPoint> PanelPlace) const {
    // The popup opens where its panel was designed, in the client coordinates of the board's
    // parent (the main window), moved by as much as the board has moved since its first paint;
    // without a panel, below the board. The window system wants the place on the screen.
    const TWinControl* b = Parent();
    const int bLeft = b ? b->Left() : 0, bTop = b ? b->Top() : 0, bHeight = b ? b->Height() : 0;
    TPoint place{bLeft, bTop + bHeight + kBelowBoard};
    if (PanelPlace) {
        if (auto* board = AsExactly<TBoardImage>(b))
            place = TPoint{bLeft - (board->SavedLeft() - PanelPlace->X),
                           bTop - (board->SavedTop() - PanelPlace->Y)};
        else
            place = TPoint{bLeft, bTop};
    }
    if (b && b->Parent()) place = b->Parent()->ClientToScreen(place);
    return place;
}

TPoint TBoardHighlight::BoardOnScreen() const {
    const TWinControl* b = Parent();
    return b ? b->ClientToScreen(TPoint{0, 0}) : TPoint{0, 0};
}

void TBoardHighlight::PlacePopup() {
    // The popup belongs at its place beside the card: where it opened first, or where the user
    // has moved it since, relative to the board, so that it goes along when the main window
    // (or the board in it) moves. Being kept on the screen is no move of the user's: a popup
    // pushed onto the screen comes back to its place when there is room again.
    if (const std::optional<TPoint> place = FPopup->Place(); place && *place != FPlacedAt)
        FPopupOffset = TPoint{place->X - FBoardAtPlacement.X, place->Y - FBoardAtPlacement.Y};
    FBoardAtPlacement = BoardOnScreen();
    FPopup->SetBounds(FBoardAtPlacement.X + FPopupOffset.X, FBoardAtPlacement.Y + FPopupOffset.Y,
                      FPopup->Width(), FPopup->Height());
    FPopup->KeepOnScreen();
    FPlacedAt = TPoint{FPopup->Left(), FPopup->Top()};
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
    if (!IsExactly<TBoardImage>(board)) return;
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
    // The action stays caHide, as the form set it: the popup is hidden and kept for next time.
    CheckMenuEntry(false);
    if (FPopup) FPopup->SetCloseOnLeave(false);
    ClearHot();
    VisitLinked([](TBoardHighlight* h) { h->ClearHot(); });
}

void TBoardHighlight::ClearHot() {
    FHot = false;
    Invalidate();
}

TBoardHighlight::~TBoardHighlight() {
    StopWatchingPointer(this);
    HoldPanel(nullptr);
}

void TBoardHighlight::HoldPanel(TRadioPanel* Value) {
    if (FRadioPanel) std::erase(FRadioPanel->FHolders, this);
    FRadioPanel = Value;
    if (Value) Value->FHolders.push_back(this);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* Value) {
    if (Value == FRadioPanel) return;
    if (!Value) {
        HoldPanel(nullptr);
        Invalidate();
        return;
    }
    TWinControl* parent = Parent();
    // Without a parent there are no siblings to share with: the value is taken as it is.
    if (parent) {
        // One panel may serve only a linked set; the first sibling that holds it and is not
        // linked refuses the assignment. Only the panel's holders can be such a sibling.
        const TBoardHighlight* refusing = nullptr;
        for (const TBoardHighlight* h : Value->FHolders) {
            if (h == this || h->Parent() != parent || !IsExactly<TBoardHighlight>(h)) continue;
            if (h->FTitle == FTitle && h->FHighlightType == FHighlightType) continue;
            if (!refusing || h->IndexInParent() < refusing->IndexInParent()) refusing = h;
        }
        if (refusing) {
            if (parent->IsDesigning())
                AskUser(Value->Name() + " has already been assigned to " + refusing->Name() + ".",
                        MB_OK | MB_ICONERROR);
            return;
        }
    }
    HoldPanel(Value);
    Invalidate();
    if (!parent || !IsDesigning() || IsLoading()) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        auto* h = AsExactly<TBoardHighlight>(c);
        if (!h || h == this || h->FTitle != FTitle || h->FHighlightType != FHighlightType ||
            h->FRadioPanel == Value)
            continue;
        const String text = Name() +
                            "'s RadioPanel property changed. Synchronize linked component " +
                            h->Name() + "?";
        if (AskUser(text, MB_YESNO | MB_ICONQUESTION) == IDYES) h->AssignRadioPanel(Value);
    }
}

void TBoardHighlight::AssignRadioPanel(TRadioPanel* Value) {
    HoldPanel(Value);
}
