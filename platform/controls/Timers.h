#pragma once
// A component that calls its handler once per period while enabled, on a hidden window of its
// own.
#include "platform/controls/Forms.h"

class TTimer : public TComponent {
    PLATFORM_CLASS(TTimer, TComponent)
  public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Ms);
    bool Enabled() const { return FEnabled; }
    // Enabling starts a fresh period; a refused timer raises EOutOfResources.
    void SetEnabled(bool Value);

    TNotifyEvent OnTimer;
    // The hidden window that receives the ticks (tests deliver WM_TIMER to it).
    HWND Handle() const { return FWindow; }

  private:
    void Restart();
    HWND FWindow = 0;
    unsigned FInterval = 1000;
    bool FEnabled = false;
};
