#pragma once
// The small tool window that a highlight opens.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TBoardHighlight;

class TPopupForm : public TForm {
    PLATFORM_CLASS(TPopupForm, TForm)
  public:
    explicit TPopupForm(TComponent* AOwner);

    TStatusBar* PopupStatus = nullptr;
    TBoardHighlight* FHighlight = nullptr;
    bool FCloseOnLeave = false;

    // Whether the pointer lies on the window's outer rectangle, caption and frame included;
    // the right and bottom edges lie outside.
    bool PointerInside() const;
    bool PressCancelButton() override;

  protected:
    void WndProc(TMessage& Message) override;

  private:
    void WMActivate(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
};
