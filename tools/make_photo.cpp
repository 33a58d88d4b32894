// Renders the photograph of the card that the main window shows: a digital-I/O PCI card seen
// from above, 600 x 420, written as a progressive JPEG with three colour components.
//
// Usage: make_photo [OUTPUT.jpg]   (default resources/board.jpg)
//        make_photo --example OUTPUT.jpg
//                   the analogue card of the example description in examples/analog-card: the
//                   places of its circles are given beside the parts they cover below.
//        make_photo --relay OUTPUT.jpg
//                   the relay card of examples/relay-card, likewise.
//
// The picture is drawn at twice its size and then averaged down, which smooths the edges of
// the shapes the way a camera would. The interrupt-enable jumper block must stay inside the
// rectangle (533, 63, 46 x 41): the program lays its highlight circle over exactly that place.
#include "platform/graphics/Graphics.h"
#include "platform/seam/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 420;
// Raising this makes the drawing bitmap larger in both directions and the averaging in Develop
// finer; the finished picture keeps its size. At 2 the drawing is 1200 x 840.
constexpr int kScale = 2;

struct Point {
    double X;
    double Y;
};

// Limits as well as rounds: lightening 250 by 1.08 gives 270, which would wrap to a dark 14 if it
// were cut down to a byte.
int Channel(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Goes from a at t = 0 to b at t = 1, separately for red, green and blue. Halfway between RGB(92,
// 96, 104) and RGB(56, 58, 64) lies RGB(74, 77, 84).
TColor Mix(TColor a, TColor b, double t) {
    return RGB(Channel(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * t),
               Channel(GetGValue(a) + (GetGValue(b) - GetGValue(a)) * t),
               Channel(GetBValue(a) + (GetBValue(b) - GetBValue(a)) * t));
}

// Draws in photograph coordinates on a bitmap kScale times as large.
class Studio {
  public:
    // The fixed seed makes the grain repeat from run to run with the same standard library. Each
    // Noise call takes numbers from this one generator, so adding or moving a call changes the
    // grain of the calls after it.
    Studio() : FRandom(8812) {
        FBig.SetSize(kPhotoWidth * kScale, kPhotoHeight * kScale);
        Canvas().Brush()->SetStyle(bsSolid);
    }

    TCanvas& Canvas() { return *FBig.Canvas(); }

    // Scales first and rounds afterwards, so positions can be given in steps of half a photograph
    // pixel: 65.6 becomes 131 on the big bitmap. A shared edge rounds the same way in both shapes,
    // which leaves no gap between them.
    static int P(double v) { return static_cast<int>(std::lround(v * kScale)); }

    // The canvas keeps its pen and brush between calls, so the drawing methods set what they need
    // instead of relying on the call before. Without a pen the shape is plain fill, with no
    // outline to widen it.
    void Box(double x1, double y1, double x2, double y2, TColor fill) {
        Canvas().Pen()->SetStyle(psClear);
        Canvas().Brush()->SetStyle(bsSolid);
        Canvas().Brush()->SetColor(fill);
        Canvas().Rectangle(P(x1), P(y1), P(x2), P(y2));
    }

    // The clear brush leaves the inside untouched, so a frame can go around a part that is already
    // drawn. A width that would round to 0 is raised to 1 pixel of the big bitmap, and the pen
    // goes back to 1 at the end so that the width does not carry over.
    void Frame(double x1, double y1, double x2, double y2, TColor pen, double width = 0.5) {
        Canvas().Pen()->SetStyle(psSolid);
        Canvas().Pen()->SetColor(pen);
        Canvas().Pen()->SetWidth(std::max(1, P(width)));
        Canvas().Brush()->SetStyle(bsClear);
        Canvas().Rectangle(P(x1), P(y1), P(x2), P(y2));
        Canvas().Pen()->SetWidth(1);
    }

    // corner is scaled like the other measures and used for both directions of the rounding.
    void Rounded(double x1, double y1, double x2, double y2, double corner, TColor fill) {
        Canvas().Pen()->SetStyle(psClear);
        Canvas().Brush()->SetStyle(bsSolid);
        Canvas().Brush()->SetColor(fill);
        Canvas().RoundRect(P(x1), P(y1), P(x2), P(y2), P(corner), P(corner));
    }

    // Takes a centre and a radius and turns them into the bounding square that Ellipse wants.
    // Fills only, so stacking smaller discs on larger ones gives rims and holes.
    void Disc(double cx, double cy, double r, TColor fill) {
        Canvas().Pen()->SetStyle(psClear);
        Canvas().Brush()->SetStyle(bsSolid);
        Canvas().Brush()->SetColor(fill);
        Canvas().Ellipse(P(cx - r), P(cy - r), P(cx + r), P(cy + r));
    }

    // Outline only, for marks around something already drawn.
    void Ring(double cx, double cy, double r, double width, TColor pen) {
        Canvas().Pen()->SetStyle(psSolid);
        Canvas().Pen()->SetColor(pen);
        Canvas().Pen()->SetWidth(std::max(1, P(width)));
        Canvas().Brush()->SetStyle(bsClear);
        Canvas().Ellipse(P(cx - r), P(cy - r), P(cx + r), P(cy + r));
        Canvas().Pen()->SetWidth(1);
    }

    // Joins the points in order with one pen, starting from a MoveTo so that no line comes from
    // where the last path ended.
    void Path(const std::vector<Point>& points, double width, TColor pen) {
        Canvas().Pen()->SetStyle(psSolid);
        Canvas().Pen()->SetColor(pen);
        Canvas().Pen()->SetWidth(std::max(1, P(width)));
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                Canvas().MoveTo(P(points[i].X), P(points[i].Y));
            else
                Canvas().LineTo(P(points[i].X), P(points[i].Y));
        }
        // LineTo, as in GDI, stops short of its end point, so one more step of a single pixel
        // paints it. The check is needed because back() of an empty list is undefined.
        if (!points.empty()) Canvas().LineTo(P(points.back().X) + 1, P(points.back().Y));
        Canvas().Pen()->SetWidth(1);
    }

    // (x, y) is the upper left corner of the text. The clear brush keeps the letters from bringing
    // a filled box with them.
    void Text(double x, double y, const String& text, double size, TColor color, bool bold = true,
              const char* family = "Verdana") {
        SetFont(size, color, bold, family);
        Canvas().Brush()->SetStyle(bsClear);
        Canvas().TextOut(P(x), P(y), text);
    }

    // Centred on (cx, cy).
    void Label(double cx, double cy, const String& text, double size, TColor color,
               bool bold = true, const char* family = "Verdana") {
        // The font has to be set before the text is measured, since the extent depends on it. The
        // extent is already in pixels of the big bitmap and therefore is halved without going
        // through P.
        SetFont(size, color, bold, family);
        const TPoint ext = Canvas().TextExtent(text);
        Canvas().Brush()->SetStyle(bsClear);
        Canvas().TextOut(P(cx) - ext.X / 2, P(cy) - ext.Y / 2, text);
    }

    // Applies f(x, y, pixel) to every pixel of the big bitmap in the given photo rectangle.
    template <class F> void EachPixel(double x1, double y1, double x2, double y2, F f) {
        // Cutting the rectangle to the bitmap lets callers pass areas that reach beyond the
        // picture, as shadows near its border do. The right and bottom edges are left out, so a
        // strip 0.5 wide is exactly one column of the big bitmap. f receives photograph
        // coordinates and a pointer to 4 bytes, with blue, green and red first, in that order; the
        // methods below leave the fourth byte alone.
        const int bx1 = std::max(0, P(x1)), by1 = std::max(0, P(y1));
        const int bx2 = std::min(FBig.Width(), P(x2)), by2 = std::min(FBig.Height(), P(y2));
        for (int y = by1; y < by2; ++y) {
            std::uint8_t* row = FBig.ScanLine(y);
            for (int x = bx1; x < bx2; ++x)
                f(x / double(kScale), y / double(kScale), row + x * 4);
        }
    }

    // Mixes color over what is there; alpha 0 changes nothing and 1 replaces it. Black at 0.25
    // turns 200 into 150, so the texture below stays visible.
    void Blend(double x1, double y1, double x2, double y2, TColor color, double alpha) {
        EachPixel(x1, y1, x2, y2, [&](double, double, std::uint8_t* p) {
            p[0] =
                static_cast<std::uint8_t>(Channel(p[0] * (1 - alpha) + GetBValue(color) * alpha));
            p[1] =
                static_cast<std::uint8_t>(Channel(p[1] * (1 - alpha) + GetGValue(color) * alpha));
            p[2] =
                static_cast<std::uint8_t>(Channel(p[2] * (1 - alpha) + GetRValue(color) * alpha));
        });
    }

    // The divisor is at least 1, which keeps a rectangle of no height from dividing by zero.
    // Colours are computed for each pixel and replace what was there, so anything that should lie
    // on top has to be drawn later.
    void VGradient(double x1, double y1, double x2, double y2, TColor top, TColor bottom) {
        EachPixel(x1, y1, x2, y2, [&](double, double y, std::uint8_t* p) {
            const TColor c = Mix(top, bottom, (y - y1) / std::max(1.0, y2 - y1));
            p[0] = static_cast<std::uint8_t>(GetBValue(c));
            p[1] = static_cast<std::uint8_t>(GetGValue(c));
            p[2] = static_cast<std::uint8_t>(GetRValue(c));
        });
    }

    // Two ramps that meet in the middle, for metal that looks rounded: at t = 0.25 the colour is
    // halfway from left to mid, at t = 0.75 halfway from mid to right.
    void HGradient(double x1, double y1, double x2, double y2, TColor left, TColor mid,
                   TColor right) {
        EachPixel(x1, y1, x2, y2, [&](double x, double, std::uint8_t* p) {
            const double t = (x - x1) / std::max(1.0, x2 - x1);
            const TColor c = t < 0.5 ? Mix(left, mid, t * 2) : Mix(mid, right, t * 2 - 1);
            p[0] = static_cast<std::uint8_t>(GetBValue(c));
            p[1] = static_cast<std::uint8_t>(GetGValue(c));
            p[2] = static_cast<std::uint8_t>(GetRValue(c));
        });
    }

    // A soft shadow under a rectangle: darkest inside, fading over `spread` pixels.
    void Shadow(double x1, double y1, double x2, double y2, double spread, double strength) {
        // The distance is 0 inside the rectangle and grows outside it, measured round the corners.
        // With spread 4 and strength 0.5, a pixel inside is multiplied by 0.5 and one 2 pixels
        // outside by 1 - 0.5 * 0.25 = 0.875. The inside is darkened as well, so a shadow has to be
        // drawn before the part that casts it.
        EachPixel(x1 - spread, y1 - spread, x2 + spread, y2 + spread,
                  [&](double x, double y, std::uint8_t* p) {
                      const double dx = std::max({x1 - x, 0.0, x - x2});
                      const double dy = std::max({y1 - y, 0.0, y - y2});
                      const double d = std::sqrt(dx * dx + dy * dy) / spread;
                      // The corners of the widened rectangle are farther away than spread. Without
                      // this the square of (1 - d) would grow again and darken them.
                      if (d >= 1) return;
                      const double k = 1 - strength * (1 - d) * (1 - d);
                      for (int i = 0; i < 3; ++i)
                          p[i] = static_cast<std::uint8_t>(Channel(p[i] * k));
                  });
    }

    // One random value is added to all three channels of a pixel, which varies its brightness and
    // not its hue. amount is the standard deviation in steps of 0..255.
    void Noise(double x1, double y1, double x2, double y2, double amount) {
        std::normal_distribution<double> grain(0.0, amount);
        EachPixel(x1, y1, x2, y2, [&](double, double, std::uint8_t* p) {
            const double n = grain(FRandom);
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(Channel(p[i] + n));
        });
    }

    // Light from the top left, falling off toward the far corner, as under a desk lamp.
    void Light() {
        // The factor is greatest, 1.08, at 35 % of the width and 30 % of the height, the point
        // (210, 126). Toward the lower right corner it sinks to 1.08 - 0.32 * (0.65 * 0.65 + 0.7 *
        // 0.7), about 0.79.
        EachPixel(0, 0, kPhotoWidth, kPhotoHeight, [&](double x, double y, std::uint8_t* p) {
            const double dx = x / kPhotoWidth - 0.35, dy = y / kPhotoHeight - 0.3;
            const double k = 1.08 - 0.32 * (dx * dx + dy * dy);
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(Channel(p[i] * k));
        });
    }

    double Random(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(FRandom);
    }

    // The photograph: the average of each kScale x kScale block.
    std::unique_ptr<TBitmap> Develop() {
        // The caller gets a bitmap of its own, and the big one stays unchanged.
        auto out = std::make_unique<TBitmap>();
        out->SetSize(kPhotoWidth, kPhotoHeight);
        for (int y = 0; y < kPhotoHeight; ++y) {
            std::uint8_t* d = out->ScanLine(y);
            for (int x = 0; x < kPhotoWidth; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Four bytes can add up to 1020, so the sum needs more than a byte. The
                    // division drops the fraction: 10, 20, 30 and 41 average to 25. Colour
                    // channels 0 to 2 are averaged; the fourth byte is not written.
                    int sum = 0;
                    for (int j = 0; j < kScale; ++j)
                        for (int i = 0; i < kScale; ++i)
                            sum += FBig.ScanLine(y * kScale + j)[(x * kScale + i) * 4 + c];
                    d[x * 4 + c] = static_cast<std::uint8_t>(sum / (kScale * kScale));
                }
        }
        return out;
    }

  private:
    void SetFont(double size, TColor color, bool bold, const char* family) {
        Canvas().Font()->SetName(family);
        // A negative height asks for the size of the characters themselves, as in GDI, instead of
        // the whole line. Size 7 becomes -14 pixels on the big bitmap, independent of the screen's
        // resolution.
        Canvas().Font()->SetHeight(-P(size));
        Canvas().Font()->SetColor(color);
        Canvas().Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    }

    TBitmap FBig;
    std::mt19937 FRandom;
};

// ---------------------------------------------------------------------------------------------
const TColor kMask = RGB(18, 102, 50);       // solder mask over bare laminate
const TColor kMaskCopper = RGB(40, 138, 66); // solder mask over copper
const TColor kSilk = RGB(236, 238, 228);
const TColor kGold = RGB(214, 176, 72);
const TColor kGoldDark = RGB(160, 122, 38);
const TColor kChipBody = RGB(30, 30, 33);
const TColor kChipInk = RGB(196, 198, 192);
const TColor kTin = RGB(196, 198, 202);

// Outline of the board: main area, and the tab with the edge connector below it.
constexpr double kBoardLeft = 34, kBoardTop = 22, kBoardRight = 592, kBoardBottom = 372;
// The tab is narrower than the board and continues from kBoardBottom down to kTabBottom.
constexpr double kTabLeft = 118, kTabRight = 546, kTabBottom = 406;
// Used twice: Laminate cuts the notch here and EdgeConnector leaves out the contacts that would
// touch it.
constexpr double kNotchLeft = 196, kNotchRight = 203;

// Covers the whole picture, so it has to come first. The shadows lie 6 to the right and up to 8
// below the board and its tab, which agrees with the light from the top left, and the board is
// painted over their inner part afterwards.
void Backdrop(Studio& s) {
    s.VGradient(0, 0, kPhotoWidth, kPhotoHeight, RGB(92, 96, 104), RGB(56, 58, 64));
    s.Noise(0, 0, kPhotoWidth, kPhotoHeight, 5);
    s.Shadow(kBoardLeft + 6, kBoardTop + 8, kBoardRight + 6, kBoardBottom + 8, 14, 0.55);
    s.Shadow(kTabLeft + 6, kBoardBottom, kTabRight + 6, kTabBottom + 8, 12, 0.5);
}

void Laminate(Studio& s) {
    s.Rounded(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, 10, kMask);
    // Squares the lower left corner. The strip starts 10 below the top edge, so the upper left
    // corner keeps its rounding.
    s.Box(kBoardLeft, kBoardTop + 10, kBoardLeft + 10, kBoardBottom,
          kMask); // square by the bracket
    // Starts 2 above the lower edge of the board, so that the two shapes join without a seam.
    s.Box(kTabLeft, kBoardBottom - 2, kTabRight, kTabBottom, kMask);
    // The key notch of the connector.
    s.Box(kNotchLeft, kBoardBottom + 14, kNotchRight, kTabBottom, RGB(60, 62, 68));
    // Greys close to the backdrop at this height make the notch look like an opening through the
    // board.
    s.VGradient(kNotchLeft, kBoardBottom + 14, kNotchRight, kTabBottom, RGB(70, 72, 78),
                RGB(52, 54, 60));
    // Glass-fibre weave shows faintly through the mask.
    for (double y = kBoardTop + 2; y < kTabBottom; y += 3)
        s.Blend(kBoardLeft, y, kBoardRight, y + 0.5, RGB(0, 0, 0), 0.035);
    // Light upright lines cross the dark level ones from the loop above. Each is one pixel wide on
    // the big bitmap, so averaging weakens it further.
    for (double x = kBoardLeft + 1; x < kBoardRight; x += 3)
        s.Blend(x, kBoardTop, x + 0.5, kTabBottom, RGB(255, 255, 255), 0.02);
}

// Copper traces under the mask, with vias.
void Traces(Studio& s) {
    // From the edge connector up to the bridge chip.
    for (int i = 0; i < 34; ++i) {
        // Starts at the middle of a contact: number 16 of the edge connector begins at 124 + 16 *
        // 6.6 = 229.6 and is 4.4 wide, so its middle is 231.8. The same pitch of 6.6 keeps the
        // following traces on their contacts.
        const double fx = 232 + i * 6.6;
        const double tx = 248 + i * 2.4;
        // Staggers the bends so that neighbours do not turn at the same height: the middle trace
        // turns at 330, the first one at 304.5. From there a trace climbs as far as it moves
        // sideways, which is 45 degrees; the first goes from (232, 304.5) to (248, 288.5).
        const double turn = 330 - std::abs(i - 17) * 1.5;
        s.Path({{fx, 382}, {fx, turn}, {tx, turn - std::abs(fx - tx)}, {tx, 288}}, 0.9,
               kMaskCopper);
    }
    // These belong to the contacts left of the notch. Each level stretch lies 3 above the one
    // before it, so the bundle stays evenly spaced.
    for (int i = 0; i < 10; ++i) {
        const double fx = 126 + i * 6.6;
        s.Path({{fx, 382}, {fx, 350 - i * 3.0}, {fx + 40, 310 - i * 3.0}, {238, 310 - i * 3.0}},
               0.9, kMaskCopper);
    }
    // Bridge to the port controllers.
    for (int i = 0; i < 12; ++i) {
        const double y = 214 + i * 5;
        s.Path({{340, y}, {372, y}, {390, y - 18}, {404, y - 18}}, 0.8, kMaskCopper);
    }
    // Port controllers to the buffers and on to the connectors.
    for (int i = 0; i < 16; ++i) {
        const double y = 104 + i * 5.2;
        s.Path({{180, y}, {214, y}, {232, y + 14}, {376, y + 14}}, 0.8, kMaskCopper);
    }
    // The count and pitch match the second pin column of the connector in Bracket, whose pins lie
    // at 124.7 + i * 9.4, so each trace begins almost level with its pin. Change both together.
    for (int i = 0; i < 18; ++i) {
        const double y = 124 + i * 9.4;
        s.Path({{60, y}, {70, y}, {76, y - 4}}, 0.9, kMaskCopper);
    }
    // The x positions repeat those of the pins in Header50, 74 + 12 + i * 8.4. The lower ends step
    // through 72, 75 and 78 so that they do not form one straight line.
    for (int i = 0; i < 24; ++i) {
        const double x = 86 + i * 8.4;
        s.Path({{x, 62}, {x, 72 + (i % 3) * 3.0}}, 0.8, kMaskCopper);
    }
    // Power planes' wide runs.
    s.Path({{470, 300}, {470, 350}, {520, 350}}, 3.0, kMaskCopper);
    s.Path({{300, 120}, {460, 120}}, 2.2, kMaskCopper);
    // Vias.
    const Point vias[] = {{236, 300}, {246, 318}, {402, 196}, {412, 248}, {362, 302},
                          {372, 180}, {168, 300}, {180, 322}, {480, 290}, {520, 300},
                          {430, 112}, {310, 112}, {200, 96},  {520, 240}, {505, 120},
                          {130, 92},  {476, 196}, {560, 140}, {560, 250}, {440, 342}};
    // The hole is a smaller dark disc on the copper one, so the order matters. Vias cover the
    // traces they end, and parts placed later cover vias in their way.
    for (const Point& v : vias) {
        s.Disc(v.X, v.Y, 2.4, RGB(176, 160, 92));
        s.Disc(v.X, v.Y, 1.1, RGB(20, 40, 26));
    }
}

void EdgeConnector(Studio& s) {
    for (int i = 0; i < 62; ++i) {
        const double x = 124 + i * 6.6;
        // Leaves a margin of 1 on both sides of the notch. Contact 10 ends at 194.4 and is drawn,
        // 11 starts at 196.6 and 12 at 203.2, and both are left out; 13 at 209.8 is drawn again.
        if (x + 4.4 > kNotchLeft - 1 && x < kNotchRight + 1) continue;
        if (x + 4.4 > kTabRight - 4) break;
        s.VGradient(x, 380, x + 4.4, 404, RGB(236, 204, 110), kGoldDark);
        // A light strip near the left edge and a dark one on the right make the flat contact look
        // raised.
        s.Blend(x + 0.8, 381, x + 1.8, 402, RGB(255, 246, 200), 0.45);
        s.Blend(x + 3.4, 381, x + 4.4, 404, RGB(90, 60, 10), 0.3);
    }
    // Darkens the last 2 pixels of the tab, below the ends of the contacts, like a bevelled edge.
    s.Blend(kTabLeft, 404, kTabRight, kTabBottom, RGB(0, 0, 0), 0.25);
}

// Comes after the board, because the metal shell of the connector reaches from x = 24 to 36 and so
// crosses both the bracket's edge at 30 and the board's at 34.
void Bracket(Studio& s) {
    s.Shadow(8, 8, 34, 414, 6, 0.5);
    // The bracket's long face, its folded top with the screw slot, and the lower tab.
    s.HGradient(6, 6, 30, 412, RGB(150, 154, 160), RGB(222, 226, 230), RGB(128, 132, 138));
    s.HGradient(6, 2, 48, 18, RGB(170, 174, 180), RGB(230, 233, 236), RGB(150, 154, 160));
    s.Blend(6, 16, 48, 18, RGB(0, 0, 0), 0.3);
    s.Rounded(26, 6, 42, 12, 5, RGB(50, 52, 56));
    s.HGradient(11, 412, 25, 418, RGB(140, 144, 150), RGB(210, 214, 218), RGB(130, 134, 140));
    // The grain goes over the finished metal in one pass; the thin edge lines follow so that they
    // stay clean.
    s.Noise(6, 2, 48, 418, 4);
    s.Blend(29, 6, 30, 412, RGB(0, 0, 0), 0.35);
    s.Blend(6, 6, 7, 412, RGB(255, 255, 255), 0.35);
    // Vent slots punched in the bracket.
    for (int i = 0; i < 6; ++i)
        s.Rounded(13, 330 + i * 11, 23, 336 + i * 11, 5, RGB(44, 46, 50));

    // 37-way D-sub: metal shell against the bracket, moulded body on the board.
    s.Shadow(30, 104, 62, 308, 5, 0.45);
    s.HGradient(24, 96, 36, 316, RGB(160, 164, 170), RGB(232, 234, 238), RGB(140, 144, 150));
    s.Noise(24, 96, 36, 316, 3);
    s.VGradient(36, 110, 60, 302, RGB(46, 50, 64), RGB(30, 32, 42));
    s.Blend(36, 110, 60, 112, RGB(255, 255, 255), 0.15);
    // The screws at both ends of the connector: a light rim, a darker recess and a small glint,
    // moved up and left toward the light.
    for (const double y : {103.0, 309.0}) {
        s.Disc(44, y, 6.5, RGB(172, 176, 182));
        s.Disc(44, y, 3.5, RGB(90, 92, 98));
        s.Disc(43, y - 1, 1.5, RGB(230, 232, 236));
    }
    // 19 pins in one column and 18 in the other make the 37. The second column is shifted by half
    // the pitch, 4.7, so its pins lie between those of the first.
    for (int i = 0; i < 19; ++i) {
        s.Disc(44, 120 + i * 9.4, 1.6, kTin);
        if (i < 18) s.Disc(53, 124.7 + i * 9.4, 1.6, kTin);
    }
    s.Text(62, 196, "J1", 7, kSilk);
}

// A chip package: soft shadow, dark body with a lighter top edge, leads on its sides.
void ChipBodyAt(Studio& s, double x1, double y1, double x2, double y2) {
    // Dip and Plcc draw their leads before calling this, so that the body covers the inner ends.
    // The edge lines come after the grain to stay sharp.
    s.Shadow(x1 + 1.5, y1 + 2, x2 + 1.5, y2 + 2, 4, 0.5);
    s.VGradient(x1, y1, x2, y2, RGB(48, 48, 52), kChipBody);
    s.Noise(x1, y1, x2, y2, 2.5);
    s.Blend(x1, y1, x2, y1 + 0.8, RGB(255, 255, 255), 0.18);
    s.Blend(x1, y2 - 0.8, x2, y2, RGB(0, 0, 0), 0.4);
}

// x and y are the upper left corner of the body, without leads and frame. The width follows from
// the pins: 10 for each side give 84 x 25, and the frame adds 3 at the sides and 5 above and
// below.
void Dip(Studio& s, double x, double y, int pinsPerSide, const char* part, const char* code,
         const char* ref) {
    const double pitch = 8.4;
    const double w = pinsPerSide * pitch, h = 25;
    for (int i = 0; i < pinsPerSide; ++i) {
        // Centres a lead 3.2 wide in its share of the pitch: 4.2 - 1.6 = 2.6 from the start of the
        // cell.
        const double px = x + pitch / 2 + i * pitch - 1.6;
        s.VGradient(px, y - 3, px + 3.2, y + 1, RGB(220, 222, 226), RGB(150, 152, 158));
        s.VGradient(px, y + h - 1, px + 3.2, y + h + 3, RGB(150, 152, 158), RGB(210, 212, 216));
    }
    ChipBodyAt(s, x, y, x + w, y + h);
    s.Disc(x, y + h / 2, 3, RGB(22, 22, 24)); // notch
    s.Disc(x + 5, y + h - 5, 1.3, RGB(60, 60, 64));
    s.Label(x + w / 2 + 2, y + 8.5, part, 7, kChipInk, false, "DejaVu Sans Mono");
    s.Label(x + w / 2 + 2, y + 17, code, 5.5, kChipInk, false, "DejaVu Sans Mono");
    s.Frame(x - 3, y - 5, x + w + 3, y + h + 5, kSilk, 0.5);
    s.Text(x + w + 5, y + 8, ref, 7, kSilk);
}

void Plcc(Studio& s, double x, double y, double size, const char* part, const char* code,
          const char* ref) {
    // Leaves room at the corners and drops the fraction: size 58 gives 48 / 4.2, so 11 leads for
    // each side.
    const int leads = static_cast<int>((size - 10) / 4.2);
    // Centres the row on the side. With 11 leads the first middle lies at (58 - 42) / 2 = 8 from
    // the edge and the last at 50, the same distance from the other edge.
    const double start = x + (size - (leads - 1) * 4.2) / 2;
    for (int i = 0; i < leads; ++i) {
        const double p = start + i * 4.2 - 1.1;
        // The same spacing measured from y, for the leads on the left and right sides.
        const double q = y + (size - (leads - 1) * 4.2) / 2 + i * 4.2 - 1.1;
        s.Box(p, y - 2.5, p + 2.2, y + 1, kTin);
        s.Box(p, y + size - 1, p + 2.2, y + size + 2.5, kTin);
        s.Box(x - 2.5, q, x + 1, q + 2.2, kTin);
        s.Box(x + size - 1, q, x + size + 2.5, q + 2.2, kTin);
    }
    ChipBodyAt(s, x, y, x + size, y + size);
    s.Blend(x + 4, y + 4, x + size - 4, y + size - 4, RGB(255, 255, 255), 0.04);
    s.Disc(x + size / 2, y + 7, 2, RGB(18, 18, 20));
    s.Label(x + size / 2, y + size / 2 - 5, part, 7.5, kChipInk, false, "DejaVu Sans Mono");
    s.Label(x + size / 2, y + size / 2 + 5, code, 5.5, kChipInk, false, "DejaVu Sans Mono");
    s.Frame(x - 5, y - 5, x + size + 5, y + size + 5, kSilk, 0.5);
    s.Text(x - 5, y + size + 6, ref, 7, kSilk);
}

void Qfp(Studio& s, double x, double y, double size) {
    const int leads = 40;
    // The row takes the size less 8. At 84 the pitch is 76 / 40 = 1.9 and a lead is 1.045 wide,
    // about two pixels of the big bitmap; a much smaller package would lose the gaps between its
    // leads.
    const double pitch = (size - 8) / leads;
    for (int i = 0; i < leads; ++i) {
        const double p = x + 4 + i * pitch;
        s.Box(p, y - 5, p + pitch * 0.55, y, kTin);
        s.Box(p, y + size, p + pitch * 0.55, y + size + 5, kTin);
        s.Box(x - 5, p, x, p + pitch * 0.55, kTin);
        s.Box(x + size, p, x + size + 5, p + pitch * 0.55, kTin);
    }
    ChipBodyAt(s, x, y, x + size, y + size);
    s.Disc(x + 7, y + 7, 2.4, RGB(20, 20, 22));
    s.Label(x + size / 2, y + size / 2 - 12, "TRN9054", 9, kChipInk, true, "DejaVu Sans Mono");
    s.Label(x + size / 2, y + size / 2, "PCI BRIDGE", 6.5, kChipInk, false, "DejaVu Sans Mono");
    s.Label(x + size / 2, y + size / 2 + 10, "AB0417.2 E", 5.5, kChipInk, false,
            "DejaVu Sans Mono");
    s.Frame(x - 8, y - 8, x + size + 8, y + size + 8, kSilk, 0.5);
    s.Text(x - 8, y + size + 9, "U1", 7, kSilk);
}

void Header50(Studio& s) {
    // Fixed in place, because Traces starts its lines at these pins and the example cards give
    // circles for this spot.
    const double x = 74, y = 34, w = 226, h = 27;
    s.Shadow(x + 2, y + 2, x + w + 2, y + h + 2, 5, 0.55);
    s.VGradient(x, y, x + w, y + h, RGB(44, 44, 48), RGB(24, 24, 26));
    s.Noise(x, y, x + w, y + h, 2);
    s.Box(x + 4, y + 4, x + w - 4, y + h - 4, RGB(16, 16, 18));
    s.Box(x + w / 2 - 9, y + h - 4, x + w / 2 + 9, y + h, RGB(16, 16, 18)); // key
    // 25 columns of two pins make 50. The last column lies at 86 + 24 * 8.4 = 287.6, still inside
    // the dark recess that ends at 296.
    for (int i = 0; i < 25; ++i) {
        const double px = x + 12 + i * 8.4;
        for (const double py : {y + 9.0, y + 17.0}) {
            s.Box(px - 1.7, py - 1.7, px + 1.7, py + 1.7, kGold);
            s.Blend(px - 1.7, py - 1.7, px + 0.2, py + 0.2, RGB(255, 245, 190), 0.5);
        }
    }
    s.Blend(x, y, x + w, y + 1, RGB(255, 255, 255), 0.2);
    s.Text(x + w + 6, y + 8, "J2", 7, kSilk);
    s.Text(x - 10, y + 6, "1", 6, kSilk);
}

// Built from the outside in: blue sleeve, metal top, then a lighter spot moved a quarter of the
// radius toward the light. Everything but the shadow, line widths and label scales with r, so one
// function serves both the 11 and the 8 sizes.
void ElectrolyticCap(Studio& s, double cx, double cy, double r, const char* ref) {
    s.Shadow(cx - r + 2, cy - r + 2, cx + r + 2, cy + r + 2, 4, 0.6);
    s.Disc(cx, cy, r, RGB(28, 40, 92));
    s.Disc(cx, cy, r - 1.6, RGB(176, 180, 186));
    s.Disc(cx - r * 0.25, cy - r * 0.25, r * 0.45, RGB(214, 218, 222));
    s.Path({{cx - r * 0.5, cy}, {cx + r * 0.5, cy}}, 0.6, RGB(120, 122, 128));
    s.Path({{cx, cy - r * 0.5}, {cx, cy + r * 0.5}}, 0.6, RGB(120, 122, 128));
    s.Ring(cx, cy, r + 2, 0.5, kSilk);
    s.Label(cx, cy + r + 7, ref, 6, kSilk);
}

// A small surface-mount part lying across (horizontal) or along (vertical) the board.
void Smd(Studio& s, double x, double y, bool horizontal, TColor body, bool marked) {
    const double w = horizontal ? 7 : 3.6, h = horizontal ? 3.6 : 7;
    s.Shadow(x + 0.6, y + 0.8, x + w + 0.6, y + h + 0.8, 1.5, 0.4);
    // The whole part is painted as metal first, and the body then leaves 1.6 free at either end as
    // terminals. Of a length of 7 the body takes 3.8.
    s.Box(x, y, x + w, y + h, kTin);
    if (horizontal)
        s.Box(x + 1.6, y, x + w - 1.6, y + h, body);
    else
        s.Box(x, y + 1.6, x + w, y + h - 1.6, body);
    // The printed mark exists for level parts only; marked has no effect on an upright one.
    if (marked && horizontal) s.Blend(x + 2.4, y + 1.2, x + w - 2.4, y + h - 1.2, kSilk, 0.5);
}

void ResistorNetwork(Studio& s, double x, double y, const char* ref) {
    s.Shadow(x + 1, y + 1.5, x + 46, y + 8.5, 3, 0.5);
    s.VGradient(x, y, x + 45, y + 7, RGB(226, 196, 86), RGB(184, 150, 50));
    s.Label(x + 22.5, y + 3.5, "A103J", 5, RGB(40, 30, 10), false, "DejaVu Sans Mono");
    s.Disc(x + 2.5, y + 3.5, 1.2, RGB(60, 40, 10));
    // The name stands above the part, so a network needs 8 free pixels over y.
    s.Text(x, y - 8, ref, 6, kSilk);
}

void Crystal(Studio& s, double x, double y) {
    s.Shadow(x + 1.5, y + 2, x + 31.5, y + 14, 3, 0.5);
    s.HGradient(x, y, x + 30, y + 12, RGB(170, 174, 180), RGB(236, 238, 240), RGB(150, 154, 160));
    s.Label(x + 15, y + 6, "33.000", 5.5, RGB(50, 52, 56), true, "DejaVu Sans Mono");
    s.Text(x, y + 14, "Y1", 6, kSilk);
}

// A regulator in a power package: body, wide tab, three legs.
void Regulator(Studio& s, double x, double y) {
    s.Shadow(x + 1, y + 1.5, x + 27, y + 27, 3, 0.5);
    // Tab and legs come before the body, which overlaps them by 1 and so hides where they end.
    s.Box(x + 4, y, x + 22, y + 6, kTin);
    for (int i = 0; i < 3; ++i)
        s.Box(x + 4.5 + i * 7, y + 20, x + 7.5 + i * 7, y + 27, kTin);
    s.VGradient(x, y + 5, x + 26, y + 21, RGB(46, 46, 50), kChipBody);
    s.Label(x + 13, y + 13, "1117", 5.5, kChipInk, false, "DejaVu Sans Mono");
    s.Text(x + 28, y + 8, "VR1", 6, kSilk);
}

void Led(Studio& s, double x, double y, const char* ref) {
    s.Shadow(x + 0.6, y + 0.8, x + 8.6, y + 5.8, 1.5, 0.4);
    s.Box(x, y, x + 8, y + 5, kTin);
    // Covers the middle of the metal and leaves 2 at each end as terminals; the green stands for a
    // lit lamp and the pale spot for its glint.
    s.Box(x + 2, y, x + 6, y + 5, RGB(120, 220, 130));
    s.Blend(x + 2.5, y + 0.8, x + 4.5, y + 2.2, RGB(255, 255, 255), 0.6);
    s.Text(x - 2, y + 7, ref, 5.5, kSilk, false);
}

void TestPoint(Studio& s, double x, double y) {
    s.Disc(x, y, 3.2, RGB(200, 186, 120));
    s.Disc(x - 0.8, y - 0.8, 1.2, RGB(240, 230, 180));
    s.Ring(x, y, 4.6, 0.4, kSilk);
}

void Sticker(Studio& s, double x, double y) {
    s.Shadow(x + 1, y + 1.5, x + 71, y + 23.5, 2, 0.4);
    s.Box(x, y, x + 70, y + 22, RGB(242, 242, 236));
    double bx = x + 5;
    // Bars for even i, blanks for odd i, with 0.6 more after both. The width comes from i alone:
    // 1.4 for multiples of 5, otherwise 1.0 for multiples of 3, otherwise 0.5. The pattern is thus
    // the same in each picture and takes nothing from the random generator.
    for (int i = 0; bx < x + 65; ++i) {
        const double w = (i * 7 % 5 == 0) ? 1.4 : ((i % 3 == 0) ? 1.0 : 0.5);
        if (i % 2 == 0) s.Box(bx, y + 3, bx + w, y + 13, RGB(24, 24, 24));
        bx += w + 0.6;
    }
    s.Label(x + 35, y + 17.5, "S/N 8812-04137", 4.8, RGB(30, 30, 30), false, "DejaVu Sans Mono");
}

// Two three-pin jumpers, "IEN1" over "IEN0", with "EN" marks at their left ends and "DIS" at
// their right ends; both caps sit in the DIS position, as the cards leave the factory.
void InterruptJumpers(Studio& s) {
    // The block's place in the photograph: (533, 63), 46 x 41.
    for (const double y : {65.6, 101.4}) {
        s.Label(543, y, "EN", 5, kSilk, true, "DejaVu Sans");
        s.Label(568, y, "DIS", 5, kSilk, true, "DejaVu Sans");
    }
    // The frame runs from 535.5 to 576.5 and from 68.5 to 98.5, inside the rectangle that ends at
    // (579, 104). The names to its left start at 509 and lie outside the circle's place.
    s.Frame(535.5, 68.5, 576.5, 98.5, kSilk, 0.5);
    s.Text(509, 70.5, "IEN1", 7, kSilk);
    s.Text(509, 86.5, "IEN0", 7, kSilk);
    const double pitch = 11;
    // Middle of the leftmost pin; the others follow at 556 and 567.
    const double left = 545;
    // The rows are 15.5 apart and a cap is 13 high, which leaves 2.5 between the two caps.
    for (const double cy : {76.0, 91.5}) {
        // Black moulded base with the three posts.
        s.Shadow(539.5, cy - 4.5, 573.5, cy + 6.5, 3, 0.6);
        s.VGradient(539, cy - 5.5, 573, cy + 5.5, RGB(50, 50, 54), RGB(20, 20, 22));
        s.Blend(539, cy - 5.5, 573, cy - 4.9, RGB(255, 255, 255), 0.2);
        for (int i = 0; i < 3; ++i) {
            const double px = left + i * pitch;
            s.Box(px - 2.2, cy - 2.2, px + 2.2, cy + 2.2, kGold);
            s.Blend(px - 2.2, cy - 2.2, px + 0.4, cy + 0.2, RGB(255, 246, 196), 0.55);
            s.Blend(px + 0.8, cy - 2.2, px + 2.2, cy + 2.2, RGB(90, 60, 10), 0.35);
        }
        // The cap bridges the middle pin and the pin at the DIS end.
        const double cx1 = left + pitch - 5.2, cx2 = left + 2 * pitch + 5.2;
        // The cap runs from 550.8 to 572.2. It is painted after the pins and hides two of them, so
        // the pin at the EN end is the one that stays visible.
        s.Shadow(cx1 + 1.5, cy - 5.5, cx2 + 1.5, cy + 7.5, 3.5, 0.65);
        s.VGradient(cx1, cy - 6.5, cx2, cy + 6.5, RGB(204, 44, 38), RGB(120, 14, 14));
        s.Blend(cx1, cy - 6.5, cx2, cy - 5.5, RGB(255, 200, 190), 0.35);
        s.Blend(cx1, cy + 5.5, cx2, cy + 6.5, RGB(0, 0, 0), 0.35);
        // The darker recess on top, with a shaded upper edge that makes it look sunk into the cap.
        s.Box(cx1 + 3, cy - 2, cx2 - 3, cy + 2, RGB(96, 10, 10));
        s.Blend(cx1 + 3, cy - 2, cx2 - 3, cy - 1.2, RGB(40, 0, 0), 0.5);
    }
    s.Text(509, 56, "JP3", 6, kSilk);
}

void Silkscreen(Studio& s) {
    s.Text(70, 338, "TARN-8812 DIGITAL I/O", 11, kSilk);
    s.Text(70, 354, "32 CH  TTL  PCI", 7, kSilk, false);
    s.Text(470, 326, "REV C", 8, kSilk);
    s.Text(540, 358, "94V-0", 6, kSilk, false);
    // A white shape with a disc in the colour of the board on it leaves a ring, like a printed
    // mark.
    s.Rounded(536, 340, 548, 352, 12, kSilk);
    s.Disc(542, 346, 4.6, kMask);
    // Pin-1 marks and a polarity plus.
    s.Text(246, 190, "1", 6, kSilk);
    s.Text(372, 70, "+5V", 6, kSilk, false);
    s.Text(372, 300, "GND", 6, kSilk, false);
}

// Places the parts of the default card. Traces is drawn separately with fixed numbers, so moving a
// chip here leaves its lines behind: the two chips at x = 404 stand where the lines from the
// bridge end, and the frame of the bridge ends at y = 288 like its traces. Parts drawn later cover
// earlier ones where they meet.
void Populate(Studio& s) {
    Header50(s);
    Dip(s, 76, 100, 10, "74HCT245", "N 0413", "U4");
    Dip(s, 76, 150, 10, "74HCT245", "N 0413", "U5");
    Dip(s, 76, 200, 10, "74HCT245", "N 0409", "U6");
    Dip(s, 76, 250, 10, "74HCT245", "N 0409", "U7");
    Plcc(s, 404, 142, 58, "TRN8255", "9952  4K", "U2");
    Plcc(s, 404, 226, 58, "TRN8255", "9952  4K", "U3");
    Qfp(s, 250, 196, 84);
    Crystal(s, 262, 142);
    Dip(s, 196, 76, 4, "93C46", "0402", "U8");
    ResistorNetwork(s, 200, 112, "RN1");
    ResistorNetwork(s, 200, 128, "RN2");
    ElectrolyticCap(s, 500, 300, 11, "C12");
    ElectrolyticCap(s, 540, 300, 11, "C13");
    ElectrolyticCap(s, 372, 336, 8, "C9");
    for (int i = 0; i < 6; ++i)
        Smd(s, 352 + i * 9, 196, false, RGB(150, 110, 70), false);
    for (int i = 0; i < 6; ++i)
        Smd(s, 238 + i * 10, 296, true, RGB(28, 28, 30), true);
    for (int i = 0; i < 4; ++i)
        Smd(s, 480 + i * 10, 150, false, RGB(150, 110, 70), false);
    for (int i = 0; i < 4; ++i)
        Smd(s, 480 + i * 10, 236, false, RGB(150, 110, 70), false);
    for (int i = 0; i < 5; ++i)
        Smd(s, 176, 160 + i * 14, true, RGB(28, 28, 30), true);
    for (int i = 0; i < 3; ++i)
        Smd(s, 470 + i * 10, 96, false, RGB(28, 28, 30), false);
    Smd(s, 130, 316, true, RGB(200, 160, 40), false);
    Smd(s, 146, 316, true, RGB(200, 160, 40), false);
    for (int i = 0; i < 4; ++i)
        Smd(s, 62, 106 + i * 50, false, RGB(150, 110, 70), false);
    Regulator(s, 512, 196);
    Led(s, 560, 206, "PWR");
    for (const Point& p : {Point{458, 330}, Point{300, 356}, Point{110, 300}})
        TestPoint(s, p.X, p.Y);
    Sticker(s, 470, 40);
    // The program's circle depends on where this block lies; it has fixed coordinates and takes no
    // position.
    InterruptJumpers(s);
    Silkscreen(s);
}

// ---------------------------------------------------------------------------------------------
// The example card: an analogue input card with two converters, a range jumper block with
// three jumpers in different orientations, a calibration trimmer and a power LED.

// A three-pin jumper with its cap on the pins at the "first" or the other end, or without a cap
// (nullopt); vertical ones run downwards from (x, y).
void Jumper(Studio& s, double x, double y, bool vertical, std::optional<bool> capFirst,
            const char* ref) {
    const double pitch = 11, w = 34, h = 11;
    // Swaps length and height for an upright jumper, so that the code below can work with two
    // corners in either case.
    const double x2 = vertical ? x + h : x + w, y2 = vertical ? y + w : y + h;
    s.Shadow(x + 0.5, y + 1, x2 + 0.5, y2 + 1, 3, 0.6);
    s.VGradient(x, y, x2, y2, RGB(50, 50, 54), RGB(20, 20, 22));
    for (int i = 0; i < 3; ++i) {
        // Pins lie at 6, 17 and 28 along the 34 of the base and in the middle across it.
        const double px = vertical ? x + h / 2 : x + 6 + i * pitch;
        const double py = vertical ? y + 6 + i * pitch : y + h / 2;
        s.Box(px - 2.2, py - 2.2, px + 2.2, py + 2.2, kGold);
        s.Blend(px - 2.2, py - 2.2, px + 0.4, py + 0.2, RGB(255, 246, 196), 0.55);
    }
    // This asks whether there is a cap at all, not where it sits: a capFirst that holds false
    // still draws one. Its place is read with the star below.
    if (capFirst) {
        // Start and end of the cap along the base. 1 to 22 covers the pins at 6 and 17, 12 to 33
        // those at 17 and 28; the middle pin is covered both times.
        const double a = *capFirst ? 1 : 12, b = *capFirst ? 22 : 33;
        const double cx1 = vertical ? x - 1 : x + a, cx2 = vertical ? x2 + 1 : x + b;
        const double cy1 = vertical ? y + a : y - 1, cy2 = vertical ? y + b : y2 + 1;
        s.Shadow(cx1 + 1.5, cy1 + 1, cx2 + 1.5, cy2 + 2, 3.5, 0.65);
        s.VGradient(cx1, cy1, cx2, cy2, RGB(40, 90, 200), RGB(14, 40, 120));
        s.Blend(cx1, cy1, cx2, cy1 + 1, RGB(200, 220, 255), 0.35);
    }
    // The name goes below an upright jumper and above a level one, so level ones need 11 free
    // pixels over them.
    s.Text(vertical ? x - 1 : x, vertical ? y2 + 3 : y - 11, ref, 6, kSilk);
}

// Placed by its centre, unlike most parts here, which makes it easy to match with a circle: the
// example calls it at (251, 261), the middle of (226, 236, 50 x 50).
void Trimmer(Studio& s, double cx, double cy) {
    s.Shadow(cx - 9, cy - 8, cx + 11, cy + 12, 3, 0.6);
    s.Box(cx - 9, cy - 9, cx + 9, cy + 9, RGB(40, 70, 160));
    s.Disc(cx, cy, 6.5, RGB(236, 232, 220));
    s.Box(cx - 5, cy - 1, cx + 5, cy + 1, RGB(90, 90, 96));
    s.Text(cx - 9, cy + 11, "VR2  CAL", 6, kSilk);
}

void PopulateExample(Studio& s) {
    // The circles noted beside the parts have to be changed in the example description when a part
    // moves. For the chip at (330, 110) with size 58 the middle is (359, 139), which is also 334 +
    // 25 and 114 + 25.
    Header50(s);                                        // circle (160, 20, 56 x 56)
    Plcc(s, 330, 110, 58, "TRN7606", "0512  8Q", "U2"); // circle (334, 114, 50 x 50)
    Plcc(s, 330, 200, 58, "TRN7606", "0512  8Q", "U3"); // circle (334, 204, 50 x 50)
    Dip(s, 76, 110, 8, "OPA4277", "PA 0503", "U4");
    Dip(s, 76, 170, 8, "OPA4277", "PA 0503", "U5");
    Dip(s, 196, 120, 4, "REF02", "0411", "U6");
    Crystal(s, 196, 180);
    Regulator(s, 512, 240);
    ElectrolyticCap(s, 470, 310, 11, "C21");
    ElectrolyticCap(s, 510, 310, 11, "C22");
    for (int i = 0; i < 6; ++i)
        Smd(s, 160 + i * 10, 296, true, RGB(28, 28, 30), true);
    for (int i = 0; i < 5; ++i)
        Smd(s, 420, 120 + i * 14, true, RGB(150, 110, 70), false);
    // The range jumpers: JP1 across, JP2 and JP3 along the board (circle 462, 44, 120 x 90).
    Jumper(s, 472, 82, false, false, "JP1");
    // JP2 takes 532 to 543 and JP3 556 to 567, both from y = 64 to 98. With JP1 to their left the
    // group stays inside the circle's area, 462 to 582 by 44 to 134.
    Jumper(s, 532, 64, true, true, "JP2");
    Jumper(s, 556, 64, true, false, "JP3");
    s.Text(472, 56, "RANGE", 6, kSilk);
    Trimmer(s, 251, 261);    // circle (226, 236, 50 x 50)
    Led(s, 560, 196, "PWR"); // circle (540, 186, 40 x 40)
    Sticker(s, 470, 350);
    s.Text(60, 330, "TARN-8816  ANALOG INPUT", 8, kSilk);
}

// ---------------------------------------------------------------------------------------------
// The second example card: a relay output card with a screw-terminal strip, eight relays and a
// block of three option jumpers, JP1 and JP2 with their caps on the right, JP3 open.

void TerminalStrip(Studio& s, double x, double y, int screws, const char* ref) {
    // The number of screws sets the width: 16 give 240, so the strip on the relay card runs from
    // 76 to 316, inside its circle from 70 to 322.
    const double pitch = 15, w = screws * pitch, h = 26;
    s.Shadow(x + 2, y + 2, x + w + 2, y + h + 3, 5, 0.55);
    s.VGradient(x, y, x + w, y + h, RGB(46, 156, 86), RGB(22, 104, 54));
    s.Noise(x, y, x + w, y + h, 2);
    for (int i = 0; i < screws; ++i) {
        const double cx = x + pitch / 2 + i * pitch;
        s.Disc(cx, y + 13, 5, RGB(196, 198, 204));
        s.Disc(cx - 1, y + 12, 2, RGB(236, 238, 240));
        s.Box(cx - 4, y + 12.4, cx + 4, y + 13.6, RGB(78, 80, 86));
        // Dividing lines stand between neighbouring screws, so the first screw has none on its
        // left.
        if (i > 0) s.Blend(cx - pitch / 2, y, cx - pitch / 2 + 0.6, y + h, RGB(0, 0, 0), 0.35);
    }
    s.Blend(x, y, x + w, y + 1, RGB(255, 255, 255), 0.25);
    s.Text(x + w + 6, y + 8, ref, 7, kSilk);
}

void Relay(Studio& s, double x, double y, const char* ref) {
    // With 48 x 64 the grid in PopulateRelay, 58 by 90, leaves 10 between columns and 26 between
    // rows, enough for the name printed under each relay.
    const double w = 48, h = 64;
    s.Shadow(x + 2, y + 3, x + w + 2, y + h + 3, 5, 0.6);
    s.VGradient(x, y, x + w, y + h, RGB(42, 56, 104), RGB(22, 30, 64));
    s.Noise(x, y, x + w, y + h, 2);
    s.Blend(x, y, x + w, y + 1, RGB(255, 255, 255), 0.2);
    s.Label(x + w / 2, y + 20, "G5LE-1", 7, kChipInk, true, "DejaVu Sans Mono");
    s.Label(x + w / 2, y + 32, "5VDC", 6, kChipInk, false, "DejaVu Sans Mono");
    s.Label(x + w / 2, y + 44, "10A 250VAC", 5, kChipInk, false, "DejaVu Sans Mono");
    s.Frame(x - 2, y - 2, x + w + 2, y + h + 2, kSilk, 0.5);
    s.Text(x + 2, y + h + 4, ref, 6, kSilk);
}

void PopulateRelay(Studio& s) {
    TerminalStrip(s, 76, 30, 16, "J2"); // circle (70, 24, 252 x 40)
    const char* refs[] = {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8"};
    // i % 4 gives the column and i / 4 the row: K6 has i = 5 and lies at (138, 190).
    for (int i = 0; i < 8; ++i) // circle (72, 92, 240 x 176)
        Relay(s, 80 + (i % 4) * 58, 100 + (i / 4) * 90, refs[i]);
    Dip(s, 84, 300, 9, "ULN2803A", "0419", "U2");
    Dip(s, 196, 300, 9, "ULN2803A", "0419", "U3");
    Plcc(s, 360, 110, 58, "TRN4430", "0421  2R", "U1");
    // The option jumpers (circle 466, 52, 104 x 100).
    Jumper(s, 486, 76, false, false, "JP1 WDOG");
    Jumper(s, 486, 104, false, false, "JP2 PWR-ON");
    // nullopt leaves out the cap, so all three pins show. The jumpers are 28 apart because each
    // has its name above it.
    Jumper(s, 486, 132, false, std::nullopt, "JP3 IRQ");
    Regulator(s, 512, 240);
    ElectrolyticCap(s, 470, 310, 11, "C5");
    Led(s, 560, 286, "PWR");
    Sticker(s, 470, 340);
    s.Text(360, 196, "TARN-4430", 8, kSilk);
    s.Text(360, 208, "RELAY OUTPUT", 6, kSilk, false);
}

} // namespace

int main(int argc, char** argv) {
    const String mode = argc > 1 ? argv[1] : "";
    const bool example = mode == "--example", relay = mode == "--relay";
    // Both options need a file name after them, so that an example card cannot replace the default
    // picture by accident. This is checked before the platform starts, so nothing has to be shut
    // down on the way out.
    if ((example || relay) && argc < 3) {
        std::fprintf(stderr, "make_photo: %s needs an output file\n", mode.c_str());
        return 2;
    }
    // After an option the output is the second argument. Otherwise the first argument, whatever it
    // is, names the output, and without arguments the default path is used, relative to the
    // current directory.
    const String output = example || relay ? argv[2] : argc > 1 ? argv[1] : "resources/board.jpg";
    // Has to come before InitPlatform, because Qt picks its platform when it starts. The final 1
    // replaces a value already set, so the tool needs no display even on a desktop.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Hands on just the program name, which keeps the tool's own options away from Qt.
    int qtArgc = 1;
    InitPlatform(qtArgc, argv);
    int result = 0;
    try {
        // The drawing and the photograph live inside this block, so their bitmaps are gone before
        // ShutdownPlatform runs, also after an exception.
        Studio s;
        // The layers go from back to front, since each paints over what is there: backdrop, board,
        // copper, contacts, bracket, then the parts of the chosen card.
        Backdrop(s);
        Laminate(s);
        Traces(s);
        EdgeConnector(s);
        Bracket(s);
        if (example)
            PopulateExample(s);
        else if (relay)
            PopulateRelay(s);
        else
            Populate(s);
        // Grain over the whole scene ties the shapes together. Develop averages four independent
        // values, which halves the deviation from 2.2 to about 1.1 in the photograph. Light
        // follows and so brightens or dims the grain along with the rest.
        s.Noise(0, 0, kPhotoWidth, kPhotoHeight, 2.2);
        s.Light();
        const std::unique_ptr<TBitmap> photo = s.Develop();
        SaveBitmapAsJPEG(*photo, output, 90, true);
        std::printf("wrote %s (%d x %d)\n", output.c_str(), photo->Width(), photo->Height());
    } catch (const Exception& e) {
        std::fprintf(stderr, "make_photo: %s\n", e.Message().c_str());
        // 1 stands for a failure while drawing or writing, 2 for a missing file name. The error
        // does not return at once, so the platform is shut down in this case too.
        result = 1;
    }
    ShutdownPlatform();
    return result;
}
