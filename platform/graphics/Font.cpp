/*
 * Keeps a font's attributes and tells listeners when they change. The setters here return early on
 * an equal value, so OnChange fires only for real changes. Size is not stored: it is worked out
 * from the pixel height and written back through SetHeight.
 */
#include "platform/graphics/Font.h"

#include "platform/objects/TypeInfo.h"

void TFont::SetName(const String& v) {
    if (v == FName) return;
    FName = v;
    Changed();
}

void TFont::SetHeight(int v) {
    // Clamping comes before the comparison, so a second out-of-range value that ends at the same
    // limit causes no notification.
    v = std::clamp(v, -kMaxFontHeight, kMaxFontHeight);
    if (v == FHeight) return;
    FHeight = v;
    Changed();
}

// The sign flips: a height of -11 gives 11 * 72 / 96 = 8.25, so 8 points, and a positive cell
// height gives a negative size.
int TFont::Size() const {
    return static_cast<int>(
        RoundHalfEven(-static_cast<long double>(FHeight) * 72 / kScreenPixelsPerInch));
}

void TFont::SetSize(int v) {
    v = std::clamp(v, -kMaxFontSize, kMaxFontSize);
    // 8 points give 10.67, rounded to 11 and stored as -11. Sizes that round to the stored height
    // change nothing.
    SetHeight(
        -static_cast<int>(RoundHalfEven(static_cast<long double>(v) * kScreenPixelsPerInch / 72)));
}

void TFont::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TFont::Assign(const TPersistent& Source) {
    const auto* f = As<TFont>(&Source);
    if (!f) return TPersistent::Assign(Source);
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    // One notification follows the whole copy, even when both fonts were equal, so a handler never
    // sees a half-copied font.
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
           FCharset == o.FCharset;
}
namespace {
using namespace props;
constexpr TIntRange kFontHeightRange{-kMaxFontHeight, kMaxFontHeight};
constexpr TIntRange kFontSizeRange{-kMaxFontSize, kMaxFontSize};
// Height and Size both write FHeight, so whichever is set last wins; their defaults, -11 and 8,
// agree.
const TClassRegistrar kFont{
    {"TFont",
     "",
     {},
     {
         Str<TFont>("Name", "'MS Sans Serif'", [](TFont& f, const String& v) { f.SetName(v); }),
         Int<TFont>("Height", "-11", kFontHeightRange, [](TFont& f, int v) { f.SetHeight(v); }),
         Int<TFont>("Size", "8", kFontSizeRange, [](TFont& f, int v) { f.SetSize(v); }),
         Color<TFont>("Color", ColorText(TFont::kDefaultColor),
                      [](TFont& f, TColor v) { f.SetColor(v); }),
         Set<TFont, TFontStyles>("Style", "[]",
                                 {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                                 [](TFont& f, TFontStyles v) { f.SetStyle(v); }),
         Int<TFont>("Charset", "1", {0, 255}, [](TFont& f, int v) { f.SetCharset(v); }),
     }}};
} // namespace
