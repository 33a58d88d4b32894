// How a highlight looks: its three glyphs, shaded from the photograph beneath it, and the
// paint that shows one of them.
#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TGlowTable {
    TColor Color;
    float Idle;
    float Focus;
    float Lit;
};

constexpr TGlowTable kGlow[] = {
    {0x00FF0000, 0.25f, 1.0f, 0.5f}, // htOptions: blue
    {0x0000FFFF, 0.5f, 1.0f, 0.75f}, // htSettings: yellow
    {0x000000FF, 0.5f, 1.0f, 0.75f}, // htCalibration: red
};

// What may start an identifier: an identifier character that is not a digit.
bool IsIdentStart(char c) {
    return IsIdentChar(c) && !(c >= '0' && c <= '9');
}

// The glow's shade across the circle: a flat disc, and a ring whose shade is full at
// kRingRadius and falls by kRingFalloff per unit of radius on either side of it.
constexpr long double kDiscShade = 0.16L;
constexpr float kDisc = static_cast<float>(kDiscShade);
static_assert(std::bit_cast<std::uint32_t>(kDisc) == 0x3E23D70A);
constexpr long double kRingRadius = 0.875L;
constexpr long double kRingFalloff = 8.0L;
// Where the ring has faded to the disc's shade (0.77): inside it the disc's shade applies.
constexpr long double kDiscRadius = kRingRadius - (1.0L - kDiscShade) / kRingFalloff;

// Rounding to nearest, halves to even, for the span of one shading: the processor then
// rounds every stored quantity and every mixed channel that way by itself, with no switch of
// the rounding mode per pixel. The caller's mode comes back afterwards.
class TNearestEvenRounding {
  public:
    TNearestEvenRounding() : FSaved(std::fegetround()) {
        if (FSaved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~TNearestEvenRounding() {
        if (FSaved != FE_TONEAREST) std::fesetround(FSaved);
    }
    TNearestEvenRounding(const TNearestEvenRounding&) = delete;
    TNearestEvenRounding& operator=(const TNearestEvenRounding&) = delete;

  private:
    int FSaved;
};

// Needs nearest-even rounding in force (TNearestEvenRounding).
std::uint8_t MixChannel(std::uint8_t Pixel, int Glow, float a, float b) {
    const long long v =
        std::llrintl(static_cast<long double>(Pixel) * b + static_cast<long double>(Glow) * a);
    // Only a strength outside 0..1 can leave the byte range.
    return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255));
}

} // namespace

TBoardHighlight::TBoardHighlight(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle().Include(csReplicatable));
    SetWidth(kDefaultSize);
    SetHeight(kDefaultSize);
    for (std::unique_ptr<TBitmap>* glyph : {&FIdleGlyph, &FFocusGlyph, &FLitGlyph}) {
        *glyph = std::make_unique<TBitmap>();
        TBitmap& b = **glyph;
        b.SetPixelFormat(pf32bit);
        b.Canvas()->Brush()->SetStyle(bsClear);
        b.Canvas()->Pen()->SetStyle(psSolid);
        b.Canvas()->Pen()->SetWidth(3);
    }
    // FHighlightType is still htOptions, so the writer applies the yellow settings.
    SetHighlightType(htSettings);
}

void TBoardHighlight::SetHighlightType(THighlightType Value) {
    if (Value == FHighlightType) return;
    FHighlightType = Value;
    const TGlowTable& t = kGlow[static_cast<int>(Value)];
    FGlowColor = t.Color;
    FIdleStrength = t.Idle;
    FFocusStrength = t.Focus;
    FLitStrength = t.Lit;
    Invalidate();
}

void TBoardHighlight::SetTitle(const String& Value) {
    if (Value == FTitle) return;
    FTitle = Value;
    FPopupCaption = StripAmpersands(Value);
    FMenuName = MakeIdentifier(Value);
}

String TBoardHighlight::StripAmpersands(const String& Text) {
    String s = Text;
    for (auto pos = s.find('&'); pos != String::npos; pos = s.find('&'))
        s.erase(pos, 1);
    return s;
}

String TBoardHighlight::MakeIdentifier(const String& Text) {
    if (IsValidIdent(Text)) return Text;
    String s = Text;
    while (!s.empty() && !IsIdentStart(s[0]))
        s.erase(0, 1);
    std::size_t i = 1;
    while (i < s.size()) {
        if (IsIdentChar(s[i]))
            ++i;
        else
            s.erase(i, 1);
    }
    return s;
}

void TBoardHighlight::RenderGlyphs() {
    const int w = Width(), h = Height();
    for (TBitmap* g : {FIdleGlyph.get(), FFocusGlyph.get(), FLitGlyph.get()}) {
        g->SetWidth(w);
        g->SetHeight(h);
    }
    const struct {
        TBitmap* Glyph;
        float Strength;
        bool Rim;
    } passes[] = {{FIdleGlyph.get(), FIdleStrength, false},
                  {FFocusGlyph.get(), FFocusStrength, true},
                  {FLitGlyph.get(), FLitStrength, false}};
    const TRect r = Rect(0, 0, w, h);
    // During Paint the canvas lies on the parent's surface, which already holds what was
    // painted beneath the highlight. It is read once: the other glyphs start from the same
    // pixels, copied before the first is shaded.
    FIdleGlyph->Canvas()->CopyRect(r, *Canvas(), r);
    FFocusGlyph->Canvas()->CopyRect(r, *FIdleGlyph->Canvas(), r);
    FLitGlyph->Canvas()->CopyRect(r, *FIdleGlyph->Canvas(), r);
    for (const auto& p : passes)
        ShadeGlow(*p.Glyph, w - 1, h - 1, p.Strength, FGlowColor, p.Rim);
}

void TBoardHighlight::AttachToBoard() {
    RenderGlyphs();
    auto* board = AsExactly<TBoardImage>(Parent());
    if (board) {
        FMainMenu = board->Menu();
        BuildMenuEntry();
    } else {
        FMainMenu = nullptr;
    }
}

TBitmap* TBoardHighlight::CurrentGlyph() const {
    if ((FActive && FHot) || FKeyboardFocus) return FFocusGlyph.get();
    if (FActive != FHot) return FLitGlyph.get();
    return FIdleGlyph.get();
}

int TBoardHighlight::MaxExtent() const {
    return kBitmapExtentRange.Max;
}

void TBoardHighlight::Paint() {
    if (IsDesigning()) {
        RenderGlyphs();
    } else if (!FAttached) {
        AttachToBoard();
        FAttached = true;
    }
    const TRect r = Rect(0, 0, Width(), Height());
    Canvas()->CopyRect(r, *CurrentGlyph()->Canvas(), r);
}

// A span of one pixel (MaxX or MaxY 0) has no width to divide: it is taken as the
// ellipse's centre line, so a 1-pixel-wide highlight shows a vertical cut through the disc
// and ring, and a 1 x 1 highlight the disc's shade. A negative MaxX or MaxY shades nothing,
// and nothing outside the bitmap is touched whatever MaxX and MaxY say.
void ShadeGlow(TBitmap& Bitmap, int MaxX, int MaxY, float Strength, TColor Color, bool WhiteRim) {
    const int glowRed = Color & 0xFF;
    const int glowGreen = (Color >> 8) & 0xFF;
    const int glowBlue = (Color >> 16) & 0xFF;
    const int lastX = std::min(MaxX, Bitmap.Width() - 1);
    const int lastY = std::min(MaxY, Bitmap.Height() - 1);
    if (lastX < 0 || lastY < 0) return;
    const TNearestEvenRounding rounding;
    const float sx = MaxX == 0 ? 0.0f : static_cast<float>(2.0L / MaxX);
    const float sy = MaxY == 0 ? 0.0f : static_cast<float>(2.0L / MaxY);
    // A column's nx is the same on every row.
    std::vector<float> columns(static_cast<std::size_t>(lastX) + 1);
    for (int x = 0; x <= lastX; ++x)
        columns[static_cast<std::size_t>(x)] =
            MaxX == 0 ? 0.0f : static_cast<float>(x * static_cast<long double>(sx) - 1.0L);
    for (int y = 0; y <= lastY; ++y) {
        std::uint8_t* row = Bitmap.ScanLine(y);
        const float ny =
            MaxY == 0 ? 0.0f : static_cast<float>(y * static_cast<long double>(sy) - 1.0L);
        for (int x = 0; x <= lastX; ++x) {
            const float nx = columns[static_cast<std::size_t>(x)];
            const float d = static_cast<float>(static_cast<long double>(nx) * nx +
                                               static_cast<long double>(ny) * ny);
            if (d >= 1.0f) continue;
            std::uint8_t* px = row + static_cast<std::ptrdiff_t>(x) * 4;
            std::uint8_t blue = px[0], green = px[1], red = px[2], fourth = px[3];
            float f;
            if (static_cast<long double>(d) < kDiscRadius * kDiscRadius) {
                f = kDisc;
            } else {
                const float r = static_cast<float>(std::sqrt(static_cast<long double>(d)));
                f = static_cast<float>(1.0L - std::fabs(static_cast<long double>(r) - kRingRadius) *
                                                  kRingFalloff);
                if (WhiteRim) {
                    f = static_cast<float>(2.0L * f);
                    if (f > 1.0f) {
                        blue = green = red = 255;
                        fourth = 0;
                        f = static_cast<float>(2.0L - f);
                    }
                }
            }
            const float a = static_cast<float>(static_cast<long double>(f) * Strength);
            const float b = static_cast<float>(1.0L - a);
            px[0] = MixChannel(blue, glowBlue, a, b);
            px[1] = MixChannel(green, glowGreen, a, b);
            px[2] = MixChannel(red, glowRed, a, b);
            px[3] = fourth;
        }
    }
}

namespace {
using namespace props;

const TClassRegistrar kBoardHighlight{
    {"TBoardHighlight",
     "TGraphicControl",
     Creator<TBoardHighlight>(),
     {
         Bool<TBoardHighlight>("CreatePopup", BoolText(TBoardHighlight::kDefaultCreatePopup),
                               [](TBoardHighlight& c, bool v) { c.SetCreatePopup(v); }),
         Enum<TBoardHighlight, THighlightType>(
             "HighlightType", "htSettings", {"htOptions", "htSettings", "htCalibration"},
             [](TBoardHighlight& c, THighlightType v) { c.SetHighlightType(v); }),
         Ref<TBoardHighlight, TRadioPanel>(
             "RadioPanel",
             [](TBoardHighlight& c, TRadioPanel* v) {
                 // The panel moves into the circle's popup: a panel holding the
                 // circle would hold its own popup's owner.
                 for (TControl* p = c.Parent(); v && p; p = p->Parent())
                     if (p == v)
                         throw EPropertyValue("RadioPanel: " + v->Name() + " holds " + c.Name() +
                                              " itself, so its popup cannot show it");
                 c.SetRadioPanel(v);
             }),
         // The popup's caption and a menu entry.
         Str<TBoardHighlight>("Title", "", kMaxMenuCaptionLength,
                              [](TBoardHighlight& c, const String& v) { c.SetTitle(v); }),
         Ctl().Publish("Align"),
         Ctl().Publish("Anchors"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("Constraints"),
         Ctl().Publish("ParentShowHint"),
         Ctl().Publish("ShowHint", ""),
         Ctl().Publish("Visible"),
         Ctl().Publish("OnClick"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
         // Each circle keeps three glyphs of its own size; this bound keeps them within 48 MB.
         Int<TBoardHighlight>("Width", IntToStr(TBoardHighlight::kDefaultSize), kBitmapExtentRange,
                              [](TBoardHighlight& c, int v) { c.SetWidth(v); }),
         Int<TBoardHighlight>("Height", IntToStr(TBoardHighlight::kDefaultSize), kBitmapExtentRange,
                              [](TBoardHighlight& c, int v) { c.SetHeight(v); }),
     }}};
} // namespace
