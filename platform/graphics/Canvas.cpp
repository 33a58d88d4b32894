// Shapes, lines, pixels and copies, drawn straight into the surface's memory so that the
// result is exact to the pixel and the fourth byte of copied pixels survives.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/seam/CanvasBinding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t B = 0;
    std::uint8_t G = 0;
    std::uint8_t R = 0;
};

// The colour goes through ColorToRGB first, because a system colour does not carry its red, green
// and blue in its own bytes.
Rgb ToRgb(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return {static_cast<std::uint8_t>(GetBValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
            static_cast<std::uint8_t>(GetRValue(c))};
}

void Store(std::uint8_t* p, Rgb c) {
    p[0] = c.B;
    p[1] = c.G;
    p[2] = c.R;
    // Drawn pixels become opaque, whatever the fourth byte held before.
    p[3] = 0xFF;
}

TColor ToColor(Rgb c) {
    return RGB(c.R, c.G, c.B);
}

// Takes image coordinates, with the origin already added, and leaves out X2 and Y2. Clipping
// happens here, so callers may pass blocks that lie partly or wholly outside, or are empty. They
// must have checked V.Usable() first.
void FillBlock(const TPixelView& V, int X1, int Y1, int X2, int Y2, Rgb c) {
    X1 = std::max(X1, V.Clip.Left);
    X2 = std::min(X2, V.Clip.Right);
    Y1 = std::max(Y1, V.Clip.Top);
    Y2 = std::min(Y2, V.Clip.Bottom);
    if (X1 >= X2 || Y1 >= Y2) return;
    // Without pixel memory the clipped block is handed to the surface behind the view instead.
    if (!V.Bits) {
        SurfaceFillBlock(*V.Painted, X1, Y1, X2, Y2, ToColor(c));
        return;
    }
    for (int y = Y1; y < Y2; ++y) {
        std::uint8_t* p = V.At(X1, y);
        for (int x = X1; x < X2; ++x, p += 4)
            Store(p, c);
    }
}

// Image row Y from X1 up to X2 (outside), within the clip.
void FillRun(const TPixelView& V, int Y, int X1, int X2, Rgb c) {
    FillBlock(V, X1, Y, X2, Y + 1, c);
}

// One row of a shape: the columns [L, R) of the shape's own box.
struct Run {
    int L = 0;
    int R = 0;
    bool Empty() const { return L >= R; }
};

// A W x H box with corners rounded by a CW x CH ellipse: per row, the pixels whose centres lie
// inside. CW = W and CH = H give the inscribed ellipse, CW or CH 0 the plain box.
std::vector<Run> RoundedRuns(int W, int H, int CW, int CH) {
    std::vector<Run> runs(static_cast<std::size_t>(H), Run{0, W});
    CW = std::min(std::abs(CW), W);
    CH = std::min(std::abs(CH), H);
    // The runs already span the full width, so a box without corners is finished here.
    if (CW <= 0 || CH <= 0) return runs;
    const double a = CW / 2.0;
    const double b = CH / 2.0;
    for (int j = 0; j < H; ++j) {
        // Rows are mirrored so the shape is symmetric to the pixel.
        const int k = std::min(j, H - 1 - j);
        const double dy = b - (k + 0.5);
        // Rows at or past the corner's centre line keep the full width, which gives the straight
        // sides of a rounded box.
        if (dy <= 0) continue;
        const double t = 1.0 - (dy / b) * (dy / b);
        const double half = a * std::sqrt(std::max(0.0, t));
        // The first column whose centre, L + 0.5, is inside. For a 4 x 4 ellipse, row 0 has dy 1.5
        // and half about 1.32, so L = ceil(0.18) = 1 and the run is [1, 3); row 1 gives [0, 4).
        // The 1e-9 keeps a centre exactly on the edge from being lost to rounding.
        const int L = static_cast<int>(std::ceil(a - half - 0.5 - 1e-9));
        runs[static_cast<std::size_t>(j)] = Run{L, W - L};
    }
    return runs;
}

// The shape shrunk by one pixel against every side (four-neighbour erosion), Times times.
std::vector<Run> Shrink(std::vector<Run> runs, int Times) {
    const int H = static_cast<int>(runs.size());
    for (int n = 0; n < Times; ++n) {
        // New rows start empty, so the first and last rows vanish in each round; a shape with
        // fewer than three rows disappears at once.
        std::vector<Run> next(runs.size());
        for (int j = 1; j + 1 < H; ++j) {
            const Run& up = runs[static_cast<std::size_t>(j - 1)];
            const Run& mid = runs[static_cast<std::size_t>(j)];
            const Run& down = runs[static_cast<std::size_t>(j + 1)];
            if (up.Empty() || mid.Empty() || down.Empty()) continue;
            // A pixel stays only if its left, right, upper and lower neighbours were all in the
            // shape. A plain 4 x 4 box leaves [1, 3) in rows 1 and 2.
            next[static_cast<std::size_t>(j)] =
                Run{std::max({up.L, mid.L + 1, down.L}), std::min({up.R, mid.R - 1, down.R})};
        }
        runs = std::move(next);
    }
    return runs;
}

// On and off lengths of the styled pens, in pixels.
std::vector<int> DashPattern(TPenStyle Style) {
    switch (Style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    // A single length makes Dasher wrap back to index 0 each time, so it is on at every step.
    // LineTo relies on this when it builds a Dasher for a solid pen.
    default:
        return {1};
    }
}

// Walks a pen pattern pixel by pixel.
class Dasher {
  public:
    explicit Dasher(TPenStyle Style) : FPattern(DashPattern(Style)) {}
    bool Next() {
        // Even places in the pattern are on, odd ones off. The state is read before stepping, so
        // psDot yields three pixels on, then three off. The dashed patterns have an even number of
        // entries, so each wraps round to an on length.
        const bool on = FIndex % 2 == 0;
        if (++FStep >= FPattern[FIndex]) {
            FStep = 0;
            FIndex = (FIndex + 1) % FPattern.size();
        }
        return on;
    }

  private:
    std::vector<int> FPattern;
    std::size_t FIndex = 0;
    int FStep = 0;
};

// Accepts corners in any order and swaps them into place. False means the box has no width or no
// height, and the callers then draw nothing.
bool Normalize(int& X1, int& Y1, int& X2, int& Y2) {
    if (X2 < X1) std::swap(X1, X2);
    if (Y2 < Y1) std::swap(Y1, Y2);
    return X2 > X1 && Y2 > Y1;
}

// Shapes keep their outline inside the bounding rectangle: the pen's width grows inwards.
void DrawShape(TCanvas& C, int X1, int Y1, int X2, int Y2, int CW, int CH) {
    if (!Normalize(X1, Y1, X2, Y2) || !C.GetSurface()) return;
    const TPixelView V = SurfacePixels(*C.GetSurface());
    if (!V.Usable()) return;
    const bool plainPen = C.Pen()->Style() == psClear || C.Pen()->Style() == psSolid;
    if (!V.Bits && plainPen && SurfaceScale(*C.GetSurface()) != 1.0) {
        // Pixel runs would show as blocks of device pixels.
        SurfaceSmoothShape(*C.GetSurface(), X1, Y1, X2, Y2, CW, CH, *C.Pen(), *C.Brush());
        return;
    }
    const int W = X2 - X1;
    const int H = Y2 - Y1;
    // Runs count from the shape's own corner; ox and oy carry them into image coordinates, which
    // FillRun expects.
    const int ox = X1 + V.Origin.X;
    const int oy = Y1 + V.Origin.Y;
    const std::vector<Run> runs = RoundedRuns(W, H, CW, CH);
    const bool fill = C.Brush()->Style() == bsSolid;
    const Rgb brush = ToRgb(C.Brush()->Color());
    const Rgb pen = ToRgb(C.Pen()->Color());
    const TPenStyle style = C.Pen()->Style();

    if (style == psClear || style == psSolid) {
        // A clear pen shrinks by 0, so the inner runs equal the outer ones and both pen strips
        // below are empty. A solid pen is at least one pixel wide.
        const int width = style == psClear ? 0 : std::max(1, C.Pen()->Width());
        const std::vector<Run> inner = Shrink(runs, width);
        for (int j = 0; j < H; ++j) {
            const Run& o = runs[static_cast<std::size_t>(j)];
            const Run& i = inner[static_cast<std::size_t>(j)];
            if (o.Empty()) continue;
            // Nothing of this row survived the shrinking, so it is all outline. In a 4 x 4 box
            // with a pen of width 1, row 0 is pen throughout, while row 1 is pen, two brush
            // pixels, pen.
            if (i.Empty()) {
                FillRun(V, oy + j, ox + o.L, ox + o.R, pen);
                continue;
            }
            // With a clear brush the inside keeps what was there before.
            if (fill) FillRun(V, oy + j, ox + i.L, ox + i.R, brush);
            FillRun(V, oy + j, ox + o.L, ox + i.L, pen);
            FillRun(V, oy + j, ox + i.R, ox + o.R, pen);
        }
        return;
    }

    // Styled pens: the gaps between dashes show the brush, as the whole shape is filled first.
    if (fill)
        for (int j = 0; j < H; ++j)
            FillRun(V, oy + j, ox + runs[static_cast<std::size_t>(j)].L,
                    ox + runs[static_cast<std::size_t>(j)].R, brush);
    // Styled outlines are one pixel wide, whatever the pen's Width says.
    const std::vector<Run> inner = Shrink(runs, 1);
    struct RingPixel {
        double Angle;
        int X;
        int Y;
    };
    std::vector<RingPixel> ring;
    for (int j = 0; j < H; ++j) {
        const Run& o = runs[static_cast<std::size_t>(j)];
        const Run& i = inner[static_cast<std::size_t>(j)];
        for (int x = o.L; x < o.R; ++x) {
            if (!i.Empty() && x >= i.L && x < i.R) continue;
            // Angle on the shape scaled to a circle, so pixels follow the outline in order.
            const double ax = (x + 0.5 - W / 2.0) / W;
            const double ay = (j + 0.5 - H / 2.0) / H;
            ring.push_back({std::atan2(ay, ax), x, j});
        }
    }
    // Since y grows downwards, rising angles lead from the middle of the left side over the top,
    // the right side and the bottom. The dash pattern therefore starts at the left and runs
    // clockwise.
    std::sort(ring.begin(), ring.end(),
              [](const RingPixel& a, const RingPixel& b) { return a.Angle < b.Angle; });
    Dasher dash(style);
    for (const RingPixel& p : ring)
        if (dash.Next()) FillRun(V, oy + p.Y, ox + p.X, ox + p.X + 1, pen);
}

// The source row or column whose centre is nearest to that of destination index N.
int Nearest(int N, int SrcSize, int DestSize) {
    // Centres are compared in doubled units to stay in integers. Shrinking 4 to 2 picks 1 and 3;
    // enlarging 2 to 4 picks 0, 0, 1, 1. For N from 0 to DestSize - 1 the result stays below
    // SrcSize.
    return static_cast<int>((2LL * N + 1) * SrcSize / (2LL * DestSize));
}

} // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(SurfacePtr S) {
    FSurface = std::move(S);
}

// Stricter than a null check: the surface must also be drawable at the moment.
bool TCanvas::HasSurface() const {
    return FSurface && SurfaceDrawable(*FSurface);
}

double TCanvas::DeviceScale() const {
    return FSurface ? SurfaceScale(*FSurface) : 1.0;
}

// Lends the canvas a surface for the length of Paint. Afterwards the canvas has none, even if it
// had another one before the call, so calls for the same canvas must not be nested.
void PaintOnSurface(TCanvas& Canvas, TCanvas::SurfacePtr S, const TFont& Font,
                    const std::function<void()>& Paint) {
    Canvas.SetSurface(std::move(S));
    Canvas.Font()->Assign(Font);
    try {
        Paint();
    } catch (...) {
        // Detached here too, or the canvas would hold on to the surface after a failed paint.
        Canvas.SetSurface(nullptr);
        throw;
    }
    Canvas.SetSurface(nullptr);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    DrawShape(*this, X1, Y1, X2, Y2, 0, 0);
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int CornerW, int CornerH) {
    DrawShape(*this, X1, Y1, X2, Y2, CornerW, CornerH);
}

// Corners as large as the box turn the rounded box into the inscribed ellipse. The absolute values
// are needed because the corner points may come in either order.
void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    DrawShape(*this, X1, Y1, X2, Y2, std::abs(X2 - X1), std::abs(Y2 - Y1));
}

// Fills with the brush alone and draws no outline.
void TCanvas::FillRect(const TRect& R) {
    if (!FSurface || FBrush->Style() != bsSolid) return;
    int x1 = R.Left, y1 = R.Top, x2 = R.Right, y2 = R.Bottom;
    if (!Normalize(x1, y1, x2, y2)) return;
    const TPixelView V = SurfacePixels(*FSurface);
    if (!V.Usable()) return;
    FillBlock(V, x1 + V.Origin.X, y1 + V.Origin.Y, x2 + V.Origin.X, y2 + V.Origin.Y,
              ToRgb(FBrush->Color()));
}

void TCanvas::MoveTo(int X, int Y) {
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y) {
    const TPoint from = FPenPos;
    // The position moves before any early return, so the next LineTo starts in the right place
    // even when nothing is drawn here.
    FPenPos = {X, Y};
    if (!FSurface || FPen->Style() == psClear) return;
    const TPixelView V = SurfacePixels(*FSurface);
    if (!V.Usable()) return;
    const Rgb pen = ToRgb(FPen->Color());
    const bool styled = FPen->Style() != psSolid;
    const int width = styled ? 1 : std::max(1, FPen->Width());
    // Pixels of the width that lie left of and above the line: 1 for a width of 3, and also 1 for
    // a width of 4, where the spare pixel falls right and below.
    const int before = (width - 1) / 2;
    // True when exactly one coordinate is equal. If both are, the line has no length, the walk
    // below ends at once and nothing is drawn.
    if (!styled && (from.X == X) != (from.Y == Y)) {
        // A straight line across or down is one block, whatever the surface.
        const int x1 = from.X == X ? X : std::min(from.X, X + 1);
        // The end point is left out in both directions: from 2 to 5 covers columns 2 to 4, from 5
        // to 2 covers columns 3 to 5.
        const int x2 = from.X == X ? X + 1 : std::max(from.X + 1, X);
        const int y1 = from.Y == Y ? Y : std::min(from.Y, Y + 1);
        const int y2 = from.Y == Y ? Y + 1 : std::max(from.Y + 1, Y);
        // Covers the same pixels as a width x width square set at each point: columns 2 to 4 with
        // a width of 3 fill columns 1 to 5.
        FillBlock(V, x1 + V.Origin.X - before, y1 + V.Origin.Y - before,
                  x2 + V.Origin.X - before + width - 1, y2 + V.Origin.Y - before + width - 1, pen);
        return;
    }
    Dasher dash(FPen->Style());
    // Bresenham's walk; the end point itself is left out.
    int x = from.X, y = from.Y;
    const int dx = std::abs(X - x), dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1, sy = y < Y ? 1 : -1;
    int err = dx + dy;
    while (x != X || y != Y) {
        // The pattern advances once per step of the walk, so a slanted dash has as many pixels as
        // a level one, not the same length.
        if (!styled || dash.Next()) {
            const int ix = x + V.Origin.X - before;
            const int iy = y + V.Origin.Y - before;
            FillBlock(V, ix, iy, ix + width, iy + width, pen);
        }
        // Both tests must use the error from before this step; when both hold, the step is
        // diagonal. From (0, 0) to (3, 1) the walk draws (0, 0), (1, 0) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Gives -1 when there is no surface or, for pixels in memory, when the point lies outside the
// clip.
TColor TCanvas::Pixel(int X, int Y) const {
    if (!FSurface) return -1;
    const TConstPixelView V = SurfacePixelsForReading(*FSurface);
    if (!V.Bits) return SurfaceReadPixel(*FSurface, X, Y);
    const TPoint p{X + V.Origin.X, Y + V.Origin.Y};
    if (!V.Clip.Contains(p)) return -1;
    const std::uint8_t* q = V.At(p.X, p.Y);
    return RGB(q[2], q[1], q[0]);
}

// A point outside the clip is dropped silently by FillRun.
void TCanvas::SetPixel(int X, int Y, TColor Color) {
    if (!FSurface) return;
    const TPixelView V = SurfacePixels(*FSurface);
    if (!V.Usable()) return;
    FillRun(V, Y + V.Origin.Y, X + V.Origin.X, X + V.Origin.X + 1, ToRgb(Color));
}

void CopyPixels(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                const TRect& SrcRect, const TColor* SkipColor) {
    const int dw = DestRect.Width(), dh = DestRect.Height();
    const int sw = SrcRect.Width(), sh = SrcRect.Height();
    // Rectangles with reversed sides copy nothing; they do not mirror the image.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // The destination first: making its storage private may move the source's too.
    const TPixelView D = SurfacePixels(Dest);
    const TConstPixelView S = SurfacePixelsForReading(Src);
    if (!D.Usable()) return;
    // If either side has no pixel memory, the whole copy goes to the surface code, provided the
    // source has something to read.
    if (!D.Bits || !S.Bits) {
        if (S.Bits || S.Painted) SurfaceCopy(Dest, DestRect, Src, SrcRect, SkipColor);
        return;
    }
    const int dx0 = DestRect.Left + D.Origin.X, dy0 = DestRect.Top + D.Origin.Y;
    const int sx0 = SrcRect.Left + S.Origin.X, sy0 = SrcRect.Top + S.Origin.Y;
    const int x1 = std::max(dx0, D.Clip.Left), x2 = std::min(dx0 + dw, D.Clip.Right);
    const int y1 = std::max(dy0, D.Clip.Top), y2 = std::min(dy0 + dh, D.Clip.Bottom);
    if (x1 >= x2 || y1 >= y2) return;
    const std::uint32_t skip = SkipColor ? static_cast<std::uint32_t>(ColorToRGB(*SkipColor)) : 0;
    // Compares colour only, so the fourth byte of a source pixel plays no part.
    auto skipped = [&](const std::uint8_t* p) {
        return SkipColor && static_cast<std::uint32_t>(RGB(p[2], p[1], p[0])) == skip;
    };

    if (dw == sw && dh == sh) {
        // Destination columns and rows whose source lies inside the source image.
        const int cx1 = std::max(x1, dx0 - sx0), cx2 = std::min(x2, dx0 - sx0 + S.Width);
        // With the source starting at -2 and the destination at 10, a source 5 pixels long fills
        // 12 to 16.
        const int cy1 = std::max(y1, dy0 - sy0), cy2 = std::min(y2, dy0 - sy0 + S.Height);
        if (cx1 >= cx2 || cy1 >= cy2) return;
        const int shiftX = sx0 - dx0, shiftY = sy0 - dy0;
        // Within one image, copy rows in the order that reads each before it is overwritten.
        const bool upwards = D.Bits == S.Bits && shiftY < 0;
        for (int n = 0; n < cy2 - cy1; ++n) {
            const int y = upwards ? cy2 - 1 - n : cy1 + n;
            std::uint8_t* d = D.At(cx1, y);
            const std::uint8_t* s = S.At(cx1 + shiftX, y + shiftY);
            if (!SkipColor) {
                // Source and destination may overlap within one row, which memcpy does not allow.
                std::memmove(d, s, static_cast<std::size_t>(cx2 - cx1) * 4);
                continue;
            }
            for (int x = cx1; x < cx2; ++x, d += 4, s += 4)
                if (!skipped(s)) std::memcpy(d, s, 4);
        }
        return;
    }

    // Nearest pixel; the source part is taken first, since it may overlap the destination.
    std::vector<std::uint8_t> part(static_cast<std::size_t>(sw) * sh * 4);
    // Marks the pixels that really came from the source image. Destination pixels that map to any
    // other place are left as they were.
    std::vector<bool> inside(static_cast<std::size_t>(sw) * sh, false);
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            const int x = sx0 + i, y = sy0 + j;
            if (x < 0 || y < 0 || x >= S.Width || y >= S.Height) continue;
            const std::size_t k = static_cast<std::size_t>(j) * sw + i;
            std::memcpy(&part[k * 4], S.At(x, y), 4);
            inside[k] = true;
        }
    for (int y = y1; y < y2; ++y) {
        // Measured from the unclipped edge dy0, so that a partly clipped destination shows the
        // same pixels as a whole one.
        const int j = Nearest(y - dy0, sh, dh);
        for (int x = x1; x < x2; ++x) {
            const int i = Nearest(x - dx0, sw, dw);
            const std::size_t k = static_cast<std::size_t>(j) * sw + i;
            if (inside[k] && !skipped(&part[k * 4])) std::memcpy(D.At(x, y), &part[k * 4], 4);
        }
    }
}

// Both canvases may share one surface; CopyPixels deals with the overlap.
void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& Src) {
    if (!FSurface || !Source.FSurface) return;
    CopyPixels(*FSurface, Dest, *Source.FSurface, Src);
}

void TCanvas::Draw(int X, int Y, const TGraphic& Graphic) {
    Graphic.Draw(*this, Bounds(X, Y, Graphic.Width(), Graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic& Graphic) {
    Graphic.Draw(*this, R);
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    if (FSurface) SurfaceTextOut(*FSurface, *this, X, Y, Text);
    // The position moves to the end of the text even without a surface, since the width depends on
    // the font and not on what was drawn.
    MoveTo(X + TextWidth(Text), Y);
}

TPoint TCanvas::TextExtent(const String& Text) const {
    return FontTextExtent(*FFont, Text);
}

// Unlike TextOut, this makes its call without a surface too, passing a null pointer. R goes on by
// reference, so the callee can change the caller's rectangle.
int TCanvas::DrawText(const String& Text, TRect& R, unsigned Flags) {
    return SurfaceDrawText(FSurface.get(), *this, Text, R, Flags);
}
