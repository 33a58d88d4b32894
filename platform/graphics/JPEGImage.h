#pragma once
// JPEG graphics, read and written with libjpeg.
#include "platform/graphics/Bitmap.h"

#include <cstddef>
#include <cstdint>

// The most pixels a JPEG picture may have: 2048 x 2048, about sixteen times the card photograph.
// A larger size in a header is refused before any decoding.
constexpr int kJPEGMaxPixels = 2048 * 2048;
// The most scans a JPEG picture may have. A progressive or multi-scan picture is read scan by
// scan over the whole image before the first row comes out, so its decoding time grows with
// the number of scans rather than with the file: a few bytes per scan keep the decoder busy
// for minutes. libjpeg's own progressions have ten scans and jpegtran's scan scripts stop at
// 100; at kJPEGMaxPixels, 100 scans that each cover every component take about a second.
constexpr int kJPEGMaxScans = 100;

// A JPEG picture, decoded with libjpeg; nothing in a stream can end the process. A stream
// that is not a JPEG picture, one beyond kJPEGMaxPixels, or one with more than kJPEGMaxScans
// scans raises EInvalidGraphic. A damaged or truncated one gives a picture of its full size
// that holds what could be decoded, and Damage() says what was wrong.
class TJPEGImage : public TGraphic {
    PLATFORM_CLASS(TJPEGImage, TGraphic)
  public:
    TJPEGImage();
    ~TJPEGImage() override;
    void LoadFromBytes(const std::uint8_t* Data, std::size_t Size);
    int Width() const override;
    int Height() const override;
    void Draw(TCanvas& Canvas, const TRect& R) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    const TBitmap& Bitmap() const { return *FBitmap; }
    bool ProgressiveDisplay() const { return FProgressive; }
    int Components() const { return FComponents; }
    // Empty for an intact stream.
    const String& Damage() const { return FDamage; }

  private:
    std::unique_ptr<TBitmap> FBitmap;
    bool FProgressive = false;
    int FComponents = 0;
    String FDamage;
};

// Writes a bitmap as JPEG (used by the build-time photograph generator).
void SaveBitmapAsJPEG(const TBitmap& Bitmap, const String& FileName, int Quality, bool Progressive);
