/*
 * Keeps a pixel surface, reached through the bitmap's own canvas, in step with a logical width,
 * height and device scale. Calls that replace pixels follow one order: the surface is resized or
 * copied, Rebind fits it to its image, and Changed comes last, when fields and surface agree
 * again. Scan lines and drawing read that same surface, so anything painted through the canvas
 * shows up in both.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/seam/CanvasBinding.h"

#include <algorithm>

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>()) {
    GiveBitmapSurface(*FCanvas);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FWidth;
}

int TBitmap::Height() const {
    return FHeight;
}

void TBitmap::SetWidth(int v) {
    SetSize(v, FHeight);
}

void TBitmap::SetHeight(int v) {
    SetSize(FWidth, v);
}

// Negative sizes count as 0. An unchanged size returns early, so the pixels stay and Changed is
// not called.
void TBitmap::SetSize(int W, int H) {
    W = std::max(W, 0);
    H = std::max(H, 0);
    if (W == FWidth && H == FHeight) return;
    // Multiplied in 64 bits, as 65536 x 65536 would overflow an int. The check comes before any
    // change, so a refused size leaves the bitmap as it was.
    if (static_cast<long long>(W) * H > kMaxBitmapPixels)
        throw EOutOfResources("A bitmap of " + std::to_string(W) + " x " + std::to_string(H) +
                              " pixels is larger than the " + std::to_string(kMaxBitmapPixels) +
                              " pixels (64 MB) that a bitmap may hold");
    ResizeBitmapSurface(*FCanvas->GetSurface(), W, H, FDeviceScale);
    FWidth = W;
    FHeight = H;
    Rebind();
    Changed();
}

void TBitmap::SetDeviceScale(double Scale) {
    // The negated test also turns away NaN, for which every comparison is false.
    if (!(Scale > 0) || Scale == FDeviceScale) return;
    FDeviceScale = Scale;
    ResizeBitmapSurface(*FCanvas->GetSurface(), FWidth, FHeight, FDeviceScale);
    Rebind();
    Changed();
}

int TBitmap::PixelWidth() const {
    return SurfaceMemoryForReading(*FCanvas->GetSurface()).Width;
}

int TBitmap::PixelHeight() const {
    return SurfaceMemoryForReading(*FCanvas->GetSurface()).Height;
}

void TBitmap::Rebind() {
    FitSurfaceToImage(*FCanvas->GetSurface());
}

std::uint8_t* TBitmap::ScanLine(int Row) {
    const TPixelView v = SurfaceMemory(*FCanvas->GetSurface());
    if (Row < 0 || Row >= v.Height || !v.Bits)
        throw EInvalidGraphic("Scan line index out of range");
    return v.At(0, Row);
}

const std::uint8_t* TBitmap::ScanLine(int Row) const {
    const TConstPixelView v = SurfaceMemoryForReading(*FCanvas->GetSurface());
    if (Row < 0 || Row >= v.Height || !v.Bits)
        throw EInvalidGraphic("Scan line index out of range");
    return v.At(0, Row);
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& R) const {
    if (Empty() || !Canvas.HasSurface()) return;
    const TRect whole{0, 0, FWidth, FHeight};
    if (Transparent()) {
        // The bottom-left pixel names the colour that lets the background through.
        const TColor key = FCanvas->Pixel(0, FHeight - 1);
        // With a key colour, CopyPixels serves both cases, scaling when R differs in size.
        CopyPixels(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole, &key);
    } else if (R.Width() == FWidth && R.Height() == FHeight) {
        CopyPixels(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole);
    } else {
        SurfaceStretch(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole);
    }
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(*this);
    return b;
}

void TBitmap::Assign(const TPersistent& Source) {
    if (&Source == this) return;
    if (const auto* j = As<TJPEGImage>(&Source)) return Assign(j->Bitmap());
    const auto* b = As<TBitmap>(&Source);
    if (!b) return TGraphic::Assign(Source);
    CopyBitmapSurface(*FCanvas->GetSurface(), *b->FCanvas->GetSurface());
    // Set directly, since the surface already holds the copied pixels and SetSize would resize it
    // again.
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FDeviceScale = b->FDeviceScale;
    FPixelFormat = b->FPixelFormat;
    CopyFlags(*b);
    Rebind();
    Changed();
}
