// The popup window lays itself out around what its highlight hands it, mirrors its activation
// in that highlight, and closes when the pointer leaves it after a hover pinned it.
#include "SetupCtrls/PopupForm.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/controls/PointerTracking.h"
#include "platform/controls/Timers.h"

#include <algorithm>

namespace {
// The smallest outer size, the status bar, the buttons and their margins.
constexpr int kMinPopupWidth = 194;
constexpr int kMinPopupHeight = 122;
constexpr int kBarePopupHeight = 141;
constexpr int kStatusHeight = 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 6;
// Room below the panel besides the memo: a 1-pixel gap, 6 above the buttons, the buttons and
// the status bar.
constexpr int kChromeHeight = 32 + kStatusHeight;

String OneLine(const TStrings& Lines) {
    String text;
    for (const String& line : Lines.Items())
        if (!line.empty()) text += (text.empty() ? "" : " ") + line;
    return text;
}
} // namespace

TPopupForm::TPopupForm(TBoardHighlight& Highlight, const TPopupContent& Content)
    : TForm(&Highlight), FHighlight(&Highlight) {
    RegisterField("PopupStatus", PopupStatus);
    SetAutoScroll(false);
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);

    TRadioPanel* panel = Content.Panel;
    int memoHeight = TRadioPanel::kDefaultMemoHeight;
    std::optional<TPoint> panelPlace;
    if (panel) {
        memoHeight = panel->MemoHeight();
        OnActivate = panel->OnActivate;
        OnDeactivate = panel->OnDeactivate;
        panelPlace = TPoint{panel->Left(), panel->Top()};
        panel->SetLeft(0);
        panel->SetTop(0);
        panel->SetVisible(true);
        SetClientWidth(panel->Width());
        SetClientHeight(panel->Height() + memoHeight + kChromeHeight);
        panel->SetParent(this);
        panel->SetAnchors(panel->FinalAnchors());
    } else {
        SetWidth(kMinPopupWidth);
        SetHeight(kBarePopupHeight);
    }
    SetCaption(Content.Caption);
    SetWidth(std::max(kMinPopupWidth, Width()));
    SetHeight(std::max(kMinPopupHeight, Height()));
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMinHeight(Height());
    SetTag(Content.Kind);
    SetPosition(poDesigned);
    const TPoint place = Content.Place(panelPlace);
    SetLeft(place.X);
    SetTop(place.Y);

    const int cw = ClientWidth(), ch = ClientHeight();
    const int buttonTop = ch - kStatusHeight - kButtonHeight;

    PopupStatus = new TStatusBar(this);
    PopupStatus->SetAlign(alNone);
    PopupStatus->SetParent(this);
    PopupStatus->SetName("PopupStatus");
    PopupStatus->SetBounds(0, ch - kStatusHeight, cw, kStatusHeight);
    PopupStatus->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    PopupStatus->AddPanel().Bevel = pbNone;
    PopupStatus->PanelsChanged();

    auto makeButton = [&](const char* Name, const char* Caption, int Left, TAnchors Anchors,
                          const TNotifyEvent& OnClick) {
        auto* button = new TButton(this);
        button->SetParent(this);
        button->SetName(Name);
        button->SetCaption(Caption);
        button->SetBounds(Left, buttonTop, kButtonWidth, kButtonHeight);
        button->SetAnchors(Anchors);
        button->OnClick = OnClick;
        return button;
    };
    FPreviousButton = makeButton("PreviousButton", "Previous", kMargin, TAnchors{akLeft, akBottom},
                                 Content.OnPrevious);
    // Anchored to the bottom only, so that a wider popup keeps it in proportion.
    FNextButton = makeButton("NextButton", "Next", (cw - kButtonWidth) / 2, TAnchors{akBottom},
                             Content.OnNext);
    TButton* done = makeButton("DoneButton", "Done", cw - kButtonWidth - kMargin,
                               TAnchors{akRight, akBottom}, Content.OnDone);

    auto* memo = new TMemo(this);
    memo->SetParent(this);
    memo->SetName("StatusMemo");
    memo->SetBounds(kMargin, buttonTop - kMargin - memoHeight, cw - 2 * kMargin, memoHeight);
    memo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    if (panel) {
        memo->SetLines(*panel->Lines());
        panel->MovedIntoPopup(memo);
        // Screen readers read the explanation as soon as the window opens.
        SetDescription(OneLine(*memo->Lines()));
    }
    FPanel = panel;
    FFirstFocus = panel ? static_cast<TWinControl*>(panel) : done;
    // Tab goes from the panel's controls to the explanation and on to the buttons, as they read.
    int order = 0;
    for (TWinControl* c : {static_cast<TWinControl*>(panel), static_cast<TWinControl*>(memo),
                           static_cast<TWinControl*>(FPreviousButton),
                           static_cast<TWinControl*>(FNextButton), static_cast<TWinControl*>(done)})
        if (c) c->SetTabOrder(order++);

    KeepOnScreen();
}

TPoint TPopupForm::OpeningSize(const TRadioPanel* Panel) {
    if (!Panel) return {kMinPopupWidth, kBarePopupHeight};
    const TNonClientMetrics nc = NonClientMetricsFor(bsSizeToolWin);
    const int width = Panel->Width() + nc.Left + nc.Right;
    const int height = Panel->Height() + Panel->MemoHeight() + kChromeHeight + nc.Top + nc.Bottom;
    return {std::max(kMinPopupWidth, width), std::max(kMinPopupHeight, height)};
}

bool TPopupForm::PointerInside() const {
    const TControl* c = ControlUnderPointer();
    return c && c->ParentForm() == this;
}

bool TPopupForm::FollowingLeave() const {
    return FLeaveTimer && FLeaveTimer->Enabled();
}

void TPopupForm::KeepOnScreen() {
    const TForm* main = Application ? Application->MainForm() : nullptr;
    const TRect area = Screen->WorkAreaFor(main);
    if (Left() + Width() > area.Right) SetLeft(area.Right - Width());
    if (Left() < area.Left) SetLeft(area.Left);
    if (Top() + Height() > area.Bottom) SetTop(area.Bottom - Height());
    if (Top() < area.Top) SetTop(area.Top);
}

void TPopupForm::Open() {
    Show();
    BringToFront();
    // Focusing activates the popup, which marks the highlight's set active (WM_ACTIVATE). The
    // focus goes on to the panel's first control: a screen reader names what it lands on.
    TWinControl* first = FFirstFocus == FPanel ? FirstTabStop(FPanel) : nullptr;
    SetActiveControl(first ? first : FFirstFocus);
    SetFocus();
}

void TPopupForm::FocusWalkButton(bool Forward) {
    TButton* button = Forward ? FNextButton : FPreviousButton;
    if (button->CanFocus()) button->SetFocus();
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
        // Back in the client area (or there for the first time): nothing to follow up.
        StopFollowingLeave();
        FHighlight->PopupEntered();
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
    if (!FHighlight->IsDestroying()) FHighlight->SetActive(active);
    Message.Result = 0;
}

void TPopupForm::CMMouseLeave(TMessage& Message) {
    // Every control in the popup passes its own leave on to here, so this runs whenever the
    // pointer leaves any part of the popup; it is still in the popup when it went to another
    // part of it.
    if (FCloseOnLeave && !PointerInside()) {
        if (ControlUnderPointer()) {
            // Over another of the program's windows: clearly elsewhere.
            Close();
            return;
        }
        // Onto the frame, perhaps on the way out: it closes unless the pointer comes back.
        FollowLeave();
        return;
    }
    TForm::WndProc(Message);
}

void TPopupForm::FollowLeave() {
    if (!FLeaveTimer) {
        FLeaveTimer = new TTimer(this);
        FLeaveTimer->SetInterval(kLeaveFollowUpMs);
        FLeaveTimer->OnTimer = [this](TObject*) { LeaveFollowedUp(); };
    }
    FLeaveTimer->SetEnabled(true);
    WatchPointer(this);
}

void TPopupForm::StopFollowingLeave() {
    if (FLeaveTimer) FLeaveTimer->SetEnabled(false);
    StopWatchingPointer(this);
}

void TPopupForm::LeaveFollowedUp() {
    StopFollowingLeave();
    if (FCloseOnLeave && Visible() && !PointerInside()) Close();
}

void TPopupForm::PointerMoved(const TPointerPlace& Place) {
    if (!Place.Form || Place.Form == this) return;
    StopFollowingLeave();
    if (FCloseOnLeave && Visible()) Close();
}

bool TPopupForm::PressCancelButton() {
    // Without a cancel button of its own, Esc does what the close box does.
    if (!TForm::PressCancelButton()) Close();
    return true;
}
