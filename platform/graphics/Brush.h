/*
 * Holds a fill colour and style, solid white at first; the canvas's FillRect paints nothing unless
 * the style is bsSolid.
 */
#pragma once
// Brushes: how areas are filled.
#include "platform/graphics/GraphicsObject.h"

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
    PLATFORM_CLASS(TBrush, TGraphicsObject)
  public:
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle v);
    void Assign(const TPersistent& Source) override;

  private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
