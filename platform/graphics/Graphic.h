#pragma once
// The base of pictures that can be drawn on a canvas: bitmaps and JPEG graphics.
#include "platform/graphics/Canvas.h"

#include <memory>

class TGraphic : public TPersistent {
    PLATFORM_CLASS(TGraphic, TPersistent)
  public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual void Draw(TCanvas& Canvas, const TRect& R) const = 0;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    TNotifyEvent OnChange;

  protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    // Takes over another graphic's transparency without a change notification of its own.
    void CopyFlags(const TGraphic& Source) { FTransparent = Source.FTransparent; }

  private:
    bool FTransparent = false;
};
