#pragma once
// The small tool window that a highlight opens: the highlight's content panel (if any) over a
// read-only memo, the Previous, Next and Done buttons and a status bar.
#include "platform/controls/Forms.h"
#include "platform/controls/PointerTracking.h"
#include "platform/stdctrls/StdCtrls.h"

#include <optional>

class TBoardHighlight;
class TRadioPanel;
class TTimer;

// What a highlight hands the popup it opens.
struct TPopupContent {
    String Caption;
    // The highlight's type, kept as the popup's Tag: a subject's popup is found again by its
    // caption and type.
    int Kind = 0;
    // Moved into the popup, which takes its size, memo height and activation handlers; without
    // one the popup has the memo and buttons only.
    TRadioPanel* Panel = nullptr;
    // Where the popup's outer top-left corner goes on the screen, before it is kept on it. Asked
    // once the panel has moved in (which may realign what stayed behind), with the place the
    // panel had in its parent's client area; nullopt without a panel.
    std::function<TPoint(std::optional<TPoint> PanelPlace)> Place;
    TNotifyEvent OnPrevious;
    TNotifyEvent OnNext;
    TNotifyEvent OnDone;
};

class TPopupForm : public TForm, private TPointerWatcher {
    PLATFORM_CLASS(TPopupForm, TForm)
  public:
    // Builds the popup, owned by Highlight and hidden, and keeps it on the main window's monitor.
    TPopupForm(TBoardHighlight& Highlight, const TPopupContent& Content);
    // The outer size a popup opens with around Panel (nullptr: a popup without one), with the
    // frame this layer gives a tool window.
    static TPoint OpeningSize(const TRadioPanel* Panel);
    ~TPopupForm() override { StopWatchingPointer(this); }

    TStatusBar* PopupStatus = nullptr;

    TBoardHighlight* Highlight() const { return FHighlight; }
    // Set once a hover has pinned the popup: the pointer leaving it closes it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool Value) {
        FCloseOnLeave = Value;
        if (!Value) StopFollowingLeave();
    }

    // The pointer is over the popup's client area: over it or one of its controls.
    bool PointerInside() const;
    // After the pointer left the client area for nowhere the program can see (the frame, the
    // desktop), the popup waits this long for it to come back before it closes.
    static constexpr unsigned kLeaveFollowUpMs = 400;
    // The pointer left for such a place and the popup waits; the timer ends the wait.
    bool FollowingLeave() const;
    TTimer* LeaveTimer() const { return FLeaveTimer; }
    // Moves the popup onto the work area of the monitor that shows the main window; a popup
    // larger than that ends at its left or top edge, so that its caption, by which it is moved,
    // stays on the screen.
    void KeepOnScreen();
    // Shows the popup in front and focuses its panel's first control, or Done without a panel.
    void Open();
    // Previous and Next walked here: the button that did it keeps the focus, so that pressing
    // it again walks on.
    void FocusWalkButton(bool Forward);
    bool PressCancelButton() override;

  protected:
    void WndProc(TMessage& Message) override;

  private:
    void WMActivate(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void FollowLeave();
    void StopFollowingLeave();
    void LeaveFollowedUp();
    // While the leave is followed up: the pointer turning up over another window of the
    // program is clearly elsewhere.
    void PointerMoved(const TPointerPlace& Place) override;

    TBoardHighlight* FHighlight = nullptr;
    bool FCloseOnLeave = false;
    TTimer* FLeaveTimer = nullptr;
    TWinControl* FFirstFocus = nullptr;
    TRadioPanel* FPanel = nullptr;
    TButton* FPreviousButton = nullptr;
    TButton* FNextButton = nullptr;
};
