// The designer over a card: panels stand where their popups open, a drag or a key moves and
// sizes what the description can hold, undo and redo walk the steps back and forth, and a save
// changes only the bounds lines of what moved.
#include "tests/support/CardFolderFixture.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "app/DesignWindow.h"

#include <sys/stat.h>

namespace {

using namespace fixture;

class Designer : public CardFolder {
  protected:
    void SetUp() override {
        CardFolder::SetUp();
        Card = Read();
        Form.reset(new TMainForm(nullptr, Card));
        Design = std::make_unique<TDesignWindow>(*Form, Card, TDesignWindow::TView{},
                                                 [this](const String& Before, const String& After) {
                                                     SavedTexts = {Before, After};
                                                 });
        Form->Show();
        // The panels go to their popups' places once the board has painted and centred itself.
        ASSERT_TRUE(PumpUntil([this] { return Item("PanelA").Control->Visible(); }));
        ASSERT_TRUE(PumpUntil([this] { return Item("PanelA").Control->Left() != 640; }));
    }
    void TearDown() override {
        Design.reset();
        Form.reset();
        CardFolder::TearDown();
    }

    int Index(const String& Name) const { return Design->Model().IndexOf(Name); }
    const TDesignItem& Item(const String& Name) const {
        return Design->Model().Items().at(Index(Name));
    }
    TPoint Centre(const String& Name) const {
        const TRect r = Design->DisplayRect(Index(Name));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A press, a few steps of motion and a release, as a hand drags.
    void Drag(TPoint From, int Dx, int Dy) {
        Design->MouseDown(mbLeft, {}, From);
        for (int i = 1; i <= 4; ++i)
            Design->MouseMove({}, {From.X + Dx * i / 4, From.Y + Dy * i / 4});
        Design->MouseUp(mbLeft, {}, {From.X + Dx, From.Y + Dy});
    }
    void Key(unsigned short K, TShiftState Shift = {}) { EXPECT_TRUE(Design->KeyDown(K, Shift)); }

    TCardDescription Card;
    TOwned<TMainForm> Form;
    std::unique_ptr<TDesignWindow> Design;
    std::pair<String, String> SavedTexts;
};

TEST_F(Designer, PanelsStandWhereTheirPopupsOpen) {
    // The same card run without the designer opens the popup the program's way.
    TOwned<TMainForm> run(new TMainForm(nullptr, Card));
    run->Show();
    auto* board = static_cast<TBoardImage*>(run->FindComponent("BoardImage1"));
    ASSERT_TRUE(PumpUntil([&] { return board->Left() != 20; }));
    auto* circle = static_cast<TBoardHighlight*>(run->FindComponent("CircleA"));
    circle->Perform(CM_MOUSEENTER, 0, 0);
    TPopupForm* popup = circle->Popup();
    ASSERT_TRUE(popup && popup->Visible());

    const TRect frame = Design->PopupFrame(Index("PanelA"));
    EXPECT_EQ(popup->Left() - run->ClientOrigin().X, frame.Left);
    EXPECT_EQ(popup->Top() - run->ClientOrigin().Y, frame.Top);
    EXPECT_EQ(popup->Width(), frame.Width());
    EXPECT_EQ(popup->Height(), frame.Height());
    // Beside the board: the panel's written place moved by as much as the board was centred.
    EXPECT_EQ(frame.Left, 640 + (250 - 20));
    // The panel itself shows inside the frame, where the popup's client area begins.
    const TNonClientMetrics nc = NonClientMetricsFor(bsSizeToolWin);
    EXPECT_EQ(Item("PanelA").Control->BoundsRect(),
              Bounds(frame.Left + nc.Left, frame.Top + nc.Top, 200, 100));
    EXPECT_EQ(Item("PanelA").Bounds, Bounds(640, 40, 200, 100));
}

struct DragCase {
    const char* What;
    const char* Item;
    bool Handle; // the bottom-right handle, or the item itself
    int Dx, Dy;
    TRect Expected; // as the description writes it
};

void PrintTo(const DragCase& C, std::ostream* Out) {
    *Out << C.What;
}

class Drags : public Designer, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, PlaceWhatTheDescriptionCanHold) {
    const DragCase& c = GetParam();
    const TRect before = Item(c.Item).Bounds;
    // A click selects; a drag of the selection's corner handle sizes it.
    Design->MouseDown(mbLeft, {}, Centre(c.Item));
    Design->MouseUp(mbLeft, {}, Centre(c.Item));
    const TRect shown = Design->DisplayRect(Index(c.Item));
    Drag(c.Handle ? TPoint{shown.Right, shown.Bottom} : Centre(c.Item), c.Dx, c.Dy);

    EXPECT_EQ(Item(c.Item).Bounds, c.Expected);
    const TRect actual = Item(c.Item).Control->BoundsRect();
    if (Item(c.Item).Kind == TDesignKind::Panel) {
        EXPECT_EQ(actual.Width(), c.Expected.Width());
        EXPECT_EQ(actual.Height(), c.Expected.Height());
    } else {
        EXPECT_EQ(actual, c.Expected);
    }
    EXPECT_TRUE(Design->Model().Modified());

    Key('Z', {ssCtrl});
    EXPECT_EQ(Item(c.Item).Bounds, before);
    EXPECT_FALSE(Design->Model().Modified());
    Key('Z', {ssCtrl, ssShift});
    EXPECT_EQ(Item(c.Item).Bounds, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drags,
    ::testing::Values(
        DragCase{"a circle 40 pixels right", "CircleA", false, 40, 0, Bounds(140, 100, 50, 50)},
        DragCase{"a circle stays on its board", "CircleA", false, 2000, 2000,
                 Bounds(550, 370, 50, 50)},
        DragCase{"a circle sized by its corner", "CircleA", true, 30, 10, Bounds(100, 100, 80, 60)},
        DragCase{"no smaller than a handle's reach", "CircleA", true, -200, -200,
                 Bounds(100, 100, 4, 4)},
        DragCase{"a panel 100 pixels down", "PanelA", false, 0, 100, Bounds(640, 140, 200, 100)},
        DragCase{"a panel no larger than a control may be", "PanelA", true, 40000, 40000,
                 Bounds(640, 40, 32767, 16777216 / 32767)},
        DragCase{"a jumper stays in its panel", "JumperA", false, -100, -100,
                 Bounds(0, 0, 43, 18)}));

TEST_F(Designer, KeysSelectMoveAndSize) {
    Key(VK_TAB);
    EXPECT_EQ(Design->Model().Selected(), Index("CircleA"));
    for (const char* next : {"CircleB", "PanelA", "LabelA", "JumperA", "CircleA"}) {
        Key(VK_TAB);
        EXPECT_EQ(Design->Model().Selected(), Index(next));
    }
    Key(VK_TAB, {ssShift});
    EXPECT_EQ(Design->Model().Selected(), Index("JumperA"));

    Key(VK_RIGHT);
    EXPECT_EQ(Item("JumperA").Bounds, Bounds(41, 30, 43, 18));
    Key(VK_DOWN, {ssShift});
    EXPECT_EQ(Item("JumperA").Bounds, Bounds(41, 40, 43, 18)); // by the grid's 10 pixels
    Key(VK_RIGHT, {ssCtrl});
    EXPECT_EQ(Item("JumperA").Bounds, Bounds(41, 40, 44, 18));
    EXPECT_EQ(Item("JumperA").Control->BoundsRect(), Bounds(41, 40, 44, 18));
    Key(VK_ADD);
    Key(VK_UP, {ssShift});
    EXPECT_EQ(Item("JumperA").Bounds, Bounds(41, 20, 44, 18)); // now by 20
    for (int i = 0; i < 4; ++i)
        Key('Z', {ssCtrl});
    EXPECT_EQ(Item("JumperA").Bounds, Bounds(40, 30, 43, 18));
    Key(VK_ESCAPE);
    EXPECT_EQ(Design->Model().Selected(), -1);
}

TEST_F(Designer, StatusTellsTheBoardAndFormPointAndWhatLiesThere) {
    // The circle's top-left pixel: board (100, 100); the board was written at (20, 40).
    const TRect circle = Design->DisplayRect(Index("CircleA"));
    Design->MouseMove({}, {circle.Left, circle.Top});
    EXPECT_EQ(Design->StatusText(0), "Board 100, 100   Form 120, 140");
    EXPECT_EQ(Design->StatusText(1), "CircleA (TBoardHighlight) 100, 100, 50 x 50");
    // A panel's popup frame gives form coordinates as the panel's Left and Top write them.
    const TRect frame = Design->PopupFrame(Index("PanelA"));
    Design->MouseMove({}, {frame.Left, frame.Top});
    EXPECT_EQ(Design->FormPoint({frame.Left, frame.Top}), (TPoint{640, 40}));
    EXPECT_EQ(Design->StatusText(1), "PanelA (TRadioPanel) 640, 40, 200 x 100");
}

TEST_F(Designer, SaveChangesOnlyTheLinesOfWhatMoved) {
    ::chmod(Description().c_str(), 0640);
    Drag(Centre("CircleA"), 40, 0);
    Drag(Centre("PanelA"), 0, 100);
    ASSERT_TRUE(Design->Save());

    String expected = Replaced(kCardText, "      Left = 100 // over", "      Left = 140 // over");
    expected =
        Replaced(expected, "    Left = 640\n    Top = 40\n", "    Left = 640\n    Top = 140\n");
    EXPECT_EQ(ReadFile(Description()), expected);
    EXPECT_EQ(SavedTexts.first, kCardText);
    EXPECT_EQ(SavedTexts.second, expected);
    EXPECT_FALSE(Design->Model().Modified());
    struct stat st {};
    ASSERT_EQ(::stat(Description().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir))
        ++files;
    EXPECT_EQ(files, 2);

    // Nothing moved since: the file stays as it is.
    SavedTexts = {};
    EXPECT_TRUE(Design->Save());
    EXPECT_EQ(SavedTexts.second, "");
    EXPECT_EQ(ReadFile(Description()), expected);
}

TEST_F(Designer, SaveKeepsAnEditMadeMeanwhileInAnotherProgram) {
    const String edited = Replaced(kCardText, "Caption = 'Setup'", "Caption = 'Set up'");
    SaveAsEditor(Description(), edited);
    Drag(Centre("CircleB"), 0, 20);
    ASSERT_TRUE(Design->Save());
    EXPECT_EQ(ReadFile(Description()), Replaced(edited, "      Top = 200\n", "      Top = 220\n"));
}

TEST_F(Designer, SaveRefusesAFileThatLostWhatMovedAndLeavesItAlone) {
    const String edited = Replaced(kCardText, "object CircleB", "object CircleC");
    SaveAsEditor(Description(), edited);
    Drag(Centre("CircleB"), 0, 20);
    EXPECT_FALSE(Design->Save());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("there is no object named CircleB"), String::npos) << Boxes[0];
    EXPECT_EQ(ReadFile(Description()), edited);
    EXPECT_TRUE(Design->Model().Modified());
}

TEST_F(Designer, ClosingWithUnsavedMovesAsksFirst) {
    Drag(Centre("CircleA"), 10, 0);
    TCloseAction action = caHide;
    Answer = IDCANCEL;
    Form->OnClose(Form.get(), action);
    EXPECT_EQ(action, caNone);
    EXPECT_EQ(ReadFile(Description()), kCardText);
    Answer = IDYES;
    action = caHide;
    Form->OnClose(Form.get(), action);
    EXPECT_EQ(action, caHide);
    EXPECT_NE(ReadFile(Description()), kCardText);
    EXPECT_EQ(Boxes.size(), 2u);
}

} // namespace
