#pragma once
// Bitmaps: pixels in memory with a canvas to draw on them.
#include "platform/graphics/Graphic.h"

#include <cstdint>

enum TPixelFormat { pfDevice, pf24bit, pf32bit };

// A bitmap holds at most 4096 x 4096 pixels (64 MB); a larger size is refused with
// EOutOfResources rather than taking the machine's memory.
inline constexpr long long kMaxBitmapPixels = 4096LL * 4096;

// 32-bit pixels, memory order blue, green, red, fourth byte; rows reached as scan lines.
class TBitmap : public TGraphic {
    PLATFORM_CLASS(TBitmap, TGraphic)
  public:
    TBitmap();
    ~TBitmap() override;
    int Width() const override;
    int Height() const override;
    void SetWidth(int v);
    void SetHeight(int v);
    void SetSize(int W, int H);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat v) { FPixelFormat = v; }
    // Draws at Scale device pixels per logical pixel from then on (1 unless set); Width and
    // Height stay logical. The pixels are kept only when the scale does not change.
    void SetDeviceScale(double Scale);
    double DeviceScale() const { return FDeviceScale; }
    // Columns and rows of pixel memory: Width and Height times the device scale.
    int PixelWidth() const;
    int PixelHeight() const;
    // Row of pixel memory, 0 to PixelHeight() - 1.
    std::uint8_t* ScanLine(int Row);
    const std::uint8_t* ScanLine(int Row) const;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Draw(TCanvas& Canvas, const TRect& R) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    void Assign(const TPersistent& Source) override;

  private:
    void Rebind();
    TPixelFormat FPixelFormat = pf32bit;
    std::unique_ptr<TCanvas> FCanvas;
    // Kept apart from the image, which cannot be 0 pixels in one direction only.
    int FWidth = 0;
    int FHeight = 0;
    double FDeviceScale = 1;
};
