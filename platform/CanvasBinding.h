#pragma once
// What drawing asks of the window-system binding: the pixel memory behind a surface, the
// storage of a bitmap, text and smooth scaling. Shapes, pixels and copies are done on the
// raw memory here in the layer; the binding (platform/qt/Surface.cpp) supplies the rest.
#include "platform/Graphics.h"

#include <cstdint>

// A surface's pixels: 32 bits each, memory order blue, green, red, fourth byte.
template <class Byte> struct TPixelViewOf {
    Byte* Bits = nullptr; // row 0, column 0 of the image; nullptr when there is no image
    int Stride = 0;       // bytes from one row to the next
    int Width = 0;
    int Height = 0;
    TPoint Origin; // where the canvas's (0, 0) lies in the image
    TRect Clip;    // image coordinates, inside the image
    Byte* At(int X, int Y) const { return Bits + static_cast<std::ptrdiff_t>(Y) * Stride + X * 4; }
    bool Usable() const { return Bits != nullptr && !Clip.IsEmpty(); }
};
using TPixelView = TPixelViewOf<std::uint8_t>;
using TConstPixelView = TPixelViewOf<const std::uint8_t>;

// Writable view; storage shared with another image is made private first.
TPixelView SurfacePixels(TCanvas::Surface& S);
TConstPixelView SurfacePixelsForReading(const TCanvas::Surface& S);

// Gives a bitmap's canvas a surface that owns its image.
void GiveBitmapSurface(TCanvas& Canvas);
// Keeps the pixels of the overlapping part; new pixels are white.
void ResizeBitmapSurface(TCanvas::Surface& S, int Width, int Height);
// A deep copy of Src's image into Dest's.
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
