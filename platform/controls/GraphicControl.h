#pragma once
// A windowless control: paints through a canvas onto its parent's surface at its position.
#include "platform/controls/Control.h"

class TGraphicControl : public TControl {
    PLATFORM_CLASS(TGraphicControl, TControl)
  public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // Valid while the control paints: the parent's surface, offset and clipped to the control.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Called by the parent's painting with the canvas bound.
    void PaintTo(TCanvas::SurfacePtr S);

  protected:
    virtual void Paint() {}

  private:
    std::unique_ptr<TCanvas> FCanvas;
};
