// Tooltip texts: what circles and jumper pictures say of themselves by default, and a Hint from
// the card description in their place.
#include "PopupFixture.h"
#include "SetupCtrls/ThreeJumper.h"

namespace {

class CircleHints : public PopupScene {};

// Follows one circle through its states: the second line of the hint depends on whether the window
// is being kept open, which Click begins and DoneClick ends. The ampersand that marks the shortcut
// letter in a title must not appear in the hint.
TEST_F(CircleHints, TheTitleAndWhatAClickDoes) {
    TBoardHighlight* h = AddHighlight("H1", "&Interrupt Enable", htSettings, 100, 100);
    TBoardHighlight* bare = AddHighlight("H2", "&Port A", htOptions, 300, 100);
    bare->SetCreatePopup(false);
    PaintBoard();
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nClick to keep its window open.");
    h->Click();
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nIts window stays open until you press Done.");
    h->DoneClick(nullptr);
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nClick to keep its window open.");
    EXPECT_EQ(HintTextOf(bare), "Port A")
        << "a circle without a window: a click does nothing to tell";
}

TEST_F(CircleHints, AHintFromTheCardDescriptionWins) {
    TOwned<TForm> form(new TForm(nullptr));
    form->InitFromText("object Card: TForm\n"
                       "  object Board: TBoardImage\n"
                       "    object Circle: TBoardHighlight\n"
                       "      Title = '&Port A'\n"
                       "      Hint = 'Set the base address of port A here'\n"
                       "    end\n"
                       "    object Jumper: TThreeJumper\n"
                       "      Hint = 'Leave this one alone'\n"
                       "    end\n"
                       "  end\n"
                       "end\n",
                       "card.form");
    // The circle has a title too, but the given Hint replaces the whole default text, including
    // the sentence about clicking.
    EXPECT_EQ(HintTextOf(dynamic_cast<TControl*>(form->FindComponent("Circle"))),
              "Set the base address of port A here");
    EXPECT_EQ(HintTextOf(dynamic_cast<TControl*>(form->FindComponent("Jumper"))),
              "Leave this one alone");
}

// Expected describes what the user sees, so it depends on State and Orientation together.
struct JumperHint {
    TOrientationType Orientation;
    bool AllowOpen;
    TJumperState State;
    const char* Expected;
};

class JumperHints : public ::testing::TestWithParam<JumperHint> {};

TEST_P(JumperHints, WhereTheCapSitsAndWhereAClickMovesIt) {
    const JumperHint& k = GetParam();
    TOwned<TThreeJumper> j(new TThreeJumper(nullptr));
    j->SetAllowOpen(k.AllowOpen);
    j->SetOrientation(k.Orientation);
    j->SetJumperState(k.State);
    EXPECT_EQ(HintTextOf(j.get()), k.Expected);
}

// Orientation decides which side a state shows on: jsRight reads as right with otUp, but with
// otDown it is jsLeft that reads as right, and with otLeft jsLeft reads as bottom. With AllowOpen
// a click goes from left to right, then to open, then back to left; without it the cap just
// changes sides. In the otDown row the step from jsLeft to jsRight is therefore announced as a
// move to the left pins.
INSTANTIATE_TEST_SUITE_P(
    Table, JumperHints,
    ::testing::Values(
        JumperHint{otUp, false, jsRight,
                   "Cap on the right and middle pins.\nA click moves the cap to the left and "
                   "middle pins."},
        JumperHint{otUp, true, jsRight,
                   "Cap on the right and middle pins.\nA click takes the cap off."},
        JumperHint{
            otUp, true, jsOpen,
            "No cap: the jumper is open.\nA click moves the cap to the left and middle pins."},
        JumperHint{otDown, true, jsLeft,
                   "Cap on the right and middle pins.\nA click moves the cap to the left and "
                   "middle pins."},
        JumperHint{otLeft, false, jsLeft,
                   "Cap on the bottom and middle pins.\nA click moves the cap to the top and "
                   "middle pins."}));

// A caption alone gives an empty string, unlike a circle, whose title is the start of its default
// hint.
TEST(LabelHints, ALabelHasNoTooltipOfItsOwn) {
    TOwned<TLabel> l(new TLabel(nullptr));
    l->SetCaption("EN");
    EXPECT_EQ(HintTextOf(l.get()), "");
    l->SetHint("Enabled");
    EXPECT_EQ(HintTextOf(l.get()), "Enabled");
}

} // namespace
