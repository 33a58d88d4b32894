#pragma once
// The small tool window that a highlight opens: the highlight's content panel (if any) over a
// read-only memo, the Previous, Next and Done buttons and a status bar.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <optional>

class TBoardHighlight;
class TRadioPanel;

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

class TPopupForm : public TForm {
    PLATFORM_CLASS(TPopupForm, TForm)
  public:
    // Builds the popup, owned by Highlight and hidden, and keeps it on the main window's monitor.
    TPopupForm(TBoardHighlight& Highlight, const TPopupContent& Content);
    // The outer size a popup opens with around Panel (nullptr: a popup without one), with the
    // frame this layer gives a tool window.
    static TPoint OpeningSize(const TRadioPanel* Panel);

    TStatusBar* PopupStatus = nullptr;

    TBoardHighlight* Highlight() const { return FHighlight; }
    // Set once a hover has pinned the popup: the pointer leaving it closes it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool Value) { FCloseOnLeave = Value; }

    // Whether the pointer lies on the window's outer rectangle, caption and frame included;
    // the right and bottom edges lie outside.
    bool PointerInside() const;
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

    TBoardHighlight* FHighlight = nullptr;
    bool FCloseOnLeave = false;
    TWinControl* FFirstFocus = nullptr;
    TRadioPanel* FPanel = nullptr;
    TButton* FPreviousButton = nullptr;
    TButton* FNextButton = nullptr;
};
