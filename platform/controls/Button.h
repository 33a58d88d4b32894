#pragma once
// Push buttons, with the default and cancel roles that Enter and Esc press.
#include "platform/controls/WinControl.h"

class TButton : public TWinControl {
    PLATFORM_CLASS(TButton, TWinControl)
  public:
    static constexpr bool kDefaultDefault = false;
    static constexpr bool kDefaultCancel = false;
    explicit TButton(TComponent* AOwner);
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }

  private:
    bool FDefault = kDefaultDefault;
    bool FCancel = kDefaultCancel;
    int FModalResult = 0;
};
