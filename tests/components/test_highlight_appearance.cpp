// The highlight's glyphs (shading, copying what lies beneath), its type and title writers,
// its text transforms and its attachment to the board.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/controls/FormData.h"
#include "tests/support/BoardHighlightInside.h"

#include <array>
#include <cfenv>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Pixel = std::array<int, 4>; // red, green, blue, fourth byte

// The fourth byte is 170, not 0 or 255, so a test can tell a byte that was kept from one that was
// cleared.
constexpr Pixel kGrey{100, 100, 100, 170};

// Swaps memory order (blue, green, red, fourth) into the red-first order of Pixel. X and Y are not
// checked, so callers must stay inside the bitmap; that is why some tests assert the glyph size
// before reading.
Pixel At(const TBitmap& B, int X, int Y) {
    const std::uint8_t* p = B.ScanLine(Y) + X * 4;
    return {p[2], p[1], p[0], p[3]};
}

// Takes red first but stores blue first, the mirror of At, so a filled pixel reads back unchanged.
// The step of 4 needs a 32-bit bitmap.
void Fill(TBitmap& B, Pixel P) {
    for (int y = 0; y < B.Height(); ++y) {
        std::uint8_t* row = B.ScanLine(y);
        for (int x = 0; x < B.Width(); ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(P[2]);
            row[x * 4 + 1] = static_cast<std::uint8_t>(P[1]);
            row[x * 4 + 2] = static_cast<std::uint8_t>(P[0]);
            row[x * 4 + 3] = static_cast<std::uint8_t>(P[3]);
        }
    }
}

// Sets no pixel format, so it relies on a new bitmap having four bytes a pixel once SetSize has
// run; Fill would otherwise write past the rows.
std::unique_ptr<TBitmap> GreyBitmap(int W, int H) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W, H);
    Fill(*b, kGrey);
    return b;
}

// A picture in which every pixel differs from its neighbours.
std::unique_ptr<TBitmap> PatternBitmap(int W, int H) {
    // One step right changes blue by 3 and one step down changes green by 5, so neighbours still
    // differ after the casts wrap modulo 256. Pixel (17, 9) is red 205, green 52, blue 60, fourth
    // byte 80. The result depends only on the position, so two calls with one size give equal
    // pictures.
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < W; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(x * 3 + y);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 5 + 7);
            row[x * 4 + 2] = static_cast<std::uint8_t>(x * 11 + y * 2);
            row[x * 4 + 3] = static_cast<std::uint8_t>(x + y * 7);
        }
    }
    return b;
}

// A parent that paints nothing itself, so that its windowless children see exactly the
// picture the test put on the surface.
class TBareParent : public TPanel {
  public:
    using TPanel::TPanel;
    void PaintWindow(TCanvas&) override {}
};

// Paints Parent's windowless children onto Surface, as the binding does after the parent.
void PaintChildren(TWinControl& Parent, TBitmap& Surface) {
    Parent.PaintWindowlessChildren(*Surface.Canvas());
}

// Counts repaint requests and passes them on, so the highlight behaves as usual. Calls made while
// the base class is being constructed do not reach this override, so the count starts at 0 for a
// new object.
class CountingHighlight : public TBoardHighlight {
  public:
    using TBoardHighlight::TBoardHighlight;
    void Invalidate() override {
        ++Invalidations;
        TBoardHighlight::Invalidate();
    }
    int Invalidations = 0;
};

// ---------------------------------------------------------------------------------------------
// Worked values for a 65 x 65 highlight over uniform grey.
enum class Glyph { Idle, Lit, Focus };

struct GlowCase {
    THighlightType Type;
    Glyph Which;
    int X;
    int Y;
    Pixel Expected;
    const char* What;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing row; without
// it the report would show the raw bytes of the struct.
void PrintTo(const GlowCase& c, std::ostream* os) {
    *os << c.What << " (" << c.X << ", " << c.Y << ")";
}

// Takes the strength from the highlight itself, so the worked values also depend on what
// SetHighlightType stored. A value that is neither Idle nor Lit falls through to focus, and
// GlyphOf must keep the same mapping.
float StrengthOf(const TBoardHighlight& h, Glyph g) {
    return g == Glyph::Idle  ? InsideOf(&h).IdleStrength()
           : g == Glyph::Lit ? InsideOf(&h).LitStrength()
                             : InsideOf(&h).FocusStrength();
}

// Hands out the highlight's own bitmap, which the caller must not delete. Its pixels mean
// something only after a paint or RenderGlyphs.
TBitmap* GlyphOf(const TBoardHighlight& h, Glyph g) {
    return g == Glyph::Idle  ? InsideOf(&h).IdleGlyph()
           : g == Glyph::Lit ? InsideOf(&h).LitGlyph()
                             : InsideOf(&h).FocusGlyph();
}

// The three tests of this suite share one table: shading a bitmap directly, shading under other
// rounding modes, and painting through a parent must all give the same pixel.
class GlowOnGrey : public ::testing::TestWithParam<GlowCase> {};

TEST_P(GlowOnGrey, ShadeGlowGivesWorkedValue) {
    const GlowCase& c = GetParam();
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    h->SetHighlightType(c.Type);
    auto b = GreyBitmap(65, 65);
    // The two 64s are the largest coordinates, not the size: a 65-pixel span runs from 0 to 64 and
    // has its centre exactly on pixel 32. The highlight supplies only strength and colour here;
    // its own glyphs are not involved.
    ShadeGlow(*b, 64, 64, StrengthOf(*h, c.Which), InsideOf(h).GlowColor(),
              c.Which == Glyph::Focus);
    EXPECT_EQ(At(*b, c.X, c.Y), c.Expected);
}

// Many expected values lie on or near a half, so a shade that followed the caller's rounding mode
// would miss them. For example, 177.5 must become 178 even under FE_DOWNWARD.
TEST_P(GlowOnGrey, TheCallersRoundingModeNeitherChangesTheShadeNorIsLost) {
    const GlowCase& c = GetParam();
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    h->SetHighlightType(c.Type);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        auto b = GreyBitmap(65, 65);
        std::fesetround(mode);
        ShadeGlow(*b, 64, 64, StrengthOf(*h, c.Which), InsideOf(h).GlowColor(),
                  c.Which == Glyph::Focus);
        // The mode is read before anything else can change it, and round-to-nearest is restored
        // before the checks, so neither the reporting nor later tests run under an unusual mode.
        const int after = std::fegetround();
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(after, mode);
        EXPECT_EQ(At(*b, c.X, c.Y), c.Expected);
    }
}

// Goes the whole way: the first paint copies the grey surface into the glyphs and shades them. All
// three glyphs are checked although only the idle one is shown, so that one paint has to build
// them all.
TEST_P(GlowOnGrey, GlyphPaintedOverGreyGivesWorkedValue) {
    const GlowCase& c = GetParam();
    TOwned<TBareParent> parent(new TBareParent(nullptr));
    parent->SetBounds(0, 0, 100, 90);
    // The parent is passed as owner, so the highlight is held by a plain pointer and not deleted
    // here. SetParent is a separate step, and is what makes it one of the children that get
    // painted.
    auto* h = new TBoardHighlight(parent.get());
    h->SetHighlightType(c.Type);
    h->SetBounds(20, 10, 65, 65);
    h->SetParent(parent.get());
    auto surface = GreyBitmap(100, 90);
    PaintChildren(*parent, *surface);
    const TBitmap& g = *GlyphOf(*h, c.Which);
    ASSERT_EQ(g.Width(), 65);
    ASSERT_EQ(g.Height(), 65);
    EXPECT_EQ(At(g, c.X, c.Y), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, GlowOnGrey,
    ::testing::Values(
        GlowCase{htSettings, Glyph::Idle, 32, 32, {112, 112, 92, 170}, "centre, idle"},
        GlowCase{htSettings, Glyph::Lit, 32, 32, {119, 119, 88, 170}, "centre, lit"},
        GlowCase{htSettings, Glyph::Focus, 32, 32, {125, 125, 84, 170}, "centre, focus"},
        GlowCase{htSettings, Glyph::Idle, 32, 4, {178, 178, 50, 170}, "ring peak, idle"},
        GlowCase{htSettings, Glyph::Lit, 32, 4, {216, 216, 25, 170}, "ring peak, lit"},
        GlowCase{htSettings, Glyph::Focus, 32, 4, {255, 255, 255, 0}, "ring peak, focus rim"},
        GlowCase{htSettings, Glyph::Focus, 32, 5, {255, 255, 128, 0}, "rim, half to even"},
        GlowCase{htSettings, Glyph::Idle, 32, 5, {158, 158, 62, 170}, "ring at f 0.75, idle"},
        GlowCase{htSettings, Glyph::Focus, 32, 6, {255, 255, 0, 170}, "doubled f exactly 1"},
        GlowCase{htSettings, Glyph::Idle, 63, 32, {119, 119, 88, 170}, "outer ring, idle"},
        GlowCase{htSettings, Glyph::Idle, 32, 0, kGrey, "top edge d = 1, idle"},
        GlowCase{htSettings, Glyph::Focus, 32, 0, kGrey, "top edge d = 1, focus"},
        GlowCase{htSettings, Glyph::Lit, 64, 32, kGrey, "right edge d = 1, lit"},
        GlowCase{htSettings, Glyph::Focus, 64, 32, kGrey, "right edge d = 1, focus"},
        GlowCase{htSettings, Glyph::Idle, 0, 0, kGrey, "top-left corner"},
        GlowCase{htSettings, Glyph::Lit, 64, 0, kGrey, "top-right corner"},
        GlowCase{htSettings, Glyph::Focus, 0, 64, kGrey, "bottom-left corner"},
        GlowCase{htSettings, Glyph::Focus, 64, 64, kGrey, "bottom-right corner"},
        GlowCase{htOptions, Glyph::Idle, 32, 32, {96, 96, 106, 170}, "options centre, idle"}));

// ---------------------------------------------------------------------------------------------
// Sizes at which the ellipse has no width or height to divide.
struct ThinCase {
    int W;
    int H;
    // MaxX and MaxY are passed to ShadeGlow apart from the bitmap size, so a row can make them
    // negative or larger than the bitmap.
    int MaxX;
    int MaxY;
    int X;
    int Y;
    Pixel Expected;
    const char* What;
};

void PrintTo(const ThinCase& c, std::ostream* os) {
    *os << c.What << " " << c.W << "x" << c.H << " at (" << c.X << ", " << c.Y << ")";
}

// With MaxX or MaxY at 0 the half-axis is 0 and a distance along it cannot be divided. The
// expected values treat that axis as lying on the centre line, so a 1 x 65 column matches column
// 32 of the 65 x 65 glyph.
class ThinGlow : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinGlow, OnePixelSpanIsTheCentreLine) {
    const ThinCase& c = GetParam();
    auto b = GreyBitmap(c.W, c.H);
    // Strength 0.5 and yellow are the idle settings of htSettings, so the expected pixels can be
    // compared with the idle rows of the table above.
    ShadeGlow(*b, c.MaxX, c.MaxY, 0.5f, clYellow, false);
    EXPECT_EQ(At(*b, c.X, c.Y), c.Expected);
}

// In the 10 x 10 row the centre stays at (32, 32), so even the nearest pixel, (9, 9), is about
// 32.5 pixels away, beyond the radius of 32, and stays grey. In the 40 x 40 row the centre is
// still (32, 32), not the middle of the bitmap. Both rows also need the shading to stop at the
// bitmap's own edge.
INSTANTIATE_TEST_SUITE_P(
    DegenerateSizes, ThinGlow,
    ::testing::Values(
        ThinCase{1, 1, 0, 0, 0, 0, {112, 112, 92, 170}, "single pixel is the disc"},
        ThinCase{1, 65, 0, 64, 0, 32, {112, 112, 92, 170}, "column: centre"},
        ThinCase{1, 65, 0, 64, 0, 4, {178, 178, 50, 170}, "column: ring peak"},
        ThinCase{1, 65, 0, 64, 0, 0, kGrey, "column: end"},
        ThinCase{65, 1, 64, 0, 32, 0, {112, 112, 92, 170}, "row: centre"},
        ThinCase{65, 1, 64, 0, 4, 0, {178, 178, 50, 170}, "row: ring peak"},
        ThinCase{65, 1, 64, 0, 64, 0, kGrey, "row: end"},
        ThinCase{65, 65, -1, 64, 32, 32, kGrey, "negative MaxX shades nothing"},
        ThinCase{65, 65, 64, -1, 32, 32, kGrey, "negative MaxY shades nothing"},
        ThinCase{10, 10, 64, 64, 9, 9, kGrey, "bitmap smaller than the span"},
        ThinCase{
            40, 40, 64, 64, 32, 32, {112, 112, 92, 170}, "span past the bitmap keeps geometry"}));

TEST(HighlightGlyphs, ZeroWideHighlightRendersEmptyGlyphs) {
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    h->SetBounds(0, 0, 0, 65);
    // Called directly, without parent or surface, because the point is the size: the glyphs must
    // take the control's 0 x 65 and the shading must cope with a bitmap that has no columns.
    h->RenderGlyphs();
    for (TBitmap* g : {InsideOf(h).IdleGlyph(), InsideOf(h).LitGlyph(), InsideOf(h).FocusGlyph()}) {
        EXPECT_EQ(g->Width(), 0);
        EXPECT_EQ(g->Height(), 65);
    }
}

TEST(HighlightGlyphs, OnePixelWideHighlightPaintsItsCentreLine) {
    TOwned<TBareParent> parent(new TBareParent(nullptr));
    parent->SetBounds(0, 0, 30, 80);
    auto* h = new TBoardHighlight(parent.get());
    h->SetBounds(5, 5, 1, 65);
    h->SetParent(parent.get());
    auto surface = GreyBitmap(30, 80);
    PaintChildren(*parent, *surface);
    EXPECT_EQ(At(*InsideOf(h).IdleGlyph(), 0, 32), (Pixel{112, 112, 92, 170}));
    // The surface is read at the control's position plus the glyph coordinate: glyph row 32 is
    // surface row 37. Row 5 is the end of the line, where the glow has faded to nothing and the
    // grey shows.
    EXPECT_EQ(At(*surface, 5, 5 + 32), (Pixel{112, 112, 92, 170}));
    EXPECT_EQ(At(*surface, 5, 5), kGrey);
}

// ---------------------------------------------------------------------------------------------
// The glyphs start from the picture beneath, and paint puts the chosen glyph on the surface.
class HighlightOverPicture : public ::testing::Test {
  protected:
    // Painting overwrites the surface, so a second, equal picture is kept as the record of what
    // lay beneath.
    void SetUp() override {
        parent.reset(new TBareParent(nullptr));
        parent->SetBounds(0, 0, 120, 100);
        h = new TBoardHighlight(parent.get());
        h->SetBounds(kLeft, kTop, 65, 65);
        h->SetParent(parent.get());
        surface = PatternBitmap(120, 100);
        beneath = PatternBitmap(120, 100);
    }
    // The offsets differ from each other and from zero, so glyphs copied from the wrong place, or
    // with the two swapped, would not match the pattern.
    static constexpr int kLeft = 17;
    static constexpr int kTop = 9;
    TOwned<TBareParent> parent;
    // Not owned by the fixture: parent was passed as its owner. It is valid only while parent
    // lives.
    TBoardHighlight* h = nullptr;
    std::unique_ptr<TBitmap> surface;
    std::unique_ptr<TBitmap> beneath;
};

TEST_F(HighlightOverPicture, UntouchedGlyphPixelsAreThePictureBeneath) {
    // The glyphs are built during this paint, so it must come before they are read. The points
    // that follow are the four corners, outside the ellipse, and two edge midpoints, exactly on
    // it, where the glow is zero.
    PaintChildren(*parent, *surface);
    const std::array<std::array<int, 2>, 6> untouched{
        {{0, 0}, {64, 0}, {0, 64}, {64, 64}, {32, 0}, {64, 32}}};
    for (TBitmap* g : {InsideOf(h).IdleGlyph(), InsideOf(h).LitGlyph(), InsideOf(h).FocusGlyph()})
        for (auto [x, y] : untouched)
            EXPECT_EQ(At(*g, x, y), At(*beneath, kLeft + x, kTop + y))
                << "(" << x << ", " << y << ")";
    // Inside the ellipse the photograph is shaded, not replaced by a drawn circle.
    EXPECT_NE(At(*InsideOf(h).IdleGlyph(), 32, 32), At(*beneath, kLeft + 32, kTop + 32));
}

TEST_F(HighlightOverPicture, PaintShowsTheIdleGlyphOpaque) {
    PaintChildren(*parent, *surface);
    // Checked first, because the comparison below proves nothing about the chosen glyph unless the
    // idle one is current.
    ASSERT_EQ(InsideOf(h).CurrentGlyph(), InsideOf(h).IdleGlyph());
    for (auto [x, y] : std::array<std::array<int, 2>, 3>{{{32, 32}, {32, 4}, {0, 0}}})
        EXPECT_EQ(At(*surface, kLeft + x, kTop + y), At(*InsideOf(h).IdleGlyph(), x, y));
    // Outside the highlight the surface is as it was.
    EXPECT_EQ(At(*surface, kLeft - 1, kTop), At(*beneath, kLeft - 1, kTop));
    // Column 17 + 65 = 82 is the first one right of the highlight and row 9 + 64 = 73 is its last,
    // so painting one column too many would show here.
    EXPECT_EQ(At(*surface, kLeft + 65, kTop + 64), At(*beneath, kLeft + 65, kTop + 64));
}

// Glyph pixel (0, 0) is unshaded, so it tells which surface the glyph was copied from: the pattern
// gives (205, 52, 60, 80), the second surface plain grey. At run time the highlight therefore does
// not follow later changes of the picture beneath it.
TEST_F(HighlightOverPicture, RunTimeGlyphsAreBuiltOnceAtTheFirstPaint) {
    PaintChildren(*parent, *surface);
    const Pixel first = At(*InsideOf(h).IdleGlyph(), 0, 0);
    auto grey = GreyBitmap(120, 100);
    PaintChildren(*parent, *grey);
    EXPECT_EQ(At(*InsideOf(h).IdleGlyph(), 0, 0), first);
    // The second paint shows the glyph built over the pattern, not over the grey.
    EXPECT_EQ(At(*grey, kLeft, kTop), first);
}

TEST_F(HighlightOverPicture, DesignTimeGlyphsAreRebuiltAtEveryPaint) {
    // Must be set before the paints: it makes each of them copy the surface afresh. After the
    // second one the corner is grey and the centre has the idle value worked out over grey, with
    // nothing left of the pattern.
    h->SetDesigning(true);
    PaintChildren(*parent, *surface);
    auto grey = GreyBitmap(120, 100);
    PaintChildren(*parent, *grey);
    EXPECT_EQ(At(*InsideOf(h).IdleGlyph(), 0, 0), kGrey);
    EXPECT_EQ(At(*InsideOf(h).IdleGlyph(), 32, 32), (Pixel{112, 112, 92, 170}));
    EXPECT_EQ(InsideOf(h).MainMenu(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// A board under another class name: kind tests do not count it as a board image.
class TRenamedBoard : public TBoardImage {
    // Gives the class its own name for the kind tests. In C++ it is still a TBoardImage, which is
    // what makes it a useful counterexample.
    PLATFORM_CLASS(TRenamedBoard, TBoardImage)
  public:
    using TBoardImage::TBoardImage;
};

TEST(HighlightAttach, TakesTheBoardMenuOnlyOnABoardImage) {
    // Declared before the boards that point to it, so it is destroyed after them.
    TOwned<TMainMenu> menu(new TMainMenu(nullptr));
    struct Case {
        TWinControl* Parent;
        TMainMenu* Expected;
        const char* What;
    };
    TOwned<TBoardImage> board(new TBoardImage(nullptr));
    board->SetMenu(menu.get());
    TOwned<TBoardImage> boardWithoutMenu(new TBoardImage(nullptr));
    TOwned<TRenamedBoard> renamed(new TRenamedBoard(nullptr));
    // This board does have a menu, so the null expected below can come only from the class test
    // and not from a missing menu.
    renamed->SetMenu(menu.get());
    TOwned<TPanel> panel(new TPanel(nullptr));
    for (const Case& c : {Case{board.get(), menu.get(), "board image"},
                          Case{boardWithoutMenu.get(), nullptr, "board without menu"},
                          Case{renamed.get(), nullptr, "class derived under another name"},
                          Case{panel.get(), nullptr, "plain panel"}}) {
        // Each highlight is owned by its parent, which outlives the loop. The parent must be set
        // before AttachToBoard, since the menu is looked for there.
        auto* h = new TBoardHighlight(c.Parent);
        h->SetParent(c.Parent);
        h->AttachToBoard();
        EXPECT_EQ(InsideOf(h).MainMenu(), c.Expected) << c.What;
    }
}

TEST(HighlightAttach, KindTestsGoByClassName) {
    TOwned<TBoardImage> board(new TBoardImage(nullptr));
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    TOwned<TPanel> panel(new TPanel(nullptr));
    EXPECT_TRUE(IsExactly<TBoardImage>(board.get()));
    EXPECT_FALSE(IsExactly<TBoardImage>(panel.get()));
    // The cast gives the null pointer a type. A null control is simply not of the kind asked for,
    // so a caller may test a parent that does not exist.
    EXPECT_FALSE(IsExactly<TBoardImage>(static_cast<TControl*>(nullptr)));
    EXPECT_TRUE(IsExactly<TBoardHighlight>(h.get()));
    EXPECT_FALSE(IsExactly<TBoardHighlight>(board.get()));
    EXPECT_FALSE(IsExactly<TBoardHighlight>(static_cast<TControl*>(nullptr)));
}

// ---------------------------------------------------------------------------------------------
TEST(HighlightProperties, NewHighlightIsAYellowSquareOf65) {
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    EXPECT_EQ(h->Width(), 65);
    EXPECT_EQ(h->Height(), 65);
    EXPECT_EQ(h->HighlightType(), htSettings);
    // Colours keep red in the lowest byte and blue in the third, so 0x0000FFFF is red plus green,
    // which is yellow.
    EXPECT_EQ(InsideOf(h).GlowColor(), 0x0000FFFF);
    EXPECT_TRUE(h->CreatePopup());
    EXPECT_EQ(h->Title(), "");
    EXPECT_EQ(h->RadioPanel(), nullptr);
    EXPECT_EQ(InsideOf(h).MainMenu(), nullptr);
    EXPECT_TRUE(h->ControlStyle().Contains(csReplicatable));
    for (TBitmap* g : {InsideOf(h).IdleGlyph(), InsideOf(h).LitGlyph(), InsideOf(h).FocusGlyph()}) {
        EXPECT_EQ(g->PixelFormat(), pf32bit);
        EXPECT_EQ(g->Canvas()->Brush()->Style(), bsClear);
        EXPECT_EQ(g->Canvas()->Pen()->Style(), psSolid);
        EXPECT_EQ(g->Canvas()->Pen()->Width(), 3);
    }
}

// The strengths stand in the order idle, focus, lit, which is not the order of the Glyph enum.
// Swapping two of them would still compile.
struct TypeCase {
    THighlightType Type;
    TColor Color;
    float Idle;
    float Focus;
    float Lit;
};

TEST(HighlightProperties, TypeSetsColourAndStrengths) {
    TOwned<TBoardHighlight> h(new TBoardHighlight(nullptr));
    // A new highlight starts as htSettings, so that type comes last: this way every step is a real
    // change, and a writer that did nothing would fail at the first row.
    for (const TypeCase& c : {TypeCase{htOptions, 0x00FF0000, 0.25f, 1.0f, 0.5f},
                              TypeCase{htCalibration, 0x000000FF, 0.5f, 1.0f, 0.75f},
                              TypeCase{htSettings, 0x0000FFFF, 0.5f, 1.0f, 0.75f}}) {
        h->SetHighlightType(c.Type);
        EXPECT_EQ(h->HighlightType(), c.Type);
        EXPECT_EQ(InsideOf(h).GlowColor(), c.Color) << c.Type;
        // Exact comparison of floats is sound here, because 0.25, 0.5, 0.75 and 1 have exact
        // binary forms.
        EXPECT_EQ(InsideOf(h).IdleStrength(), c.Idle) << c.Type;
        EXPECT_EQ(InsideOf(h).FocusStrength(), c.Focus) << c.Type;
        EXPECT_EQ(InsideOf(h).LitStrength(), c.Lit) << c.Type;
    }
}

TEST(HighlightProperties, TypeWriterRepaintsOnlyOnChange) {
    TOwned<CountingHighlight> h(new CountingHighlight(nullptr));
    // This is the type the highlight already has, so the write must not ask for a repaint. The
    // later counts of exactly 1 also rule out a second request for one change.
    h->SetHighlightType(htSettings);
    EXPECT_EQ(h->Invalidations, 0);
    h->SetHighlightType(htCalibration);
    EXPECT_EQ(h->Invalidations, 1);
    h->SetHighlightType(htCalibration);
    EXPECT_EQ(h->Invalidations, 1);
}

// One write feeds three values: the title is kept as given, the popup caption loses only its
// ampersands, and the menu name keeps only what an identifier allows. "Port A/B-3" thus stays
// whole as a caption but becomes PortAB3 as a name.
TEST(HighlightProperties, TitleSetsCaptionAndMenuNameWithoutRepaint) {
    TOwned<CountingHighlight> h(new CountingHighlight(nullptr));
    h->SetTitle("&Interrupt Enable");
    EXPECT_EQ(h->Title(), "&Interrupt Enable");
    EXPECT_EQ(h->PopupCaption(), "Interrupt Enable");
    EXPECT_EQ(InsideOf(h).MenuName(), "InterruptEnable");
    h->SetTitle("Port A/B-3");
    EXPECT_EQ(h->PopupCaption(), "Port A/B-3");
    EXPECT_EQ(InsideOf(h).MenuName(), "PortAB3");
    EXPECT_EQ(h->Invalidations, 0);
}

// ---------------------------------------------------------------------------------------------
struct TextCase {
    const char* In;
    const char* Out;
};

// A doubled ampersand is not read as an escaped one: both go, so "A&&B" gives "AB". A text of
// ampersands alone becomes empty.
TEST(HighlightText, StripAmpersands) {
    for (const TextCase& c : {TextCase{"A&&B", "AB"}, TextCase{"No ampersands", "No ampersands"},
                              TextCase{"&Interrupt Enable", "Interrupt Enable"}, TextCase{"&", ""},
                              TextCase{"a&b&c&", "abc"}, TextCase{"", ""}})
        EXPECT_EQ(TBoardHighlight::StripAmpersands(c.In), c.Out) << c.In;
}

// Digits are dropped until a letter or underscore has been kept, and are allowed after that: "1_a
// 2" gives "_a2". Bytes above 127 are dropped, not converted, and a text with nothing usable gives
// an empty name. The literal with \xFF is split because the B after it would otherwise be read as
// another hex digit.
TEST(HighlightText, MakeIdentifier) {
    for (const TextCase& c : {TextCase{"2nd Port", "ndPort"}, TextCase{"Port A/B-3", "PortAB3"},
                              TextCase{"_x1", "_x1"}, TextCase{"123", ""}, TextCase{"&&", ""},
                              TextCase{"", ""}, TextCase{"&Interrupt Enable", "InterruptEnable"},
                              TextCase{"1_a 2", "_a2"}, TextCase{"\xC4pfel 1", "pfel1"},
                              TextCase{"A\xE9\xFF"
                                       "B",
                                       "AB"},
                              TextCase{"x\x80y", "xy"}})
        EXPECT_EQ(TBoardHighlight::MakeIdentifier(c.In), c.Out) << c.In;
}

// ---------------------------------------------------------------------------------------------
TEST(HighlightFormData, PublishedPropertiesLoad) {
    // Nearly all values in the text differ from those of a new highlight, which is 65 x 65,
    // htSettings and has CreatePopup on, so a property that was skipped while loading would show.
    TOwned<TForm> root(new TForm(nullptr));
    ReadFormData(*root, R"(object Root: TForm
  object Panel1: TRadioPanel
  end
  object Board: TPanel
    object H1: TBoardHighlight
      Left = 4
      Top = 5
      Width = 46
      Height = 41
      CreatePopup = False
      HighlightType = htCalibration
      RadioPanel = Panel1
      Title = '&Cal 1'
      Visible = False
    end
  end
end
)",
                 "test");
    // H1 sits inside Board but is looked up on the form, so nested components must be registered
    // with the root. As gives null for a missing component or one of another class, hence the
    // assertion before use.
    auto* h = As<TBoardHighlight>(root->FindComponent("H1"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->BoundsRect(), Bounds(4, 5, 46, 41));
    EXPECT_FALSE(h->CreatePopup());
    EXPECT_EQ(h->HighlightType(), htCalibration);
    // The colour, the caption and the menu name are not in the text. They are right only if
    // loading goes through the type and title writers and does not just store the values.
    EXPECT_EQ(InsideOf(h).GlowColor(), 0x000000FF);
    // The text gives only the name Panel1; the loader has to turn it into a pointer to that very
    // component.
    EXPECT_EQ(h->RadioPanel(), root->FindComponent("Panel1"));
    EXPECT_EQ(h->PopupCaption(), "Cal 1");
    EXPECT_EQ(InsideOf(h).MenuName(), "Cal1");
    EXPECT_FALSE(h->Visible());
}

} // namespace
