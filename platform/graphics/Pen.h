/*
 * Describes how lines are drawn, with inline reads and with writes that go through setters able to
 * fire the inherited OnChange. A new pen is solid black with width 1.
 */
#pragma once
// Pens: the colour, style and width of lines and outlines.
#include "platform/graphics/GraphicsObject.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

class TPen : public TGraphicsObject {
    PLATFORM_CLASS(TPen, TGraphicsObject)
  public:
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle v);
    int Width() const { return FWidth; }
    void SetWidth(int v);
    void Assign(const TPersistent& Source) override;

  private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};
