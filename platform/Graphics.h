#pragma once
// Fonts, pens, brushes, canvases, bitmaps, JPEG graphics and pictures.
#include "platform/Classes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
enum TPixelFormat { pfDevice, pf24bit, pf32bit };
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

constexpr int ScreenPixelsPerInch = 96;

class TGraphicsObject : public TPersistent {
  public:
    TNotifyEvent OnChange;

  protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
};

// Fonts larger than this many pixels (or points) draw nothing a screen can show; the limits
// also keep the conversions between points and pixels far from overflowing.
inline constexpr int kMaxFontHeight = 1000;
inline constexpr int kMaxFontSize = 750;

class TFont : public TGraphicsObject {
    PLATFORM_CLASS(TFont, TGraphicsObject)
  public:
    const String& Name() const { return FName; }
    void SetName(const String& v);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int v);
    // Points at 96 pixels per inch; Height = -round(Size * 96 / 72).
    int Size() const;
    void SetSize(int v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles v);
    int Charset() const { return FCharset; }
    void SetCharset(int v) { FCharset = v; }
    void Assign(const TPersistent& Source) override;
    bool operator==(const TFont& o) const;

  private:
    String FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FCharset = 1;
};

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

class TGraphic;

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
    struct Surface;
    Surface* GetSurface() const { return FSurface.get(); }
    void SetSurface(std::unique_ptr<Surface> S);
    bool HasSurface() const;
    // Device pixels per logical pixel of what the canvas draws on: the screen's ratio while
    // a window paints. A picture made at this scale is copied onto the canvas one to one.
    double DeviceScale() const;

  private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<Surface> FSurface;
    TPoint FPenPos;
};

class TGraphic : public TPersistent {
    PLATFORM_CLASS(TGraphic, TPersistent)
  public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual void Draw(TCanvas& Canvas, const TRect& R) const = 0;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // Displays here have no palettes.
    bool HasPalette() const { return false; }
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool v) { FPaletteModified = v; }
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    TNotifyEvent OnChange;

  protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    // Takes over the flags of another graphic without a change notification of its own.
    void CopyFlags(const TGraphic& Source) {
        FTransparent = Source.FTransparent;
        FPaletteModified = Source.FPaletteModified;
    }

  private:
    bool FTransparent = false;
    bool FPaletteModified = false;
};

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

// The most pixels a JPEG picture may have: 2048 x 2048, about sixteen times the card photograph.
// A larger size in a header is refused before any decoding.
constexpr int JPEGMaxPixels = 2048 * 2048;

// A JPEG picture, decoded with libjpeg; nothing in a stream can end the process. A stream
// that is not a JPEG picture, or one beyond JPEGMaxPixels, raises EInvalidGraphic. A damaged
// or truncated one gives a picture of its full size that holds what could be decoded, and
// Damage() says what was wrong.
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

class TPicture : public TPersistent {
    PLATFORM_CLASS(TPicture, TPersistent)
  public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Copies the given graphic; nullptr empties the picture.
    void SetGraphic(const TGraphic* G);
    int Width() const;
    int Height() const;
    void Assign(const TPersistent& Source) override;
    // Reads an embedded resource (JPEG). One that cannot be read raises EInvalidGraphic and
    // leaves the picture empty; a damaged one is kept as far as it could be decoded, with a
    // warning on stderr that names the resource.
    void LoadFromResource(const String& ResourceName);
    void LoadFromBytes(const std::uint8_t* Data, std::size_t Size);
    TNotifyEvent OnChange;

  private:
    void Changed();
    // Takes ownership of a graphic made for this picture and follows its changes.
    void Adopt(std::unique_ptr<TGraphic> G);
    std::unique_ptr<TGraphic> FGraphic;
};
