// The three-pin jumper: clicking through its states, its writers, the picture it paints in
// each size and orientation, and the swap of width and height when it is turned.
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/ThreeJumper.h"
#include "platform/controls/FormData.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// The bytes lie blue, green, red from the top: 1E is 30, C8 is 200 and 0A is 10. The colour
// differs from those of the pins, cap, base and outline, so a pixel the jumper leaves uncovered
// can be told apart.
constexpr TColor kPanelColor = 0x1EC80A; // RGB(10, 200, 30)
// This and the two colours below are the ones a new jumper starts with, so the tests probe for
// them without setting them first.
constexpr TColor kPin = clYellow;
constexpr TColor kCap = clMaroon;
constexpr TColor kBase = clGray;

// Counts the repaint requests and passes each one on, so the jumper behaves as usual while a test
// can see whether a writer asked for a repaint.
class CountingJumper : public TThreeJumper {
  public:
    using TThreeJumper::TThreeJumper;
    void Invalidate() override {
        ++Invalidations;
        TThreeJumper::Invalidate();
    }
    int Invalidations = 0;
};

// Renders a parent and its windowless children as the binding does, and answers the colour
// of a pixel in a child's own coordinates.
class Rendered {
  public:
    // The parent is painted first, since its background would otherwise cover the children. The
    // surface is a snapshot: later changes to a control do not reach it, though the painting
    // itself may change a jumper's size.
    explicit Rendered(TWinControl& Parent) {
        FSurface.SetSize(Parent.ClientWidth(), Parent.ClientHeight());
        Parent.PaintWindow(*FSurface.Canvas());
        Parent.PaintWindowlessChildren(*FSurface.Canvas());
    }
    // Adds the control's position at the time of the call. With the jumper at (11, 7), At(42, 0)
    // reads surface pixel (53, 7), and an X of -1 reads the parent's pixel just left of the
    // jumper.
    TColor At(const TControl& C, int X, int Y) const {
        return FSurface.Canvas()->Pixel(C.Left() + X, C.Top() + Y);
    }
    // Every pixel of the control's rectangle, row by row.
    std::vector<TColor> Pixels(const TControl& C) const {
        // Uses the size the control has after the paint, so a 43 by 18 jumper gives 774 entries
        // and a picture with another number of pixels cannot compare equal.
        std::vector<TColor> v;
        for (int y = 0; y < C.Height(); ++y)
            for (int x = 0; x < C.Width(); ++x)
                v.push_back(At(C, x, y));
        return v;
    }

  private:
    TBitmap FSurface;
};

// A jumper on a radio panel of a known colour, or on a plain panel.
struct JumperOnPanel {
    explicit JumperOnPanel(bool OnRadioPanel = true) {
        if (OnRadioPanel)
            Parent.reset(new TRadioPanel(nullptr));
        else
            Parent.reset(new TPanel(nullptr));
        // Leaves room for every size the picture tests use on this panel: 60 by 24 at (11, 7) ends
        // at (71, 31), and the upright 18 by 43 ends at (29, 50).
        Parent->SetBounds(0, 0, 120, 100);
        Parent->SetColor(kPanelColor);
        // The panel is both owner and parent, so the jumper goes with it and the Jumper pointer
        // must not be deleted.
        Jumper = new CountingJumper(Parent.get());
        Jumper->SetBounds(11, 7, 43, 18);
        Jumper->SetParent(Parent.get());
        // Placing the jumper may already have asked for repaints. The count starts again here, so
        // a test sees only those of its own writes.
        Jumper->Invalidations = 0;
    }
    // Paints again at each call and returns that picture. It is const only for this struct: the
    // jumper itself can change, as a pending swap is carried out during a paint.
    Rendered Paint() const { return Rendered(*Parent); }

    TOwned<TCustomPanel> Parent;
    CountingJumper* Jumper = nullptr;
};

// ---------------------------------------------------------------------------------------------
struct CycleCase {
    bool AllowOpen;
    TJumperState Start;
    // The state expected after each click in turn, not counting the start.
    std::vector<TJumperState> AfterClicks;
};

TEST(JumperClick, CyclesThroughItsStates) {
    // With AllowOpen the order is open, left, right and back to open; without it a click only
    // changes between left and right. The lists run past one full round to show that the cycle
    // closes.
    for (const CycleCase& c : {CycleCase{true, jsOpen, {jsLeft, jsRight, jsOpen, jsLeft}},
                               CycleCase{false, jsLeft, {jsRight, jsLeft, jsRight}},
                               CycleCase{false, jsRight, {jsLeft, jsRight}}}) {
        TOwned<TThreeJumper> j(new TThreeJumper(nullptr));
        // AllowOpen is written before the start state. Turning it off moves the new, open jumper
        // to left, and doing that after the start state could disturb it.
        j->SetAllowOpen(c.AllowOpen);
        j->SetJumperState(c.Start);
        // Stops here if the start state was refused, as the expected states would make no sense
        // from another start.
        ASSERT_EQ(j->JumperState(), c.Start);
        for (TJumperState expected : c.AfterClicks) {
            j->Click();
            EXPECT_EQ(j->JumperState(), expected) << "AllowOpen " << c.AllowOpen;
        }
    }
}

TEST(JumperClick, OnClickSeesTheNewState) {
    JumperOnPanel p;
    std::vector<TJumperState> seen;
    TObject* sender = nullptr;
    // The state is read inside the handler, so what is recorded is the state already in force when
    // OnClick runs, not the one the click came from.
    p.Jumper->OnClick = [&](TObject* s) {
        sender = s;
        seen.push_back(p.Jumper->JumperState());
    };
    p.Jumper->Click();
    // The pointer's click reaches the same path.
    p.Jumper->MouseDownAt(mbLeft, {}, 5, 5);
    p.Jumper->MouseUpAt(mbLeft, {}, 5, 5);
    EXPECT_EQ(seen, (std::vector<TJumperState>{jsLeft, jsRight}));
    EXPECT_EQ(sender, p.Jumper);
}

// ---------------------------------------------------------------------------------------------
TEST(JumperWriters, AllowOpenFalseMovesAnOpenJumperToLeft) {
    JumperOnPanel p;
    // A new jumper is open, the one state that is no longer allowed after this write, so it has to
    // move and repaint.
    p.Jumper->SetAllowOpen(false);
    EXPECT_EQ(p.Jumper->JumperState(), jsLeft);
    EXPECT_GT(p.Jumper->Invalidations, 0);

    JumperOnPanel q;
    // A jumper that is not open has no reason to move, and its right state must survive the same
    // write.
    q.Jumper->SetJumperState(jsRight);
    q.Jumper->SetAllowOpen(false);
    EXPECT_EQ(q.Jumper->JumperState(), jsRight);
    EXPECT_FALSE(q.Jumper->AllowOpen());
}

TEST(JumperWriters, OpenIsRefusedWhileAllowOpenIsFalse) {
    JumperOnPanel p;
    p.Jumper->SetAllowOpen(false);
    // Turning AllowOpen off has already caused a repaint, so the refused write is measured against
    // this count and not against zero.
    const int before = p.Jumper->Invalidations;
    p.Jumper->SetJumperState(jsOpen);
    EXPECT_EQ(p.Jumper->JumperState(), jsLeft);
    EXPECT_EQ(p.Jumper->Invalidations, before);
}

// SameValue writes what a new jumper already has and must not ask for a repaint; NewValue writes
// something else and must. If a default changes, the SameValue entry has to follow it.
struct WriterCase {
    const char* What;
    std::function<void(TThreeJumper&)> SameValue;
    std::function<void(TThreeJumper&)> NewValue;
};

TEST(JumperWriters, RepaintOnlyOnChange) {
    const std::vector<WriterCase> cases{
        {"JumperState", [](TThreeJumper& j) { j.SetJumperState(jsOpen); },
         [](TThreeJumper& j) { j.SetJumperState(jsRight); }},
        {"BaseColor", [](TThreeJumper& j) { j.SetBaseColor(clGray); },
         [](TThreeJumper& j) { j.SetBaseColor(clBlack); }},
        {"PinColor", [](TThreeJumper& j) { j.SetPinColor(clYellow); },
         [](TThreeJumper& j) { j.SetPinColor(clRed); }},
        {"JumperColor", [](TThreeJumper& j) { j.SetJumperColor(clMaroon); },
         [](TThreeJumper& j) { j.SetJumperColor(clBlue); }},
        {"Orientation", [](TThreeJumper& j) { j.SetOrientation(otUp); },
         [](TThreeJumper& j) { j.SetOrientation(otDown); }},
        {"BorderStyle", [](TThreeJumper& j) { j.SetBorderStyle(bsSingle); },
         [](TThreeJumper& j) { j.SetBorderStyle(bsNone); }},
        {"AllowOpen", [](TThreeJumper& j) { j.SetAllowOpen(true); },
         [](TThreeJumper& j) { j.SetAllowOpen(false); }},
    };
    for (const WriterCase& c : cases) {
        JumperOnPanel p;
        c.SameValue(*p.Jumper);
        EXPECT_EQ(p.Jumper->Invalidations, 0) << c.What;
        // The count is still zero at this point when the first check held, so a positive count
        // comes from this write alone.
        c.NewValue(*p.Jumper);
        EXPECT_GT(p.Jumper->Invalidations, 0) << c.What;
    }
}

TEST(JumperWriters, NewJumperDefaults) {
    TOwned<TThreeJumper> j(new TThreeJumper(nullptr));
    EXPECT_EQ(j->Width(), 43);
    EXPECT_EQ(j->Height(), 18);
    EXPECT_EQ(j->JumperState(), jsOpen);
    EXPECT_EQ(j->Orientation(), otUp);
    EXPECT_EQ(j->BaseColor(), clGray);
    EXPECT_EQ(j->PinColor(), clYellow);
    EXPECT_EQ(j->JumperColor(), clMaroon);
    EXPECT_EQ(j->BorderStyle(), bsSingle);
    EXPECT_TRUE(j->AllowOpen());
    // The swap flag and the painted flag both start clear. The first is set by a turn between
    // horizontal and upright, the second by the first paint.
    EXPECT_FALSE(j->SwapPending());
    EXPECT_FALSE(j->Painted());
    EXPECT_TRUE(j->ControlStyle().Contains(csReplicatable));
}

// ---------------------------------------------------------------------------------------------
// Pixels of the horizontal picture at several sizes.
struct Probe {
    // X and Y count from the jumper's own top-left corner, wherever it lies on the panel.
    int X;
    int Y;
    TColor Expected;
    const char* What;
};

struct GeometryCase {
    int W;
    int H;
    TJumperState State;
    std::vector<Probe> Probes;
    const char* What;
};

// GoogleTest finds this function through the argument's namespace and prints the short name
// instead of the raw bytes of the struct.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.What;
}

class JumperGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(JumperGeometry, PixelsHaveTheirShapeColour) {
    const GeometryCase& c = GetParam();
    JumperOnPanel p;
    // The size is set before the first paint, and the orientation stays at its default, so the
    // probes hold for the horizontal picture.
    p.Jumper->SetBounds(11, 7, c.W, c.H);
    p.Jumper->SetJumperState(c.State);
    const Rendered r = p.Paint();
    for (const Probe& probe : c.Probes)
        EXPECT_EQ(r.At(*p.Jumper, probe.X, probe.Y), ColorToRGB(probe.Expected))
            << probe.What << " at (" << probe.X << ", " << probe.Y << ")";
}

// At 43 by 18 the left cap covers columns 0 to 26 and the right one columns 15 to 42, so they are
// 27 and 28 wide and no exact mirror images. A pin of radius r fills rows from the middle less r
// to the middle plus r less 1: at height 12 the middle is 6 and the radius 2, giving rows 4 to 7.
// Heights 12, 20 and 24 give radii 2, 3 and 4. The cap covers the base and its outline, and the
// pins lie on top of the cap.
INSTANTIATE_TEST_SUITE_P(
    Sizes, JumperGeometry,
    ::testing::Values(GeometryCase{43,
                                   18,
                                   jsLeft,
                                   {{10, 9, kPin, "left pin centre"},
                                    {21, 9, kPin, "middle pin centre"},
                                    {33, 9, kPin, "right pin centre"},
                                    {10, 5, kCap, "above the left pin, under the cap"},
                                    {25, 2, kCap, "cap inside its right edge"},
                                    {26, 9, clBlack, "cap's right edge"},
                                    {0, 0, clBlack, "cap's corner"},
                                    {27, 2, kBase, "base just right of the cap"},
                                    {0, 9, clBlack, "cap's left edge"},
                                    {1, 9, kCap, "cap over the base outline"},
                                    {41, 9, clBlack, "base outline, right"},
                                    {42, 9, kPanelColor, "right of the base"},
                                    {42, 0, kPanelColor, "top-right corner"}},
                                   "43x18 left"},
                      GeometryCase{43,
                                   18,
                                   jsRight,
                                   {{15, 2, clBlack, "cap's left edge"},
                                    {16, 2, kCap, "cap inside its left edge"},
                                    {14, 2, kBase, "base left of the cap"},
                                    {42, 17, clBlack, "cap's corner"},
                                    {0, 0, kPanelColor, "top-left corner"}},
                                   "43x18 right"},
                      GeometryCase{43,
                                   18,
                                   jsOpen,
                                   {{1, 9, clBlack, "base outline, left"},
                                    {20, 1, clBlack, "base outline, top"},
                                    {20, 3, kBase, "base inside"},
                                    {1, 1, kPanelColor, "rounded corner"},
                                    {21, 9, kPin, "middle pin centre"}},
                                   "43x18 open"},
                      GeometryCase{43,
                                   12,
                                   jsOpen,
                                   {{10, 4, kPin, "top row of a radius-2 pin"},
                                    {10, 3, kBase, "above a radius-2 pin"},
                                    {10, 7, kPin, "bottom row of a radius-2 pin"},
                                    {10, 8, kBase, "below a radius-2 pin"}},
                                   "43x12 pin radius 2"},
                      GeometryCase{43,
                                   20,
                                   jsOpen,
                                   {{10, 7, kPin, "top row of a radius-3 pin"},
                                    {10, 6, kBase, "above a radius-3 pin"},
                                    {33, 10, kPin, "right pin centre"}},
                                   "43x20 pin radius 3"},
                      GeometryCase{60,
                                   24,
                                   jsLeft,
                                   {{14, 12, kPin, "left pin centre"},
                                    {30, 12, kPin, "middle pin centre"},
                                    {46, 12, kPin, "right pin centre"},
                                    {14, 8, kPin, "top row of a radius-4 pin"},
                                    {14, 7, kCap, "above a radius-4 pin"},
                                    {37, 2, kCap, "cap inside its right edge"},
                                    {38, 2, clBlack, "cap's right edge"},
                                    {39, 2, kBase, "base right of the cap"},
                                    {59, 0, kPanelColor, "top-right corner"}},
                                   "60x24 left"}));

TEST(JumperBackground, EveryPaintStartsWithTheSamePen) {
    JumperOnPanel p;
    // Only the second picture is probed; this paint is there so that the next one does not start
    // from a new jumper.
    p.Paint();
    const Rendered r = p.Paint();
    // The pins are drawn without outline; the next base must still get its outline.
    EXPECT_EQ(r.At(*p.Jumper, 1, 9), ColorToRGB(clBlack));
    EXPECT_EQ(r.At(*p.Jumper, 20, 1), ColorToRGB(clBlack));
    EXPECT_EQ(r.At(*p.Jumper, 21, 9), ColorToRGB(kPin));
}

TEST(JumperBackground, ButtonFaceWhenTheParentIsNoRadioPanel) {
    // The jumper takes the panel's colour for its background only on a radio panel. Here the panel
    // has the same colour as in the other tests, yet the corners must come out in the button face
    // colour.
    JumperOnPanel p(false);
    const Rendered r = p.Paint();
    EXPECT_EQ(r.At(*p.Jumper, 42, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(r.At(*p.Jumper, 1, 1), ColorToRGB(clBtnFace));
    // The panel itself is painted in its own colour around the jumper.
    EXPECT_EQ(r.At(*p.Jumper, -1, 0), ColorToRGB(kPanelColor));
}

TEST(JumperBackground, BorderNoneDrawsTheOutlineInTheBaseColour) {
    JumperOnPanel p;
    p.Jumper->SetBorderStyle(bsNone);
    p.Jumper->SetBaseColor(clBlue);
    const Rendered r = p.Paint();
    // One point on each side of the base outline: columns 1 and 41, rows 1 and 16. The jumper is
    // open, so no cap covers them, and with bsSingle they would be black.
    for (const Probe& probe : {Probe{1, 9, clBlue, "left"}, Probe{20, 1, clBlue, "top"},
                               Probe{41, 9, clBlue, "right"}, Probe{20, 16, clBlue, "bottom"}})
        EXPECT_EQ(r.At(*p.Jumper, probe.X, probe.Y), ColorToRGB(probe.Expected)) << probe.What;
}

// The picture is kept from one paint to the next: after a change of anything it shows, a paint
// draws what a jumper that had the change from the start draws.
TEST(JumperBackground, APaintAfterAChangeShowsTheChange) {
    // Each change gets the whole pair of panel and jumper, because the last one is made on the
    // panel and not on the jumper. The orientation changes to otDown and not to an upright one:
    // that would swap the size of the painted jumper but not of the new one, and the pictures
    // would differ for another reason.
    const std::vector<std::pair<const char*, std::function<void(JumperOnPanel&)>>> changes{
        {"JumperState", [](JumperOnPanel& p) { p.Jumper->SetJumperState(jsRight); }},
        {"BaseColor", [](JumperOnPanel& p) { p.Jumper->SetBaseColor(clBlue); }},
        {"PinColor", [](JumperOnPanel& p) { p.Jumper->SetPinColor(clRed); }},
        {"JumperColor", [](JumperOnPanel& p) { p.Jumper->SetJumperColor(clNavy); }},
        {"BorderStyle", [](JumperOnPanel& p) { p.Jumper->SetBorderStyle(bsNone); }},
        {"Orientation", [](JumperOnPanel& p) { p.Jumper->SetOrientation(otDown); }},
        {"size", [](JumperOnPanel& p) { p.Jumper->SetBounds(11, 7, 60, 24); }},
        {"the panel's colour", [](JumperOnPanel& p) { p.Parent->SetColor(clWhite); }},
    };
    for (const auto& [what, change] : changes) {
        JumperOnPanel kept;
        // The cap must be on, or a change of JumperColor would not show in either picture and the
        // comparison would prove nothing.
        kept.Jumper->SetJumperState(jsLeft);
        // This paint is the only difference between the two jumpers. If a change did not renew the
        // kept picture, this one would still show the old state.
        kept.Paint();
        change(kept);
        JumperOnPanel fresh;
        fresh.Jumper->SetJumperState(jsLeft);
        change(fresh);
        EXPECT_EQ(kept.Paint().Pixels(*kept.Jumper), fresh.Paint().Pixels(*fresh.Jumper)) << what;
    }
}

// ---------------------------------------------------------------------------------------------
// Where the jsLeft cap and the pins land in each orientation of a 43 x 18 picture.
struct TurnCase {
    // W and H are the size after the turn, so the upright orientations have 18 by 43 where the
    // horizontal ones have 43 by 18.
    TOrientationType Orientation;
    int W;
    int H;
    std::vector<Probe> Probes;
    const char* What;
};

// Lets a failing case be printed by its short name, as for the geometry cases.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.What;
}

class JumperTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(JumperTurn, CapLandsWhereTheTurnPutsIt) {
    const TurnCase& c = GetParam();
    JumperOnPanel p;
    // An orientation set before the first paint comes with its own size.
    p.Jumper->SetBounds(11, 7, c.W, c.H);
    // Turning marks a swap even here, but the first paint drops it. The size given above must
    // therefore come through unchanged, which the two size checks after the paint confirm.
    p.Jumper->SetOrientation(c.Orientation);
    p.Jumper->SetJumperState(jsLeft);
    const Rendered r = p.Paint();
    EXPECT_EQ(p.Jumper->Width(), c.W);
    EXPECT_EQ(p.Jumper->Height(), c.H);
    for (const Probe& probe : c.Probes)
        EXPECT_EQ(r.At(*p.Jumper, probe.X, probe.Y), ColorToRGB(probe.Expected))
            << probe.What << " at (" << probe.X << ", " << probe.Y << ")";
}

// The probes are the same five points turned with the picture. A point (x, y) of the upward
// picture goes to (42 - x, 17 - y) for down, (y, 42 - x) for left and (17 - y, x) for right. The
// left pin at (10, 9) thus lands at (32, 8), (9, 32) and (8, 10). The middle pin is at column 21
// of 0 to 42, so it stays in the middle of the long side.
INSTANTIATE_TEST_SUITE_P(Orientations, JumperTurn,
                         ::testing::Values(TurnCase{otUp,
                                                    43,
                                                    18,
                                                    {{2, 9, kCap, "cap at the left end"},
                                                     {39, 9, kBase, "base at the right end"},
                                                     {10, 9, kPin, "left pin"},
                                                     {21, 9, kPin, "middle pin"},
                                                     {33, 9, kPin, "right pin"}},
                                                    "up"},
                                           TurnCase{otDown,
                                                    43,
                                                    18,
                                                    {{40, 8, kCap, "cap at the right end"},
                                                     {3, 8, kBase, "base at the left end"},
                                                     {32, 8, kPin, "pin under the cap"},
                                                     {21, 8, kPin, "middle pin"},
                                                     {9, 8, kPin, "free pin"}},
                                                    "down"},
                                           TurnCase{otLeft,
                                                    18,
                                                    43,
                                                    {{9, 40, kCap, "cap at the bottom"},
                                                     {9, 3, kBase, "base at the top"},
                                                     {9, 32, kPin, "bottom pin"},
                                                     {9, 21, kPin, "middle pin"},
                                                     {9, 9, kPin, "top pin"}},
                                                    "left"},
                                           TurnCase{otRight,
                                                    18,
                                                    43,
                                                    {{8, 2, kCap, "cap at the top"},
                                                     {8, 39, kBase, "base at the bottom"},
                                                     {8, 10, kPin, "top pin"},
                                                     {8, 21, kPin, "middle pin"},
                                                     {8, 33, kPin, "bottom pin"}},
                                                    "right"}));

// ---------------------------------------------------------------------------------------------
TEST(JumperSwap, TurningAPaintedJumperUprightSwapsItsSizeAtTheNextPaint) {
    JumperOnPanel p;
    // Without this paint the turn would count as part of the set-up and the size would be kept.
    p.Paint();
    p.Jumper->SetOrientation(otLeft);
    EXPECT_TRUE(p.Jumper->SwapPending());
    // The turn only marks the swap; width and height keep their values until the jumper is
    // painted.
    EXPECT_EQ(p.Jumper->Width(), 43);
    p.Paint();
    EXPECT_FALSE(p.Jumper->SwapPending());
    EXPECT_EQ(p.Jumper->Width(), 18);
    EXPECT_EQ(p.Jumper->Height(), 43);
    // The repaint that the size change asks for draws the upright picture.
    p.Jumper->SetJumperState(jsLeft);
    const Rendered r = p.Paint();
    EXPECT_EQ(p.Jumper->Width(), 18);
    EXPECT_EQ(r.At(*p.Jumper, 9, 40), ColorToRGB(kCap));
    EXPECT_EQ(r.At(*p.Jumper, 9, 9), ColorToRGB(kPin));
}

TEST(JumperSwap, TurningWithinAGroupKeepsTheSize) {
    JumperOnPanel p;
    p.Paint();
    // otUp and otDown both lie flat, so a change between them turns the picture but needs no other
    // size. Only a change between flat and upright marks a swap.
    p.Jumper->SetOrientation(otDown);
    EXPECT_FALSE(p.Jumper->SwapPending());
    p.Paint();
    EXPECT_EQ(p.Jumper->Width(), 43);
    EXPECT_EQ(p.Jumper->Height(), 18);
}

TEST(JumperSwap, TurningThereAndBackWithoutAPaintSwapsOnce) {
    JumperOnPanel p;
    p.Paint();
    p.Jumper->SetOrientation(otLeft);
    // The second turn does not take back the first one's mark, nor does it add another. The next
    // paint therefore swaps once, and the jumper ends up 18 by 43 although its orientation is otUp
    // again.
    p.Jumper->SetOrientation(otUp);
    EXPECT_TRUE(p.Jumper->SwapPending());
    p.Paint();
    EXPECT_FALSE(p.Jumper->SwapPending());
    EXPECT_EQ(p.Jumper->Width(), 18);
    EXPECT_EQ(p.Jumper->Height(), 43);
    // The mark was cleared by the paint before, so painting again must not swap the size back.
    p.Paint();
    EXPECT_EQ(p.Jumper->Width(), 18);
}

TEST(JumperSwap, OrientationLoadedBeforeTheFirstPaintDoesNotSwap) {
    JumperOnPanel p;
    // The size is already the upright one, as it is in form data that gives Width and Height along
    // with the orientation. Swapping at the first paint would turn it back to 43 by 18.
    p.Jumper->SetBounds(11, 7, 18, 43);
    p.Jumper->SetOrientation(otRight);
    EXPECT_TRUE(p.Jumper->SwapPending());
    EXPECT_FALSE(p.Jumper->Painted());
    // The first paint sets Painted and clears the mark without swapping; from then on a turn to
    // the other group changes the size.
    p.Paint();
    EXPECT_TRUE(p.Jumper->Painted());
    EXPECT_FALSE(p.Jumper->SwapPending());
    EXPECT_EQ(p.Jumper->Width(), 18);
    EXPECT_EQ(p.Jumper->Height(), 43);
}

TEST(JumperSwap, TinySizesPaintWithoutFault) {
    // These sizes are too small for the usual inner distances and radii. The square ones cannot
    // show a swap and only exercise the drawing, while 1 by 5 must become 5 by 1.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 5}, {3, 3}}) {
        JumperOnPanel p;
        p.Jumper->SetBounds(0, 0, w, h);
        // With the cap on the right, the cap is drawn as well as the base and pins, so each shape
        // meets the tiny size.
        p.Jumper->SetJumperState(jsRight);
        p.Paint();
        p.Jumper->SetOrientation(otLeft);
        p.Paint();
        EXPECT_EQ(p.Jumper->Width(), h);
        EXPECT_EQ(p.Jumper->Height(), w);
    }
}

// ---------------------------------------------------------------------------------------------
TEST(JumperFormData, PublishedPropertiesLoad) {
    TOwned<TForm> root(new TForm(nullptr));
    int clicks = 0;
    // Registered before the read, because the text names JumperClick as the OnClick handler.
    root->RegisterMethod("JumperClick", TNotifyEvent([&](TObject*) { ++clicks; }));
    ReadFormData(*root, R"(object Root: TForm
  object Panel1: TRadioPanel
    object J1: TThreeJumper
      Left = 3
      Top = 4
      Width = 18
      Height = 43
      JumperState = jsRight
      BaseColor = clBlack
      PinColor = clRed
      JumperColor = clBlue
      Orientation = otRight
      BorderStyle = bsNone
      AllowOpen = False
      OnClick = JumperClick
    end
  end
end
)",
                 "test");
    auto* j = As<TThreeJumper>(root->FindComponent("J1"));
    ASSERT_NE(j, nullptr);
    // Nothing has been painted, so the size is as written even though the orientation is upright.
    EXPECT_EQ(j->BoundsRect(), Bounds(3, 4, 18, 43));
    EXPECT_EQ(j->JumperState(), jsRight);
    EXPECT_EQ(j->BaseColor(), clBlack);
    EXPECT_EQ(j->PinColor(), clRed);
    EXPECT_EQ(j->JumperColor(), clBlue);
    EXPECT_EQ(j->Orientation(), otRight);
    EXPECT_EQ(j->BorderStyle(), bsNone);
    EXPECT_FALSE(j->AllowOpen());
    // AllowOpen was loaded as False, so a click on the right state goes to left and not to open.
    // The same click must run the loaded handler once.
    j->Click();
    EXPECT_EQ(j->JumperState(), jsLeft);
    EXPECT_EQ(clicks, 1);
}

TEST(JumperFormData, OnlyTwoBorderStylesAreAccepted) {
    TOwned<TForm> root(new TForm(nullptr));
    // The value is a border style for forms, while a jumper takes only bsNone and bsSingle, so the
    // reader has to refuse it instead of storing it.
    EXPECT_THROW(ReadFormData(*root, R"(object Root: TForm
  object J1: TThreeJumper
    BorderStyle = bsSizeable
  end
end
)",
                              "test"),
                 EFormDataError);
}

// ---------------------------------------------------------------------------------------------
// A jumper that names its check box keeps it in step both ways, whatever changes either side.
enum class PairStep { ClickJumper, Tick, Clear, UserToggle, WriteJumper };

struct PairCase {
    const char* Name;
    // The jumper state that a ticked box stands for; the cases use left and right.
    TJumperState CheckedState;
    bool AllowOpen;
    TJumperState Start;
    // Each step with the state and tick it leaves; WriteJumper writes Target from code.
    struct Step {
        PairStep Do;
        // The state expected after the step. The following step starts from it, so the order of
        // the steps matters and one wrong state upsets the rest.
        TJumperState Expected;
        bool Ticked;
        TJumperState Target = jsOpen;
    };
    std::vector<Step> Steps;
};

class CoupledPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(CoupledPair, EitherSideMovesTheOther) {
    const PairCase& c = GetParam();
    TOwned<TForm> form(new TForm(nullptr));
    auto* panel = new TRadioPanel(form.get());
    panel->SetParent(form.get());
    auto* box = new TCheckBox(form.get());
    box->SetParent(panel);
    auto* jumper = new TThreeJumper(form.get());
    jumper->SetParent(panel);
    // The state and its meaning are set before the box is linked, so these writes cannot move the
    // box. Both cases start in a state other than CheckedState with an unticked box, so the pair
    // is in step from the start.
    jumper->SetAllowOpen(c.AllowOpen);
    jumper->SetJumperState(c.Start);
    jumper->SetCheckedState(c.CheckedState);
    jumper->SetCheckBox(box);
    // What the form's own handlers see: the pair already in step, once per change.
    int boxClicks = 0, jumperClicks = 0;
    // The check runs inside the handler: the jumper must have followed already when the form hears
    // of the box, so a handler can read either side.
    box->OnClick = [&](TObject*) {
        ++boxClicks;
        EXPECT_TRUE(jumper->InStepWithCheckBox());
    };
    jumper->OnClick = [&](TObject*) {
        ++jumperClicks;
        EXPECT_TRUE(jumper->InStepWithCheckBox());
    };
    int step = 0;
    for (const PairCase::Step& s : c.Steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        // Remembered before the step, because a box click is expected only if the tick changes.
        // Ticking a box that is already ticked must give none.
        const bool wasTicked = box->Checked();
        switch (s.Do) {
        case PairStep::ClickJumper:
            jumper->Click();
            break;
        case PairStep::Tick:
            box->SetChecked(true);
            break;
        case PairStep::Clear:
            box->SetChecked(false);
            break;
        case PairStep::UserToggle:
            box->UserToggled();
            break;
        case PairStep::WriteJumper:
            // Writing the state from code has to move the box as a click does, but without running
            // the jumper's OnClick.
            jumper->SetJumperState(s.Target);
            break;
        }
        EXPECT_EQ(jumper->JumperState(), s.Expected);
        EXPECT_EQ(box->Checked(), s.Ticked);
        EXPECT_EQ(boxClicks, 0 + (wasTicked != s.Ticked ? 1 : 0));
        boxClicks = 0;
    }
    // Only clicks on the jumper may run its OnClick, two in the first case and three in the
    // second. Moves caused by the box or by code must not be counted.
    EXPECT_EQ(jumperClicks, std::count_if(c.Steps.begin(), c.Steps.end(), [](const auto& s) {
                  return s.Do == PairStep::ClickJumper;
              }));
}

using S = PairCase::Step;
// Clearing the box sends the cap to the side opposite CheckedState, even where open is allowed: to
// right in the first case, to left in the second. In the second case the clicks go from open to
// left, right and open again, with the box unticked, ticked and unticked. Any state other than
// CheckedState counts as unticked, so left and open both agree with a clear box.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CoupledPair,
    ::testing::Values(
        // As the built-in card's pairs: ticked is the left pins, the jumper never opens.
        PairCase{"TickedIsLeft",
                 jsLeft,
                 false,
                 jsRight,
                 {S{PairStep::ClickJumper, jsLeft, true}, S{PairStep::ClickJumper, jsRight, false},
                  S{PairStep::Tick, jsLeft, true}, S{PairStep::Tick, jsLeft, true},
                  S{PairStep::Clear, jsRight, false}, S{PairStep::UserToggle, jsLeft, true},
                  S{PairStep::WriteJumper, jsRight, false, jsRight}}},
        // Ticked is the right pins, and the cap may come off: clicking from the ticked side to
        // open clears the box and the jumper stays open rather than following the cleared box.
        PairCase{"TickedIsRightWithOpen",
                 jsRight,
                 true,
                 jsOpen,
                 {S{PairStep::ClickJumper, jsLeft, false}, S{PairStep::ClickJumper, jsRight, true},
                  S{PairStep::ClickJumper, jsOpen, false}, S{PairStep::Tick, jsRight, true},
                  S{PairStep::Clear, jsLeft, false},
                  S{PairStep::WriteJumper, jsOpen, false, jsOpen},
                  S{PairStep::UserToggle, jsRight, true}}}),
    [](const auto& Info) { return String(Info.param.Name); });

// Three pairs with names of the card's own, from form data: each keeps to its own box, and a
// pair that starts out of step is left as written (the card's check reports it).
TEST(CoupledPair, PairsFromFormDataKeepToTheirOwnBoxes) {
    TOwned<TForm> root(new TForm(nullptr));
    // WatchdogJumper and LatchJumper leave CheckedState at its default, left. The first is on the
    // right with a clear box and so in step; the last is on the right with a ticked box and so out
    // of step. ResetJumper is on the right with a ticked box, which agrees because its
    // CheckedState is right.
    ReadFormData(*root, R"(object Root: TForm
  object Panel1: TRadioPanel
    object WatchdogBox: TCheckBox
    end
    object WatchdogJumper: TThreeJumper
      JumperState = jsRight
      CheckBox = WatchdogBox
    end
    object ResetBox: TCheckBox
      Checked = True
    end
    object ResetJumper: TThreeJumper
      JumperState = jsRight
      CheckedState = jsRight
      CheckBox = ResetBox
    end
    object LatchBox: TCheckBox
      Checked = True
    end
    object LatchJumper: TThreeJumper
      JumperState = jsRight
      CheckBox = LatchBox
    end
  end
end
)",
                 "pairs.form");
    const auto get = [&](const char* Name) { return root->FindComponent(Name); };
    auto* watchdog = As<TThreeJumper>(get("WatchdogJumper"));
    auto* reset = As<TThreeJumper>(get("ResetJumper"));
    auto* latch = As<TThreeJumper>(get("LatchJumper"));
    // The pointers are used without further checks below, so a missing or differently typed object
    // has to end the test here.
    ASSERT_TRUE(watchdog && reset && latch);
    EXPECT_EQ(watchdog->CheckBox(), get("WatchdogBox"));
    EXPECT_EQ(reset->CheckedState(), jsRight);
    EXPECT_TRUE(watchdog->InStepWithCheckBox());
    EXPECT_TRUE(reset->InStepWithCheckBox());
    EXPECT_FALSE(latch->InStepWithCheckBox());
    EXPECT_EQ(latch->JumperState(), jsRight) << "loading moves no cap";

    reset->Click(); // right -> open: the box clears
    EXPECT_FALSE(reset->CheckBox()->Checked());
    // Ticking this box moves its own jumper to left. The checks that follow show that the other
    // two pairs keep the states they had.
    watchdog->CheckBox()->SetChecked(true);
    EXPECT_EQ(watchdog->JumperState(), jsLeft);
    EXPECT_EQ(reset->JumperState(), jsOpen);
    EXPECT_EQ(latch->JumperState(), jsRight);
    EXPECT_TRUE(latch->CheckBox()->Checked());
    latch->Click(); // right -> open; the box clears and the pair is in step from then on
    EXPECT_FALSE(latch->CheckBox()->Checked());
    EXPECT_TRUE(latch->InStepWithCheckBox());
}

TEST(CoupledPair, OnlyTheLeftOrRightPinsCanMeanTicked) {
    TOwned<TForm> root(new TForm(nullptr));
    // The message is compared as well as the type. The property stands on the third line of the
    // text, hence the 3 in it. Open is a proper jumper state, so the refusal has to name the two
    // states allowed here.
    try {
        ReadFormData(*root,
                     "object Root: TForm\n  object J: TThreeJumper\n"
                     "    CheckedState = jsOpen\n  end\nend\n",
                     "state.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "state.form:3: CheckedState jsOpen is not one of jsLeft, jsRight");
    }
}

// A jumper freed on its own leaves its box; the box goes on without calling into it.
TEST(CoupledPair, AJumperFreedAloneLeavesItsBox) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* box = new TCheckBox(form.get());
    box->SetParent(form.get());
    auto* jumper = new TThreeJumper(form.get());
    jumper->SetParent(form.get());
    jumper->SetCheckBox(box);
    // Freeing the jumper must also end its link with the box. If the box still held anything that
    // leads to the jumper, the next SetChecked would reach freed memory.
    jumper->Free();
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
}

} // namespace
