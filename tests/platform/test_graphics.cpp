// Pixels, copies, text and JPEG pictures of the graphics layer.
#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

namespace {

// The canvas keeps Fill as its brush colour afterwards, so a test that fills with something else
// sets the brush first. The pen is left as a new canvas has it.
std::unique_ptr<TBitmap> MakeBitmap(int W, int H, TColor Fill) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W, H);
    b->Canvas()->Brush()->SetColor(Fill);
    b->Canvas()->FillRect(Rect(0, 0, W, H));
    return b;
}

// A pixel takes four bytes, in the order blue, green, red and a fourth. Comparing raw bytes covers
// the fourth one too, which a comparison of colours would not show.
std::array<int, 4> Bytes(const TBitmap& B, int X, int Y) {
    const std::uint8_t* p = B.ScanLine(Y) + X * 4;
    return {p[0], p[1], p[2], p[3]};
}

// ---------------------------------------------------------------------------------------------
// The three-pin jumper's picture, drawn as the jumper control draws its default 43 x 18 size.
enum class Cap { Open, Left, Right };
// A system colour, not a plain RGB value, so the check passes expected colours through ColorToRGB
// before comparing.
constexpr TColor kBackground = clBtnFace;
constexpr TColor kBase = clGray;
constexpr TColor kPin = clYellow;
constexpr TColor kCapColor = clMaroon;

// The order matters: background, base, cap, then pins, so that the pins stay visible on top of the
// cap.
void DrawJumper(TCanvas& C, Cap cap) {
    C.Brush()->SetColor(kBackground);
    // With the pen in the background's colour the rectangle shows no outline of its own.
    C.Pen()->SetColor(kBackground);
    C.Rectangle(0, 0, 43, 18);
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetColor(kBase);
    // Right and bottom are exclusive, so the base's last column is 41 and its last row is 16.
    C.RoundRect(1, 1, 42, 17, 9, 9);
    C.Brush()->SetColor(kCapColor);
    // The left cap spans columns 0 to 26 and so covers the left and middle pins; the right cap
    // spans 15 to 42 and covers the middle and right ones. Cap::Open draws neither.
    if (cap == Cap::Left) C.Rectangle(0, 0, 27, 18);
    if (cap == Cap::Right) C.Rectangle(15, 0, 43, 18);
    // Without an outline each pin is brush colour only. The left one lies in columns 7 to 12,
    // which is why (13, 9) already shows the base.
    C.Pen()->SetStyle(psClear);
    C.Brush()->SetColor(kPin);
    C.Ellipse(7, 6, 13, 12);
    C.Ellipse(18, 6, 24, 12);
    C.Ellipse(30, 6, 36, 12);
    // Put back so that later shapes on the same canvas get their outlines again.
    C.Pen()->SetStyle(psSolid);
}

struct JumperPixel {
    Cap State;
    int X;
    int Y;
    TColor Expected;
    const char* What;
};

void PrintTo(const JumperPixel& c, std::ostream* os) {
    *os << c.What << " (" << c.X << ", " << c.Y << ")";
}

class JumperPicture : public ::testing::TestWithParam<JumperPixel> {};

TEST_P(JumperPicture, PixelHasShapeColour) {
    const JumperPixel& c = GetParam();
    // No row expects white, so a pixel the drawing failed to cover cannot pass by accident.
    auto b = MakeBitmap(43, 18, clWhite);
    DrawJumper(*b->Canvas(), c.State);
    EXPECT_EQ(b->Canvas()->Pixel(c.X, c.Y), ColorToRGB(c.Expected)) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, JumperPicture,
    ::testing::Values(
        JumperPixel{Cap::Open, 0, 0, kBackground, "outside the base"},
        JumperPixel{Cap::Open, 1, 1, kBackground, "top-left corner outside the rounding"},
        JumperPixel{Cap::Open, 41, 1, kBackground, "top-right corner outside the rounding"},
        JumperPixel{Cap::Open, 1, 16, kBackground, "bottom-left corner outside the rounding"},
        JumperPixel{Cap::Open, 41, 16, kBackground, "bottom-right corner outside the rounding"},
        JumperPixel{Cap::Open, 21, 1, clBlack, "top edge of the base"},
        JumperPixel{Cap::Open, 21, 16, clBlack, "bottom edge (last row inside the box)"},
        JumperPixel{Cap::Open, 1, 9, clBlack, "left edge of the base"},
        JumperPixel{Cap::Open, 41, 9, clBlack, "right edge (last column inside the box)"},
        JumperPixel{Cap::Open, 42, 9, kBackground, "right of the base"},
        JumperPixel{Cap::Open, 21, 3, kBase, "inside the base"},
        JumperPixel{Cap::Open, 10, 9, kPin, "left pin centre"},
        JumperPixel{Cap::Open, 9, 8, kPin, "left pin centre"},
        JumperPixel{Cap::Open, 21, 9, kPin, "middle pin centre"},
        JumperPixel{Cap::Open, 33, 9, kPin, "right pin centre"},
        JumperPixel{Cap::Open, 8, 6, kPin, "top row of the left pin"},
        JumperPixel{Cap::Open, 7, 8, kPin, "widest row of the left pin"},
        JumperPixel{Cap::Open, 7, 6, kBase, "pin's box corner is not pin"},
        JumperPixel{Cap::Open, 12, 11, kBase, "pin's box corner is not pin"},
        JumperPixel{Cap::Open, 13, 9, kBase, "right of the pin's box"},
        JumperPixel{Cap::Left, 0, 0, clBlack, "cap outline"},
        JumperPixel{Cap::Left, 26, 9, clBlack, "cap's right edge"},
        JumperPixel{Cap::Left, 3, 3, kCapColor, "cap over the base corner"},
        JumperPixel{Cap::Left, 15, 9, kCapColor, "cap between the pins"},
        JumperPixel{Cap::Left, 10, 9, kPin, "pin over the cap"},
        JumperPixel{Cap::Left, 21, 9, kPin, "pin over the cap"},
        JumperPixel{Cap::Left, 27, 9, kBase, "just right of the cap"},
        JumperPixel{Cap::Left, 41, 16, kBackground, "free corner"},
        JumperPixel{Cap::Right, 15, 0, clBlack, "cap outline"},
        JumperPixel{Cap::Right, 42, 17, clBlack, "cap's far corner"},
        JumperPixel{Cap::Right, 20, 3, kCapColor, "cap"},
        JumperPixel{Cap::Right, 14, 3, kBase, "left of the cap"},
        JumperPixel{Cap::Right, 33, 9, kPin, "pin over the cap"},
        JumperPixel{Cap::Right, 1, 1, kBackground, "free corner"}));

// ---------------------------------------------------------------------------------------------
struct ShapeCase {
    const char* What;
    TPenStyle PenStyle;
    // A wider pen grows inwards from the box's edge: at width 3 columns 0 to 2 are black, so (2,
    // 5) is black while (3, 3) is still red.
    int PenWidth;
    TBrushStyle BrushStyle;
    // Expected colour at (0, 0), (2, 5), (3, 3), (5, 5), (9, 9), (10, 10) after drawing
    // Rectangle(0, 0, 10, 10) with a black pen and red brush on white.
    std::array<TColor, 6> Expected;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.What;
}

class RectangleStyles : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RectangleStyles, OutlineAndFillFollowPenAndBrush) {
    const ShapeCase& c = GetParam();
    auto b = MakeBitmap(12, 12, clWhite);
    TCanvas& cv = *b->Canvas();
    cv.Pen()->SetColor(clBlack);
    cv.Pen()->SetStyle(c.PenStyle);
    cv.Pen()->SetWidth(c.PenWidth);
    cv.Brush()->SetColor(clRed);
    cv.Brush()->SetStyle(c.BrushStyle);
    cv.Rectangle(0, 0, 10, 10);
    // Top-left corner, third pixel from the left edge, first pixel inside a 3-pixel outline, the
    // middle, last pixel of the box, and first pixel beyond it. The order must match
    // ShapeCase::Expected.
    const std::array<TPoint, 6> at{{{0, 0}, {2, 5}, {3, 3}, {5, 5}, {9, 9}, {10, 10}}};
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_EQ(cv.Pixel(at[i].X, at[i].Y), c.Expected[i])
            << c.What << " at " << at[i].X << "," << at[i].Y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleStyles,
    ::testing::Values(
        ShapeCase{
            "1-pixel pen", psSolid, 1, bsSolid, {clBlack, clRed, clRed, clRed, clBlack, clWhite}},
        ShapeCase{"3-pixel pen grows inwards",
                  psSolid,
                  3,
                  bsSolid,
                  {clBlack, clBlack, clRed, clRed, clBlack, clWhite}},
        ShapeCase{"no pen fills the whole box",
                  psClear,
                  1,
                  bsSolid,
                  {clRed, clRed, clRed, clRed, clRed, clWhite}},
        ShapeCase{"no brush draws the outline only",
                  psSolid,
                  1,
                  bsClear,
                  {clBlack, clWhite, clWhite, clWhite, clBlack, clWhite}}));

TEST(Canvas, DashedFrameLeavesGapsAndKeepsInside) {
    auto b = MakeBitmap(60, 40, clWhite);
    TCanvas& cv = *b->Canvas();
    cv.Pen()->SetStyle(psDash);
    // A clear brush must leave the middle untouched, which the check at (30, 20) confirms.
    cv.Brush()->SetStyle(bsClear);
    cv.Rectangle(0, 0, 60, 40);
    int black = 0, white = 0;
    for (int x = 0; x < 60; ++x)
        (cv.Pixel(x, 0) == clBlack ? black : white)++;
    // Loose bounds on the 60 pixels of the top row: they prove dashes and gaps without fixing
    // their lengths.
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 5);
    EXPECT_EQ(cv.Pixel(30, 20), clWhite);
}

TEST(Canvas, LineLeavesOutItsEndPoint) {
    auto b = MakeBitmap(10, 10, clWhite);
    TCanvas& cv = *b->Canvas();
    cv.MoveTo(1, 1);
    cv.LineTo(6, 1);
    EXPECT_EQ(cv.Pixel(1, 1), clBlack);
    EXPECT_EQ(cv.Pixel(5, 1), clBlack);
    EXPECT_EQ(cv.Pixel(6, 1), clWhite);
    // The pen still moves to the end point, so a following LineTo starts with the pixel this line
    // left out.
    EXPECT_EQ(cv.PenPos(), (TPoint{6, 1}));
}

// ---------------------------------------------------------------------------------------------
TEST(Bitmap, ScanLineMemoryIsBlueGreenRedFourth) {
    auto b = MakeBitmap(4, 3, clWhite);
    b->Canvas()->SetPixel(2, 1, RGB(10, 20, 30));
    EXPECT_EQ(Bytes(*b, 2, 1), (std::array<int, 4>{30, 20, 10, 0xFF}));
    // The pointer leads into the bitmap's own memory, so these writes show in Pixel without any
    // further call.
    std::uint8_t* p = b->ScanLine(2);
    p[0] = 1; // blue
    p[1] = 2; // green
    p[2] = 3; // red
    EXPECT_EQ(b->Canvas()->Pixel(0, 2), RGB(3, 2, 1));
    // A TColor keeps red in its lowest byte, the reverse of the memory order: 3 + (2 << 8) + (1 <<
    // 16) is 0x010203.
    EXPECT_EQ(b->Canvas()->Pixel(0, 2), 0x010203);
    // With a height of 3 the valid rows are 0 to 2, so this is the first row past the end.
    EXPECT_THROW(b->ScanLine(3), EInvalidGraphic);
    EXPECT_THROW(b->ScanLine(-1), EInvalidGraphic);
}

TEST(Bitmap, SystemColoursResolveWhenDrawn) {
    auto b = MakeBitmap(2, 2, clBtnFace);
    EXPECT_EQ(b->Canvas()->Pixel(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(ColorToRGB(clYellow), 0x00FFFF);
    EXPECT_EQ(GetRValue(clYellow), 255);
    EXPECT_EQ(GetBValue(clYellow), 0);
}

TEST(Bitmap, ResizingKeepsPixelsAndWhitensNewOnes) {
    TBitmap b;
    b.SetWidth(3);
    b.SetHeight(2);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    b.Canvas()->SetPixel(1, 1, clRed);
    // Growing from 3 x 2 to 5 x 4 keeps (1, 1), which was inside the old area, while (4, 3) is new
    // and must be white.
    b.SetSize(5, 4);
    EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(b.Canvas()->Pixel(4, 3), clWhite);
    b.Canvas()->Brush()->SetColor(clBlue);
    // The rectangle is larger than the 5 x 4 bitmap, so the fill has to be clipped at its edges.
    b.Canvas()->FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(b.Canvas()->Pixel(4, 3), clBlue);
}

TEST(Bitmap, CopyRectKeepsAllFourBytes) {
    auto src = MakeBitmap(4, 4, clWhite);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = src->ScanLine(y) + x * 4;
            // Blue follows x and green follows y, so each of the 16 pixels is different and a
            // shifted or swapped copy is noticed.
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 40);
            p[2] = 7;
            // The fourth byte alternates between 0 and 170, so a copy that blends with it or sets
            // it to 0xFF fails.
            p[3] = static_cast<std::uint8_t>((x + y) % 2 ? 0 : 170);
        }
    auto dest = MakeBitmap(6, 6, clBlack);
    // Source and target are both 4 x 4, so nothing is scaled and the bytes must arrive exactly.
    dest->Canvas()->CopyRect(Rect(2, 2, 6, 6), *src->Canvas(), Rect(0, 0, 4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Bytes(*dest, x + 2, y + 2), Bytes(*src, x, y));
    // This pixel lies just outside the target rectangle and must still have the bytes of the black
    // fill.
    EXPECT_EQ(Bytes(*dest, 1, 1), (std::array<int, 4>{0, 0, 0, 0xFF}));

    // Drawing a graphic of the same size is the same plain copy.
    auto drawn = MakeBitmap(4, 4, clBlack);
    drawn->Canvas()->Draw(0, 0, *src);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Bytes(*drawn, x, y), Bytes(*src, x, y));
}

TEST(Bitmap, CopyRectClipsAndHandlesOverlap) {
    auto b = MakeBitmap(5, 5, clWhite);
    for (int y = 0; y < 5; ++y)
        b->Canvas()->SetPixel(0, y, RGB(y, 0, 0));
    // Rows shifted down by one within the same bitmap: each row is read before it is replaced.
    b->Canvas()->CopyRect(Rect(0, 1, 5, 5), *b->Canvas(), Rect(0, 0, 5, 4));
    // Rows 1 to 4 must now hold 0 to 3. A plain copy from the top down would carry row 0 into all
    // of them.
    for (int y = 1; y < 5; ++y)
        EXPECT_EQ(b->Canvas()->Pixel(0, y), RGB(y - 1, 0, 0));
    // Partly outside both bitmaps: only the overlapping part is copied.
    auto small = MakeBitmap(3, 3, clRed);
    // The source rectangle starts at (1, 1) of a 3 x 3 bitmap, so only 2 x 2 pixels exist. They
    // land on (3, 3) to (4, 4), which is also where the target ends.
    b->Canvas()->CopyRect(Rect(3, 3, 7, 7), *small->Canvas(), Rect(1, 1, 5, 5));
    EXPECT_EQ(b->Canvas()->Pixel(3, 3), clRed);
    EXPECT_EQ(b->Canvas()->Pixel(4, 4), clRed);
    EXPECT_EQ(b->Canvas()->Pixel(2, 2), clWhite);
}

TEST(Bitmap, StretchAndTransparentDraw) {
    auto src = MakeBitmap(2, 2, clBlue);
    auto dest = MakeBitmap(8, 8, clWhite);
    dest->Canvas()->StretchDraw(Rect(0, 0, 8, 8), *src);
    EXPECT_EQ(dest->Canvas()->Pixel(4, 4), clBlue);
    // The last pixel of the target, which would stay white if the scaling stopped short of the
    // edge.
    EXPECT_EQ(dest->Canvas()->Pixel(7, 7), clBlue);

    // The bottom-left pixel's colour lets the background through.
    auto keyed = MakeBitmap(2, 2, clGreen);
    // Only (1, 0) differs. The bottom-left pixel (0, 1) keeps green, so green is the colour left
    // out when drawing.
    keyed->Canvas()->SetPixel(1, 0, clRed);
    keyed->SetTransparent(true);
    auto back = MakeBitmap(2, 2, clWhite);
    back->Canvas()->Draw(0, 0, *keyed);
    EXPECT_EQ(back->Canvas()->Pixel(1, 0), clRed);
    EXPECT_EQ(back->Canvas()->Pixel(0, 1), clWhite);
}

// ---------------------------------------------------------------------------------------------
TEST(Font, SizeAndHeightAt96PixelsPerInch) {
    // A size in points becomes a negative height of size * 96 / 72 pixels, rounded: 8 gives 10.67
    // and so -11, 10 gives 13.33 and so -13. The way back rounds as well: 13 * 72 / 96 is 9.75 and
    // so 10.
    const std::array<std::pair<int, int>, 4> cases{{{8, -11}, {18, -24}, {12, -16}, {10, -13}}};
    for (auto [size, height] : cases) {
        TFont f;
        f.SetSize(size);
        EXPECT_EQ(f.Height(), height) << size;
        EXPECT_EQ(f.Size(), size) << height;
    }
    TFont f;
    int changes = 0;
    f.OnChange = [&](TObject*) { ++changes; };
    f.SetHeight(-11);
    // The check counts on a new font already having height -11: setting the value it has must not
    // be reported.
    EXPECT_EQ(changes, 0);
    f.SetStyle({fsBold});
    EXPECT_EQ(changes, 1);
}

TEST(Text, DrawsInsideItsExtent) {
    auto b = MakeBitmap(80, 30, clWhite);
    TCanvas& cv = *b->Canvas();
    cv.Brush()->SetStyle(bsClear);
    cv.Font()->SetColor(clBlack);
    cv.TextOut(10, 5, "Wg");
    const TPoint ext = cv.TextExtent("Wg");
    ASSERT_GT(ext.X, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            // Anything not pure white counts as ink, so the softened edges of letters must stay
            // inside the extent too.
            if (cv.Pixel(x, y) == clWhite) continue;
            (x >= 10 && x < 10 + ext.X && y >= 5 && y < 5 + ext.Y ? inside : outside)++;
        }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
    // TextOut moves the pen right by the text's width and leaves it on the same y.
    EXPECT_EQ(cv.PenPos(), (TPoint{10 + ext.X, 5}));

    TFont big;
    big.SetHeight(-24);
    // A canvas without a bitmap is enough for measuring text.
    TCanvas measure;
    measure.Font()->Assign(big);
    EXPECT_GT(measure.TextHeight("Wg"), ext.Y);
}

TEST(Text, CalcRectMeasuresLinesAndMnemonics) {
    TCanvas cv;
    const int line = cv.TextHeight("Ag");
    // Starts without width or height at (3, 4). DT_CALCRECT draws nothing; it keeps the top-left
    // corner and sets the size the text needs.
    TRect r = Rect(3, 4, 3, 4);
    EXPECT_EQ(cv.DrawText("Enable interrupts", r, DT_CALCRECT), line);
    EXPECT_EQ(r.Left, 3);
    EXPECT_EQ(r.Width(), cv.TextWidth("Enable interrupts"));
    EXPECT_EQ(r.Height(), line);

    // Just wide enough for the longest word, so the three words cannot share one line and the text
    // must wrap to two lines or more.
    TRect narrow = Rect(0, 0, cv.TextWidth("interrupts") + 2, 0);
    const int h = cv.DrawText("Enable the interrupts", narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(h, 2 * line);
    EXPECT_EQ(narrow.Height(), h);
    EXPECT_LE(narrow.Width(), cv.TextWidth("interrupts") + 2);

    TRect prefixed;
    cv.DrawText("A&&B", prefixed, DT_CALCRECT);
    // A doubled '&' stands for one visible '&', since a single one marks a mnemonic. With
    // DT_NOPREFIX, below, both are kept and measured.
    EXPECT_EQ(prefixed.Width(), cv.TextWidth("A&B"));
    TRect literal;
    cv.DrawText("A&&B", literal, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), cv.TextWidth("A&&B"));

    TRect empty = Rect(1, 1, 50, 50);
    EXPECT_EQ(cv.DrawText("", empty, DT_CALCRECT), 0);
    // Empty text needs no room: the rectangle shrinks onto its top-left corner and the returned
    // height is 0.
    EXPECT_EQ(empty, Rect(1, 1, 1, 1));
}

TEST(Text, CentredSingleLineSitsInTheMiddle) {
    auto b = MakeBitmap(100, 40, clWhite);
    TCanvas& cv = *b->Canvas();
    cv.Brush()->SetStyle(bsClear);
    TRect r = Rect(0, 0, 100, 40);
    cv.DrawText("HHHH", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Each limit starts beyond the opposite edge, so the first ink pixel found sets all four. If
    // nothing was drawn, right stays -1 and the ASSERT below stops the test.
    int left = 100, right = -1, top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (cv.Pixel(x, y) != clWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    // For ink centred in columns 0 to 99, left + right is 99. The tolerance applies to the sum, so
    // 3 allows the middle to be 1.5 pixels off.
    EXPECT_NEAR(left + right, 99, 3);
    EXPECT_NEAR(top + bottom, 39, 4);
}

// ---------------------------------------------------------------------------------------------
// Four quadrants of plain colour, saved and read back.
class JpegFile : public ::testing::Test {
  protected:
    // In the order top-left, top-right, bottom-left, bottom-right: quadrant i starts at x = i % 2
    // * 32 and y = i / 2 * 24, so number 3 starts at (32, 24).
    static constexpr std::array<TColor, 4> kQuadrants{RGB(200, 30, 30), RGB(30, 180, 40),
                                                      RGB(20, 40, 210), RGB(230, 220, 60)};

    // Writes the four quadrants to a temporary JPEG file and returns its bytes. The file is gone
    // again when this returns.
    std::vector<std::uint8_t> Save(bool Progressive) {
        TBitmap b;
        b.SetSize(64, 48);
        for (int i = 0; i < 4; ++i) {
            b.Canvas()->Brush()->SetColor(kQuadrants[static_cast<std::size_t>(i)]);
            b.Canvas()->FillRect(Bounds(i % 2 * 32, i / 2 * 24, 32, 24));
        }
        // mkstemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char name[] = "/tmp/test_graphics_XXXXXX";
        const int fd = mkstemp(name);
        // An ASSERT cannot be used here, since it returns without a value from a function that
        // must return one.
        EXPECT_GE(fd, 0);
        close(fd);
        SaveBitmapAsJPEG(b, name, 90, Progressive);
        std::ifstream in(name, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        std::remove(name);
        return data;
    }

    // JPEG loses some precision, so each channel may be up to 12 away from the colour that was
    // drawn.
    static void ExpectNear(TColor Actual, TColor Expected) {
        EXPECT_NEAR(GetRValue(Actual), GetRValue(Expected), 12);
        EXPECT_NEAR(GetGValue(Actual), GetGValue(Expected), 12);
        EXPECT_NEAR(GetBValue(Actual), GetBValue(Expected), 12);
    }
};

TEST_F(JpegFile, RoundTripKeepsSizeColoursAndFormat) {
    for (bool progressive : {true, false}) {
        const std::vector<std::uint8_t> data = Save(progressive);
        ASSERT_GT(data.size(), 100u);
        TJPEGImage jpeg;
        int changes = 0;
        jpeg.OnChange = [&](TObject*) { ++changes; };
        jpeg.LoadFromBytes(data.data(), data.size());
        // A load reports one change, however many properties of the image it sets.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(jpeg.Width(), 64);
        EXPECT_EQ(jpeg.Height(), 48);
        EXPECT_EQ(jpeg.ProgressiveDisplay(), progressive);
        EXPECT_EQ(jpeg.Components(), 3);
        const TBitmap& b = jpeg.Bitmap();
        // Samples the middle of each quadrant, such as (48, 36) for number 3, away from the
        // borders where the compression mixes neighbouring colours.
        for (int i = 0; i < 4; ++i)
            ExpectNear(b.Canvas()->Pixel(i % 2 * 32 + 16, i / 2 * 24 + 12),
                       kQuadrants[static_cast<std::size_t>(i)]);
        // JPEG data has no fourth channel, so the decoder must fill this byte itself.
        EXPECT_EQ(Bytes(b, 5, 5)[3], 0xFF);
    }
}

// The four ways a JPEG stream can be coded; the arithmetic ones are written here with libjpeg
// directly, since the program itself never writes them.
enum class Coding { Baseline, Progressive, Arithmetic, ArithmeticProgressive };

std::vector<std::uint8_t> Encode(const TBitmap& B, Coding C) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the process on an error, so the calls below are not
    // checked one by one.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 lets jpeg_mem_dest allocate the buffer and enlarge it as needed;
    // freeing it is then up to this function.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(B.Width());
    cinfo.image_height = static_cast<JDIMENSION>(B.Height());
    cinfo.input_components = 4;
    // Matches the byte order of ScanLine, so rows are passed on without conversion and the fourth
    // byte is ignored. It must be set before jpeg_set_defaults, which picks the stored colour
    // space from it.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (C == Coding::Progressive || C == Coding::ArithmeticProgressive)
        jpeg_simple_progression(&cinfo);
    // Set after jpeg_set_defaults, which would overwrite it, and before jpeg_start_compress, which
    // chooses the entropy coder.
    cinfo.arith_code = C == Coding::Arithmetic || C == Coding::ArithmeticProgressive;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but compression only reads the row.
        JSAMPROW row = const_cast<std::uint8_t*>(B.ScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // out and size are final only after jpeg_finish_compress has flushed the last bytes, so the
    // copy is made here.
    std::vector<std::uint8_t> data(out, out + size);
    std::free(out);
    return data;
}

// Writes another picture size into the frame header, as a hostile file would declare it.
void DeclareSize(std::vector<std::uint8_t>& D, int Width, int Height) {
    // Skips the two bytes of the start marker and looks for the first frame header of the four
    // codings Encode can produce. The bound keeps i + 8, the last byte written, inside the data.
    for (std::size_t i = 2; i + 8 < D.size(); ++i)
        if (D[i] == 0xFF &&
            (D[i + 1] == 0xC0 || D[i + 1] == 0xC2 || D[i + 1] == 0xC9 || D[i + 1] == 0xCA)) {
            // Marker, length and precision take the first five bytes; height and then width
            // follow, high byte first. For 8192 the two bytes are 0x20 and 0x00. The coded pixels
            // stay as they were.
            D[i + 5] = static_cast<std::uint8_t>(Height >> 8);
            D[i + 6] = static_cast<std::uint8_t>(Height);
            D[i + 7] = static_cast<std::uint8_t>(Width >> 8);
            D[i + 8] = static_cast<std::uint8_t>(Width);
            return;
        }
    ADD_FAILURE() << "no frame header";
}

// 64 x 48 with the first quadrant plain and the rest noise, so that the coded pixels, not
// the headers, make up most of the stream.
std::unique_ptr<TBitmap> NoisyPicture(TColor Corner) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(64, 48);
    // A fixed start value gives the same noise, and so the same stream, in every run.
    unsigned noise = 12345;
    for (int y = 0; y < 48; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < 64 * 4; ++x) {
            // The product is meant to wrap around, which is well defined for unsigned numbers.
            noise = noise * 1103515245 + 12345;
            // Taken from the higher bits, since the low bits of such a generator repeat after a
            // short period.
            row[x] = static_cast<std::uint8_t>(noise >> 16);
        }
    }
    b->Canvas()->Brush()->SetColor(Corner);
    // Painted after the noise, so the plain corner covers (16, 4) and (16, 12), the points
    // DamagedJpeg compares.
    b->Canvas()->FillRect(Bounds(0, 0, 32, 24));
    return b;
}

// One way to spoil a stream and what must come of it: the test encodes a picture as How says, lets
// Apply change a copy, and loads both.
struct Damage {
    const char* What;
    Coding How;
    // A plain function pointer, so the lambdas used for it must not capture anything.
    void (*Apply)(std::vector<std::uint8_t>&);
    // Refused: EInvalidGraphic, and the picture is empty. Otherwise the picture keeps its
    // declared size, holds what could be decoded and names the damage.
    bool Refused;
    // The size expected after loading. Only a row that changes the declared size and is still read
    // has to give its own.
    int Width = 64;
    int Height = 48;
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.What;
}

// Takes the parameter through WithParamInterface because JpegFile already derives from Test;
// TestWithParam would bring in a second Test base.
class DamagedJpeg : public JpegFile, public ::testing::WithParamInterface<Damage> {
  protected:
    std::vector<std::uint8_t> Good() {
        return Encode(*NoisyPicture(kQuadrants[0]), GetParam().How);
    }
};

TEST_P(DamagedJpeg, IsRefusedOrKeptAsFarAsItCouldBeRead) {
    const std::vector<std::uint8_t> good = Good();
    std::vector<std::uint8_t> bad = good;
    GetParam().Apply(bad);

    TJPEGImage jpeg;
    // Loading the intact stream first shows that the damage alone causes what follows, and gives
    // the image that a failed load must keep.
    jpeg.LoadFromBytes(good.data(), good.size());
    EXPECT_EQ(jpeg.Damage(), "");
    ExpectNear(jpeg.Bitmap().Canvas()->Pixel(16, 12), kQuadrants[0]);

    TPicture picture;
    picture.LoadFromBytes(good.data(), good.size());
    ASSERT_NE(picture.Graphic(), nullptr);
    int changes = 0;
    // Attached after the good load, so the count covers the bad one only.
    picture.OnChange = [&](TObject*) { ++changes; };
    if (GetParam().Refused) {
        EXPECT_THROW(jpeg.LoadFromBytes(bad.data(), bad.size()), EInvalidGraphic);
        EXPECT_EQ(jpeg.Width(), 64) << "a failed load keeps the previous image";
        EXPECT_THROW(picture.LoadFromBytes(bad.data(), bad.size()), EInvalidGraphic);
        // Unlike TJPEGImage, which keeps its previous image, a picture drops its graphic when the
        // load fails.
        EXPECT_EQ(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Width(), 0);
    } else {
        jpeg.LoadFromBytes(bad.data(), bad.size());
        EXPECT_NE(jpeg.Damage(), "");
        EXPECT_EQ(jpeg.Width(), GetParam().Width);
        EXPECT_EQ(jpeg.Height(), GetParam().Height);
        // Every cut lies past the first rows, which therefore show as they should.
        ExpectNear(jpeg.Bitmap().Canvas()->Pixel(16, 4), kQuadrants[0]);
        picture.LoadFromBytes(bad.data(), bad.size());
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Width(), GetParam().Width);
    }
    // Holds for both outcomes: being emptied is one change, and so is getting the damaged picture.
    EXPECT_EQ(changes, 1);
}

constexpr auto CutInHalf = [](std::vector<std::uint8_t>& d) { d.resize(d.size() / 2); };
// Removes the two bytes of the end-of-image marker and leaves the coded data complete.
constexpr auto NoEndMarker = [](std::vector<std::uint8_t>& d) { d.resize(d.size() - 2); };
constexpr auto Huge = [](std::vector<std::uint8_t>& d) { DeclareSize(d, 8192, 8192); };
// The cap is on the number of pixels: 2049 * 2048 is 4196352, one column more than the 4194304
// that are allowed.
constexpr auto OneColumnOverTheCap = [](std::vector<std::uint8_t>& d) {
    DeclareSize(d, 2049, 2048);
};
// Exactly 4194304 pixels, the largest count that is still read.
constexpr auto AtTheCap = [](std::vector<std::uint8_t>& d) { DeclareSize(d, 2048, 2048); };

INSTANTIATE_TEST_SUITE_P(
    Truncations, DamagedJpeg,
    ::testing::Values(
        Damage{"baseline, cut in half", Coding::Baseline, CutInHalf, false},
        Damage{"progressive, cut in half", Coding::Progressive, CutInHalf, false},
        Damage{"arithmetic, cut in half", Coding::Arithmetic, CutInHalf, false},
        Damage{"arithmetic progressive, cut in half", Coding::ArithmeticProgressive, CutInHalf,
               false},
        Damage{"baseline, end marker missing", Coding::Baseline, NoEndMarker, false},
        Damage{"progressive, end marker missing", Coding::Progressive, NoEndMarker, false},
        Damage{"arithmetic, end marker missing", Coding::Arithmetic, NoEndMarker, false},
        Damage{"arithmetic progressive, end marker missing", Coding::ArithmeticProgressive,
               NoEndMarker, false},
        Damage{"baseline, a marker inside the scan", Coding::Baseline,
               [](auto& d) {
                   // Puts a restart marker 40 bytes before the end, although Encode sets no
                   // restart interval and the decoder expects none.
                   d[d.size() - 40] = 0xFF;
                   d[d.size() - 39] = 0xD3;
               },
               false},
        Damage{"progressive, cut inside the quantisation tables", Coding::Progressive,
               [](auto& d) { d.resize(100); }, true},
        Damage{"baseline, frame header says 0 components", Coding::Baseline,
               [](auto& d) {
                   // The number of components follows the width, at offset 9 from the marker, so
                   // this search needs one byte more than DeclareSize does.
                   for (std::size_t i = 2; i + 9 < d.size(); ++i)
                       if (d[i] == 0xFF && d[i + 1] == 0xC0) {
                           d[i + 9] = 0;
                           break;
                       }
               },
               true},
        Damage{"baseline, only the start marker", Coding::Baseline, [](auto& d) { d.resize(2); },
               true}));

// A few bytes of header that declare a huge picture are refused before decoding, whatever the
// coding; at the cap the picture is decoded (here from far too little data). Arithmetic coding
// allows a scan to end early, the decoder reading zeros from there, so too little data closed
// by a marker is no damage there.
INSTANTIATE_TEST_SUITE_P(
    Bombs, DamagedJpeg,
    ::testing::Values(
        Damage{"baseline, 8192 x 8192", Coding::Baseline, Huge, true},
        Damage{"progressive, 8192 x 8192", Coding::Progressive, Huge, true},
        Damage{"arithmetic, 8192 x 8192", Coding::Arithmetic, Huge, true},
        Damage{"arithmetic progressive, 8192 x 8192", Coding::ArithmeticProgressive, Huge, true},
        Damage{"arithmetic, 2049 x 2048", Coding::Arithmetic, OneColumnOverTheCap, true},
        Damage{"arithmetic progressive, 2049 x 2048", Coding::ArithmeticProgressive,
               OneColumnOverTheCap, true},
        Damage{"baseline, 2048 x 2048", Coding::Baseline, AtTheCap, false, 2048, 2048}));

TEST(Picture, TooLargeNamesTheSizeAndTheCap) {
    TBitmap b;
    b.SetSize(16, 16);
    // The picture really is 16 x 16; only the header is changed below, so the refusal must come
    // from the declared size.
    std::vector<std::uint8_t> data = Encode(b, Coding::ArithmeticProgressive);
    DeclareSize(data, 8192, 8192);
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(data.data(), data.size());
        ADD_FAILURE() << "a picture of 8192 x 8192 was read";
    } catch (const EInvalidGraphic& e) {
        // 4194304 is the cap of 2048 x 2048 pixels written out, so changing the cap means changing
        // this text.
        EXPECT_EQ(String(e.what()),
                  "JPEG image is too large: 8192 x 8192 pixels; at most 4194304 are read");
    }
}

// The stream with the last scan, and the tables written just before it, repeated until the
// picture has Scans scans in all.
std::vector<std::uint8_t> WithScans(const std::vector<std::uint8_t>& D, int Scans) {
    std::vector<std::size_t> scanStarts; // where each scan's own tables begin
    // Starts behind the two bytes of the start marker. The first scan's piece therefore includes
    // the frame header, so D must hold at least two scans for the last piece to be only tables and
    // a scan.
    std::size_t i = 2, tablesStart = 2;
    bool afterScan = false;
    // Steps from segment to segment by their lengths and stops at the end marker, where i then
    // stays for the copies below.
    while (i + 3 < D.size() && D[i] == 0xFF && D[i + 1] != 0xD9) {
        const std::uint8_t m = D[i + 1];
        // The first marker after a scan's data opens the next scan's tables, and this keeps its
        // position until that scan's own header is reached.
        if (afterScan) tablesStart = i, afterScan = false;
        // The stored length counts its own two bytes but not the two of the marker, hence the
        // added 2.
        i += 2 + static_cast<std::size_t>(D[i + 2] << 8 | D[i + 3]);
        // Segments other than a start of scan have no coded data behind them, so the next marker
        // follows directly.
        if (m != 0xDA) continue;
        scanStarts.push_back(tablesStart);
        // The coded data runs to the next marker that is neither a stuffed byte nor a restart.
        while (i + 1 < D.size() &&
               !(D[i] == 0xFF && D[i + 1] != 0 && (D[i + 1] < 0xD0 || D[i + 1] > 0xD7)))
            ++i;
        afterScan = true;
    }
    EXPECT_FALSE(scanStarts.empty());
    // The last scan with its tables, up to but not including the end marker.
    const std::vector<std::uint8_t> last(D.begin() + static_cast<long>(scanStarts.back()),
                                         D.begin() + static_cast<long>(i));
    std::vector<std::uint8_t> out(D.begin(), D.begin() + static_cast<long>(i));
    // A stream of 10 scans gets 90 copies for Scans = 100. One that already has enough gets none.
    for (int n = static_cast<int>(scanStarts.size()); n < Scans; ++n)
        out.insert(out.end(), last.begin(), last.end());
    // Puts the end marker back behind the added scans.
    out.insert(out.end(), D.begin() + static_cast<long>(i), D.end());
    return out;
}

// Every scan is read over the whole picture, so the scans bound the time a picture takes: one
// more than the limit refuses the picture, whatever its coding; at the limit it is read (the
// repeated refinement makes it damaged, not refused).
TEST(Picture, ScansBeyondTheLimitAreRefused) {
    for (Coding c : {Coding::Progressive, Coding::ArithmeticProgressive}) {
        SCOPED_TRACE(c == Coding::Progressive ? "Huffman" : "arithmetic");
        const std::vector<std::uint8_t> good = Encode(*NoisyPicture(clWhite), c);
        // Exactly at the limit, which must still load. The stream built below differs from it by
        // one more copy of the last scan.
        const std::vector<std::uint8_t> atLimit = WithScans(good, kJPEGMaxScans);
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(atLimit.data(), atLimit.size());
        EXPECT_EQ(jpeg.Width(), 64);
        const std::vector<std::uint8_t> over = WithScans(good, kJPEGMaxScans + 1);
        try {
            jpeg.LoadFromBytes(over.data(), over.size());
            ADD_FAILURE() << "a picture of " << kJPEGMaxScans + 1 << " scans was read";
        } catch (const EInvalidGraphic& e) {
            // The limit is spelled out in the message, so a new value of kJPEGMaxScans needs this
            // text changed too.
            EXPECT_EQ(String(e.what()), "JPEG image has more than 100 scans; at most 100 are read");
        }
    }
}

// A damaged picture in the program's resources shows as far as it goes, and says so once.
TEST(Picture, DamagedResourceIsKeptWithAWarningNamingIt) {
    // Static, so the bytes outlive this test even if the registered resource only refers to them.
    static std::vector<std::uint8_t> data;
    data = Encode(*NoisyPicture(clWhite), Coding::Arithmetic);
    data.resize(data.size() / 2);
    RegisterResource("damaged-test.jpg", data.data(), data.size());
    TPicture p;
    ::testing::internal::CaptureStderr();
    p.LoadFromResource("damaged-test.jpg");
    const String said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.Width(), 64);
    // Searching from position 0 only makes this a test that the message starts with the given
    // words.
    EXPECT_EQ(said.rfind("picture 'damaged-test.jpg' is damaged (", 0), 0u) << said;
    // A single newline means a single warning line, however many faults the decoder met.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The card photograph compiled into the program: its format, and the red jumper caps of the
// interrupt-enable block lying under the highlight's rectangle (533, 63, 46 x 41) only.
TEST(Picture, EmbeddedPhotograph) {
    TPicture p;
    p.LoadFromResource("board.jpg");
    // The conversion gives null for a graphic of another class, so the next check also proves that
    // the data was recognised as JPEG.
    const auto* jpeg = As<TJPEGImage>(p.Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Width(), 600);
    EXPECT_EQ(jpeg->Height(), 420);
    EXPECT_TRUE(jpeg->ProgressiveDisplay());
    EXPECT_EQ(jpeg->Components(), 3);
    const TRect block = Bounds(533, 63, 46, 41);
    int inside = 0, outside = 0;
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 600; ++x) {
            const TColor c = jpeg->Bitmap().Canvas()->Pixel(x, y);
            // Counts only strongly red pixels: (200, 30, 30) passes, while yellow such as (230,
            // 220, 60) is skipped for its green.
            if (GetRValue(c) < 110 || GetGValue(c) > 70 || GetBValue(c) > 70) continue;
            (block.Contains({x, y}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 250) << outside;
    // Allows a few stray red pixels elsewhere: with 300 inside, at most 14 may lie outside.
    EXPECT_LT(outside, inside / 20);
}

TEST(Picture, UnknownDataAndMissingResourceRaise) {
    // Just the eight signature bytes of a PNG file, enough to show that the format is not one the
    // picture reads.
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    TPicture p;
    EXPECT_THROW(p.LoadFromBytes(png, sizeof png), EInvalidGraphic);
    // No data at all must raise the same exception as unknown data.
    EXPECT_THROW(p.LoadFromBytes(nullptr, 0), EInvalidGraphic);
    EXPECT_THROW(p.LoadFromResource("no-such-picture.jpg"), EInvalidGraphic);
    EXPECT_EQ(p.Graphic(), nullptr);
}

TEST(Picture, CopiesGraphicsAndReportsEveryChange) {
    TPicture p;
    int changes = 0;
    p.OnChange = [&](TObject* Sender) {
        // The sender is the picture itself, also when the change began in the graphic it owns.
        EXPECT_EQ(Sender, &p);
        ++changes;
    };
    auto b = MakeBitmap(3, 2, clRed);
    p.SetGraphic(b.get());
    EXPECT_EQ(changes, 1);
    ASSERT_NE(p.Graphic(), nullptr);
    // SetGraphic stores a copy, so the picture's graphic has to be another object than the one
    // passed in.
    EXPECT_NE(p.Graphic(), b.get());
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Height(), 2);

    // The caller's bitmap stays its own.
    b->Canvas()->SetPixel(0, 0, clBlue);
    b->SetSize(10, 10);
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(static_cast<TBitmap*>(p.Graphic())->Canvas()->Pixel(0, 0), clRed);
    // Neither the pixel nor the new size of the caller's bitmap may reach the picture or be
    // reported by it.
    EXPECT_EQ(changes, 1);

    // A change of the picture's own graphic is the picture's change.
    static_cast<TBitmap*>(p.Graphic())->SetSize(4, 4);
    EXPECT_EQ(changes, 2);

    TPicture other;
    other.Assign(p);
    // Assigning one picture to another copies the graphic too, so the two never share one.
    EXPECT_NE(other.Graphic(), p.Graphic());
    EXPECT_EQ(other.Width(), 4);
    p.Assign(*b);
    EXPECT_EQ(changes, 3);
    // The caller's bitmap was resized to 10 x 10 above, and the new copy takes that size.
    EXPECT_EQ(p.Width(), 10);
    p.SetGraphic(nullptr);
    // Clearing the graphic counts as a change like setting one.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(p.Graphic(), nullptr);
    // The copy made earlier keeps its 4 pixels of width although the picture it came from has
    // since been replaced and emptied.
    EXPECT_EQ(other.Width(), 4);
}

} // namespace
