// The board panel: sizes from its picture, centring, the saved design position, opacity.
#include "SetupCtrls/BoardImage.h"
#include "platform/stdctrls/Label.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives a bitmap of the wanted size with no pixels set; the caller owns it and has to keep it
// alive while its canvas is in use.
std::unique_ptr<TBitmap> MakeBitmap(int w, int h) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    return b;
}

// Both the bitmap and the picture end with this call, so what the tests read from the board later
// rests on what SetPicture took over, not on these locals.
void SetPictureSize(TBoardImage& board, int w, int h) {
    auto b = MakeBitmap(w, h);
    TPicture p;
    p.SetGraphic(b.get());
    board.SetPicture(p);
}

// Paints the panel as the window system would: onto a surface of its own size.
void PaintOnce(TBoardImage& board) {
    // An auto-sized panel whose picture is empty can shrink to 0 by 0; the surface still gets at
    // least one pixel each way.
    auto surface = MakeBitmap(std::max(1, board.Width()), std::max(1, board.Height()));
    board.PaintWindow(*surface->Canvas());
}

// The form owns the board and is its parent too, so the plain pointer is valid as long as Form is
// and must not be deleted by a test.
struct Fixture : ::testing::Test {
    TOwned<TForm> Form{new TForm(nullptr)};
    TBoardImage* Board = nullptr;
    void SetUp() override {
        Board = new TBoardImage(Form.get());
        Board->SetParent(Form.get());
    }
};

TEST(BoardImage, ANewPanelIsSquareAutoSizingScalingAndCentring) {
    TOwned<TBoardImage> b(new TBoardImage(nullptr));
    EXPECT_EQ(b->Width(), 105);
    EXPECT_EQ(b->Height(), 105);
    EXPECT_TRUE(b->AutoSize());
    EXPECT_TRUE(b->Scale());
    EXPECT_TRUE(b->CenterOnForm());
    EXPECT_EQ(b->Picture()->Graphic(), nullptr);
    EXPECT_EQ(b->Aspect(), 1.0);
}

// At design time a paint sets the height to the width times the picture's height/width. For a 2 by
// 1 picture the aspect is 0.5: width 5 gives 2.5 and becomes 2, width 7 gives 3.5 and becomes 4,
// width 9 gives 4.5 and becomes 4. Rounding halves up would give 3 and 5 for the first and last,
// and truncating would give 3 for the middle one.
TEST_F(Fixture, DesignTimeScalingRoundsHalvesToEven) {
    Board->SetAutoSize(false);
    Board->SetDesigning(true);
    PaintOnce(*Board);
    EXPECT_EQ(Board->Height(), Board->Width()) << "no picture: the panel stays square";

    struct Case {
        int PicW, PicH, Width, Height;
    };
    for (const Case c :
         {Case{600, 420, 600, 420}, Case{2, 1, 5, 2}, Case{2, 1, 7, 4}, Case{2, 1, 9, 4}}) {
        SetPictureSize(*Board, c.PicW, c.PicH);
        // Just the width is set; the height follows in the paint below, so checking it before
        // PaintOnce would read the previous case's height.
        Board->SetWidth(c.Width);
        PaintOnce(*Board);
        EXPECT_EQ(Board->Height(), c.Height) << c.Width << " wide at " << c.PicH << "/" << c.PicW;
    }
    EXPECT_DOUBLE_EQ(Board->Aspect(), 0.5);
    Board->Picture()->SetGraphic(nullptr);
    EXPECT_DOUBLE_EQ(Board->Aspect(), 0.5) << "clearing the picture keeps the last aspect";
}

// The picture is 51 pixels wider than the panel: (100 - 151) / 2 is -25.5, which has to become
// -25, where rounding down would give -26. The height divides evenly: (100 - 40) / 2 is 30.
TEST_F(Fixture, CentringTruncatesTowardZero) {
    Board->SetAutoSize(false);
    Board->SetCenterOnForm(false);
    Board->SetBounds(0, 0, 100, 100);
    SetPictureSize(*Board, 151, 40);
    Board->SetCenter(true);
    EXPECT_EQ(Board->PictureRect(), Bounds(-25, 30, 151, 40));

    // A panel larger than its form keeps its top-left corner in view, cut at the right and
    // bottom, rather than being centred off the form.
    Board->SetBounds(0, 0, 151, 100);
    // Plain centring would put the panel at -25, -25 here; both coordinates are held at 0 instead.
    Form->SetBounds(0, 0, 100, 50);
    Board->SetCenterOnForm(true);
    PaintOnce(*Board);
    EXPECT_EQ(Board->Left(), 0);
    EXPECT_EQ(Board->Top(), 0);
}

// The first paint notes where the panel stood before it moves it, so the order inside that paint
// matters: centring first would save 200, 190. The numbers come from (1000 - 600) / 2 and (800 -
// 420) / 2, and after the resize from (1200 - 600) / 2.
TEST_F(Fixture, TheFirstPaintSavesTheDesignPositionAndLaterPaintsCentre) {
    Board->SetAutoSize(false);
    Board->SetBounds(166, 122, 600, 420);
    Form->SetBounds(0, 0, 1000, 800);
    PaintOnce(*Board);
    EXPECT_EQ(Board->SavedLeft(), 166);
    EXPECT_EQ(Board->SavedTop(), 122);
    EXPECT_EQ(Board->Left(), 200);
    EXPECT_EQ(Board->Top(), 190);
    Form->SetBounds(0, 0, 1200, 900);
    PaintOnce(*Board);
    EXPECT_EQ(Board->Left(), 300);
    EXPECT_EQ(Board->SavedLeft(), 166) << "the saved place never changes after the first paint";

    Board->SetCenterOnForm(false);
    // Centring in this window would give a left of (700 - 600) / 2 = 50, so a left that is still
    // 300 shows that neither the resize nor the paint moved the panel.
    Form->SetBounds(0, 0, 700, 500);
    EXPECT_EQ(Board->Left(), 300) << "CenterOnForm takes effect at the next paint only";
    PaintOnce(*Board);
    EXPECT_EQ(Board->Left(), 300) << "without centring the panel stays where it was";
}

// After its first paint the panel follows every change of the window's size at once, without
// waiting for a paint (a panel outside the window is never painted), and never covers the
// heading aligned to the window's top.
TEST_F(Fixture, ResizingTheWindowCentresThePanelAtOnceBelowTheHeading) {
    Board->SetAutoSize(false);
    Board->SetBounds(166, 122, 600, 420);
    Form->SetBounds(0, 0, 1280, 1000);
    auto* heading = new TLabel(Form.get());
    heading->SetAlign(alTop);
    // With automatic sizing on, the label could take its height from its text, and the expected
    // tops below count on exactly 30.
    heading->SetAutoSize(false);
    heading->SetHeight(30);
    heading->SetParent(Form.get());
    PaintOnce(*Board);
    struct Case {
        int Width, Height;
        TPoint Board;
    } const cases[] = {
        {1280, 1000, {340, 290}}, {823, 618, {111, 99}}, {640, 480, {20, 30}},
        {500, 400, {0, 30}},      {200, 100, {0, 30}},   {1280, 1000, {340, 290}},
    };
    // The panel is centred on the whole window and then held at or below the heading's lower edge,
    // and at or right of 0. At 823 by 618 that is 111 (from 111.5) and 99; at 500 by 400 centring
    // gives -50 and -10, which become 0 and 30. The last case repeats the first to show that being
    // held at the edges leaves no trace.
    for (const Case& c : cases) {
        Form->SetBounds(40, 40, c.Width, c.Height);
        EXPECT_EQ((TPoint{Board->Left(), Board->Top()}), c.Board) << c.Width << "x" << c.Height;
    }
    EXPECT_EQ(Board->SavedLeft(), 166);
    EXPECT_EQ(Board->SavedTop(), 122);
}

// A paint centres again after whatever changed the room or the panel since the last centring,
// also when the parent was not realigned; a paint after no change leaves the panel in place.
TEST_F(Fixture, APaintCentresAgainAfterAChangeTheParentsLayoutDidNotSee) {
    // Centred on its own the panel would have a top of (800 - 420) / 2 = 190, but the heading's
    // 250 pixels push it down to 250. Once the heading is gone, 190 comes back. A picture of 400
    // by 300 gives (1000 - 400) / 2 = 300 and (800 - 300) / 2 = 250.
    struct Case {
        const char* What;
        std::function<void(TBoardImage&, TLabel&)> Change;
        TPoint Board;
    } const cases[] = {
        {"nothing", [](TBoardImage&, TLabel&) {}, {200, 250}},
        {"the heading leaves", [](TBoardImage&, TLabel& h) { h.SetParent(nullptr); }, {200, 190}},
        {"the picture resizes the panel",
         [](TBoardImage& b, TLabel&) { SetPictureSize(b, 400, 300); },
         {300, 250}},
        {"the panel is moved", [](TBoardImage& b, TLabel&) { b.SetLeft(5); }, {200, 250}},
    };
    for (const Case& c : cases) {
        TOwned<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 1000, 800);
        auto* board = new TBoardImage(form.get());
        // Automatic sizing stays on here, unlike in the tests above, so the picture gives the
        // panel its size; the case that changes the picture depends on it.
        SetPictureSize(*board, 600, 420);
        board->SetParent(form.get());
        auto* heading = new TLabel(form.get());
        heading->SetAlign(alTop);
        heading->SetAutoSize(false);
        heading->SetHeight(250);
        heading->SetParent(form.get());
        PaintOnce(*board);
        ASSERT_EQ((TPoint{board->Left(), board->Top()}), (TPoint{200, 250})) << c.What;
        c.Change(*board, *heading);
        PaintOnce(*board);
        EXPECT_EQ((TPoint{board->Left(), board->Top()}), c.Board) << c.What;
    }
}

// CanAutoSize reads the proposed width and height and overwrites them through its references,
// which is why both are set again before each call.
TEST_F(Fixture, AutoSizeTakesThePicturesSizeAndAnEmptyPictureProposesNothingAtRunTime) {
    SetPictureSize(*Board, 60, 30);
    EXPECT_EQ(Board->Width(), 60);
    EXPECT_EQ(Board->Height(), 30);
    int w = 200, h = 100;
    Board->Picture()->SetGraphic(nullptr);
    EXPECT_TRUE(Board->CanAutoSize(w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    Board->SetDesigning(true);
    w = 200, h = 100;
    EXPECT_TRUE(Board->CanAutoSize(w, h));
    EXPECT_EQ(w, 200) << "at design time an empty picture leaves the size alone";
    Board->SetDesigning(false);
    // Alignment to the top leaves the width to the parent, so the proposal keeps 200 and takes
    // just the picture's 30 for the height.
    Board->SetAlign(alTop);
    SetPictureSize(*Board, 60, 30);
    w = 200, h = 100;
    Board->CanAutoSize(w, h);
    EXPECT_EQ(w, 200) << "a top-aligned panel takes only the height";
    EXPECT_EQ(h, 30);
}

// No paint happens in this test: the setters themselves have to bring csOpaque up to date. A 10 by
// 10 picture covers the 100 by 100 panel when stretched but not otherwise, while one of 100 by 120
// covers it at its own size. Transparent overrides that cover.
TEST_F(Fixture, OpaqueWhenStretchedOrCoveredByTheGraphic) {
    Board->SetAutoSize(false);
    Board->SetBounds(0, 0, 100, 100);
    Board->SetStretch(true);
    SetPictureSize(*Board, 10, 10);
    EXPECT_TRUE(Board->ControlStyle().Contains(csOpaque));
    Board->SetStretch(false);
    EXPECT_FALSE(Board->ControlStyle().Contains(csOpaque));
    SetPictureSize(*Board, 100, 120);
    EXPECT_TRUE(Board->ControlStyle().Contains(csOpaque));
    Board->SetTransparent(true);
    EXPECT_FALSE(Board->ControlStyle().Contains(csOpaque));
    Board->Picture()->SetGraphic(nullptr);
    EXPECT_FALSE(Board->ControlStyle().Contains(csOpaque));
}

// Unstretched, the picture fills pixels 0 to 9 each way, so 5,5 is red and 30,15 is not.
// Stretched, it fills the full 40 by 20. The same surface serves both paints, and the first check
// at 30,15 shows that the red found there later comes from the second.
TEST_F(Fixture, ThePictureIsDrawnIntoThePictureRect) {
    Board->SetAutoSize(false);
    Board->SetCenterOnForm(false);
    Board->SetBounds(0, 0, 40, 20);
    auto red = MakeBitmap(10, 10);
    red->Canvas()->Brush()->SetColor(clRed);
    red->Canvas()->FillRect(Rect(0, 0, 10, 10));
    TPicture p;
    p.SetGraphic(red.get());
    Board->SetPicture(p);
    auto surface = MakeBitmap(40, 20);
    Board->PaintWindow(*surface->Canvas());
    EXPECT_EQ(surface->Canvas()->Pixel(5, 5), clRed);
    EXPECT_NE(surface->Canvas()->Pixel(30, 15), clRed);
    Board->SetStretch(true);
    Board->PaintWindow(*surface->Canvas());
    EXPECT_EQ(surface->Canvas()->Pixel(30, 15), clRed);
}

} // namespace
