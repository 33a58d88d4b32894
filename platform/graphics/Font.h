#pragma once
// Fonts.
#include "platform/graphics/GraphicsObject.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

constexpr int kScreenPixelsPerInch = 96;

// Fonts larger than this many pixels draw nothing a screen can show; the limits also keep the
// conversions between points and pixels far from overflowing.
inline constexpr int kMaxFontHeight = 1000;
// The same height in points.
inline constexpr int kMaxFontSize = kMaxFontHeight * 72 / kScreenPixelsPerInch;

class TFont : public TGraphicsObject {
    PLATFORM_CLASS(TFont, TGraphicsObject)
  public:
    static constexpr TColor kDefaultColor = clWindowText;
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
    TColor FColor = kDefaultColor;
    TFontStyles FStyle;
    int FCharset = 1;
};
