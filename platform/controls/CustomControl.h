#pragma once
// A windowed control with its own canvas and Paint.
#include "platform/controls/WinControl.h"

class TCustomControl : public TWinControl {
    PLATFORM_CLASS(TCustomControl, TWinControl)
  public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void PaintWindow(TCanvas& Canvas) override;

  protected:
    virtual void Paint() {}

  private:
    std::unique_ptr<TCanvas> FCanvas;
};
