#pragma once
// Check boxes.
#include "platform/controls/WinControl.h"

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
    // Told of every change of State made once loading is over, before OnClick: a component that
    // keeps something of its own in step with the box listens here and leaves OnClick to the
    // form. Key identifies the listener for its removal.
    void AddStateListener(const void* Key, TNotifyEvent Listener);
    void RemoveStateListener(const void* Key);

  private:
    TCheckBoxState FState = cbUnchecked;
    std::vector<std::pair<const void*, TNotifyEvent>> FStateListeners;
    TAlignment FAlignment = taRightJustify;
};
