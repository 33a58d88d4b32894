#pragma once
// Check boxes.
#include "platform/WinControl.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Its click event also fires when the program changes its state to a different value.
class TCheckBox : public TWinControl {
    PLATFORM_CLASS(TCheckBox, TWinControl)
  public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { FAlignment = v; }
    // The user toggled it in the window system.
    void UserToggled();

  private:
    TCheckBoxState FState = cbUnchecked;
    TAlignment FAlignment = taRightJustify;
};
