#pragma once
// Canvases: drawing on a surface with a font, a pen and a brush.
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#include <memory>

class TGraphic;

// What a canvas draws on. The window-system binding defines it and frees it; the layer holds
// it only through this pointer.
struct CanvasSurface;
void FreeCanvasSurface(CanvasSurface* S);
struct CanvasSurfaceDeleter {
    void operator()(CanvasSurface* S) const { FreeCanvasSurface(S); }
};

// Text drawing flags of TCanvas::DrawText.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// Draws on a 32-bit surface at an origin, clipped to a rectangle. Shapes take bounding
// rectangles whose right and bottom edges lie outside the shape; a wide pen's outline stays
// inside that rectangle. Drawn pixels get the fourth byte 0xFF; copies keep it as it was.
class TCanvas : public TPersistent {
    PLATFORM_CLASS(TCanvas, TPersistent)
  public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }

    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int CornerW, int CornerH);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void FillRect(const TRect& R);
    // Lines leave out their last point.
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    TPoint PenPos() const { return FPenPos; }

    // Outside the clip rectangle, or without a surface, Pixel answers -1 and SetPixel does
    // nothing.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

    // Plain copy of pixels, all four bytes of each.
    void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& Src);
    void Draw(int X, int Y, const TGraphic& Graphic);
    void StretchDraw(const TRect& R, const TGraphic& Graphic);

    void TextOut(int X, int Y, const String& Text);
    TPoint TextExtent(const String& Text) const;
    int TextWidth(const String& Text) const { return TextExtent(Text).X; }
    int TextHeight(const String& Text) const { return TextExtent(Text).Y; }
    // Returns the height of the text; with DT_CALCRECT it only measures and adjusts R.
    // DT_VCENTER and DT_BOTTOM apply to DT_SINGLELINE text; an "&" marks a mnemonic
    // ("&&" draws one) unless DT_NOPREFIX is given.
    int DrawText(const String& Text, TRect& R, unsigned Flags);

    // The surface this canvas draws on (binding use): nullptr when it has none.
    using Surface = CanvasSurface;
    using SurfacePtr = std::unique_ptr<Surface, CanvasSurfaceDeleter>;
    Surface* GetSurface() const { return FSurface.get(); }
    void SetSurface(SurfacePtr S);
    bool HasSurface() const;
    // Device pixels per logical pixel of what the canvas draws on: the screen's ratio while
    // a window paints. A picture made at this scale is copied onto the canvas one to one.
    double DeviceScale() const;

  private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    SurfacePtr FSurface;
    TPoint FPenPos;
};
