#pragma once
// What drawing asks of the window-system binding: the pixel memory behind a surface, the
// storage of a bitmap, text and smooth scaling. Shapes, pixels and copies are done on the
// raw memory here in the layer wherever one logical pixel is one pixel of memory, so their
// result is exact; a window being painted, or a bitmap made at a device scale, is drawn on
// through the binding (platform/qt/Surface.cpp), which also supplies the rest.
#include "platform/graphics/Graphics.h"

#include <cstdint>
#include <functional>
#include <type_traits>

class TControl;

// A surface's pixels: 32 bits each, memory order blue, green, red, fourth byte.
template <class Byte> struct TPixelViewOf {
    // Row 0, column 0 of the image; nullptr when the surface has no pixel memory at scale 1.
    Byte* Bits = nullptr;
    // Set instead of Bits for a surface that is drawn on through the binding; coordinates
    // below are then the surface's logical pixels.
    std::conditional_t<std::is_const_v<Byte>, const TCanvas::Surface*, TCanvas::Surface*> Painted =
        nullptr;
    int Stride = 0; // bytes from one row to the next
    int Width = 0;
    int Height = 0;
    TPoint Origin; // where the canvas's (0, 0) lies in the image
    TRect Clip;    // image coordinates, inside the image
    Byte* At(int X, int Y) const { return Bits + static_cast<std::ptrdiff_t>(Y) * Stride + X * 4; }
    bool Usable() const { return (Bits != nullptr || Painted != nullptr) && !Clip.IsEmpty(); }
};
using TPixelView = TPixelViewOf<std::uint8_t>;
using TConstPixelView = TPixelViewOf<const std::uint8_t>;

// Writable view; storage shared with another image is made private first.
TPixelView SurfacePixels(TCanvas::Surface& S);
// Bits is nullptr unless the surface is pixel memory at scale 1.
TConstPixelView SurfacePixelsForReading(const TCanvas::Surface& S);

// The surface's pixel memory, row by row, whatever its scale (a bitmap's scan lines).
TPixelView SurfaceMemory(TCanvas::Surface& S);
TConstPixelView SurfaceMemoryForReading(const TCanvas::Surface& S);

// Whether anything can be drawn on the surface: a window being painted, or pixel memory.
bool SurfaceDrawable(const TCanvas::Surface& S);
// A canvas surface for the part R (in the canvas's coordinates) of a parent canvas's surface,
// with its origin at R's top-left corner and clipped to R. Reader is the control that draws
// on it: reading the surface shows what was painted beneath that control. nullptr when the
// parent has no surface.
TCanvas::SurfacePtr MakeSubSurface(const TCanvas& Parent, const TRect& R, const TControl* Reader);
// Binds Canvas to S, with Font, for the length of Paint; the canvas is left without a surface
// afterwards, also when Paint throws.
void PaintOnSurface(TCanvas& Canvas, TCanvas::SurfacePtr S, const TFont& Font,
                    const std::function<void()>& Paint);

// Device pixels per logical pixel.
double SurfaceScale(const TCanvas::Surface& S);
// The part of the canvas that may be drawn on, in the canvas's coordinates.
TRect SurfaceClipRect(const TCanvas::Surface& S);
// Whether anything drawn in R (canvas coordinates) can show: it reaches into the clip and,
// when a window paints a region of several rectangles, into one of them.
bool SurfaceReaches(const TCanvas::Surface& S, const TRect& R);
// Fills [X1, X2) x [Y1, Y2) in the surface's own logical pixels (TPixelView::Painted).
void SurfaceFillBlock(TCanvas::Surface& S, int X1, int Y1, int X2, int Y2, TColor Color);
// A rectangle, rounded rectangle or ellipse drawn smoothly at the device scale, the pen's
// outline inside the bounding rectangle (canvas coordinates); solid and clear pens only.
void SurfaceSmoothShape(TCanvas::Surface& S, int X1, int Y1, int X2, int Y2, int CW, int CH,
                        const TPen& Pen, const TBrush& Brush);
// The colour at a canvas point of a surface without pixel memory at scale 1; -1 outside.
TColor SurfaceReadPixel(const TCanvas::Surface& S, int X, int Y);
// CopyPixels where either side has no pixel memory at scale 1: equal scales copy device
// pixels one to one, others are scaled smoothly.
void SurfaceCopy(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                 const TRect& SrcRect, const TColor* SkipColor);

// Gives a bitmap's canvas a surface that owns its image.
void GiveBitmapSurface(TCanvas& Canvas);
// At the same scale, keeps the pixels of the overlapping part; new pixels, and all pixels at a
// new scale, are white. Width and Height are logical; the image has Scale times as many pixels
// each way (rounded up).
void ResizeBitmapSurface(TCanvas::Surface& S, int Width, int Height, double Scale);
// Dest's image becomes Src's: shared until either side writes, then copied.
void CopyBitmapSurface(TCanvas::Surface& Dest, const TCanvas::Surface& Src);
// Origin (0, 0), clip = the whole image.
void FitSurfaceToImage(TCanvas::Surface& S);

// Text in the canvas's font and font colour; a solid brush fills the text's cell first.
void SurfaceTextOut(TCanvas::Surface& S, const TCanvas& Canvas, int X, int Y, const String& Text);
TPoint FontTextExtent(const TFont& Font, const String& Text);
// R is in canvas coordinates; S may be nullptr when the call only measures (DT_CALCRECT).
int SurfaceDrawText(TCanvas::Surface* S, const TCanvas& Canvas, const String& Text, TRect& R,
                    unsigned Flags);

// Smoothly scales the part SrcRect of Src into DestRect of Dest (each in its canvas's
// coordinates).
void SurfaceStretch(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                    const TRect& SrcRect);

// Raw copy of all four bytes of each pixel (nearest pixel when the sizes differ), clipped to
// Dest's clip and Src's image. With SkipColor, source pixels of that colour are left out.
void CopyPixels(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                const TRect& SrcRect, const TColor* SkipColor = nullptr);
