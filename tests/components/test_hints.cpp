// Tooltip texts: what circles and jumper pictures say of themselves by default, and a Hint from
// the card description in their place.
#include "SetupCtrls/ThreeJumper.h"
#include "platform/stdctrls/StdCtrls.h"
#include "tests/support/PopupFixture.h"

namespace {

// Compares the tooltip texts that HintTextOf gives for circles, jumpers and labels in various
// states. A circle gives its title without the ampersand and, if it can have a window, a second
// line that changes as the window is pinned and released. A jumper works its text out from
// orientation, state and AllowOpen, and takes over words from labels that lie in line with its
// cap. A Hint that was set replaces the default text.
class CircleHints : public PopupScene {};

TEST_F(CircleHints, TheTitleAndWhatAClickDoes) {
    TBoardHighlight* h = AddHighlight("H1", "&Interrupt Enable", htSettings, 100, 100);
    // Title and type both differ from the first circle, so the two are not linked and the missing
    // window of this one is its own.
    TBoardHighlight* bare = AddHighlight("H2", "&Port A", htOptions, 300, 100);
    bare->SetCreatePopup(false);
    PaintBoard();
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nClick to keep its window open.");
    // The click pins the popup and the second line changes with it. DoneClick, called directly and
    // without a sender, releases it, and the first wording must come back.
    h->Click();
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nIts window stays open until you press Done.");
    h->DoneClick(nullptr);
    EXPECT_EQ(HintTextOf(h), "Interrupt Enable\nClick to keep its window open.");
    EXPECT_EQ(HintTextOf(bare), "Port A")
        << "a circle without a window: a click does nothing to tell";
}

TEST_F(CircleHints, AHintFromTheCardDescriptionWins) {
    // The form is read from text instead of being put together by the scene's helpers, since the
    // hint has to arrive as a property of the description.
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
    // The given text stands alone: neither the title nor the line about clicking is added to it.
    EXPECT_EQ(HintTextOf(As<TControl>(form->FindComponent("Circle"))),
              "Set the base address of port A here");
    EXPECT_EQ(HintTextOf(As<TControl>(form->FindComponent("Jumper"))), "Leave this one alone");
}

// One row of the table: how the picture is turned, whether the cap may come off, the state, and
// the whole text expected.
struct JumperHint {
    TOrientationType Orientation;
    bool AllowOpen;
    TJumperState State;
    const char* Expected;
};

class JumperHints : public ::testing::TestWithParam<JumperHint> {};

// The state names a place in the unturned picture, but the text names what is seen. Turned to
// otDown, jsLeft reads as right; turned to otLeft, it reads as bottom.
TEST_P(JumperHints, WhereTheCapSitsAndWhereAClickMovesIt) {
    const JumperHint& k = GetParam();
    TOwned<TThreeJumper> j(new TThreeJumper(nullptr));
    // Set ahead of the state, so that jsOpen is given to a jumper that is already allowed to be
    // open.
    j->SetAllowOpen(k.AllowOpen);
    j->SetOrientation(k.Orientation);
    j->SetJumperState(k.State);
    EXPECT_EQ(HintTextOf(j.get()), k.Expected);
}

// The first two rows differ only in AllowOpen: from jsRight a click moves the cap to the left
// without it and takes the cap off with it. The third row goes on from open to left.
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

// A jumper speaks of its cap in the words that its panel writes in line with the cap's half of
// the picture: over or under a lying picture, beside a standing one.
struct WordCase {
    // Becomes the case's name in the test list, so it has to be unique and without spaces.
    const char* Name;
    TOrientationType Orientation;
    std::vector<std::pair<const char*, TRect>> Labels; // caption and bounds on the panel
    // The place before Orientation is applied, so jsLeft can be the right or the top pins on
    // screen.
    TJumperState State;
    // What the accessible info must give as value: the label's word, or a plain place such as
    // "left" when no label fits.
    const char* Value;
    const char* Hint;
};

class JumperWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(JumperWords, TheCapsPlaceInThePanelsWords) {
    const WordCase& k = GetParam();
    TOwned<TForm> form(new TForm(nullptr));
    auto* j = new TThreeJumper(form.get());
    j->SetParent(form.get());
    // With no open state in between, a click goes straight to the other end, so the hint can name
    // that end's label.
    j->SetAllowOpen(false);
    j->SetOrientation(k.Orientation);
    // A standing picture is 18 wide and 43 high, from (100, 100).
    const bool lying = k.Orientation == otUp || k.Orientation == otDown;
    // A lying picture covers 100 to 143 across and 100 to 118 down, so its halves meet near 121. A
    // standing one has the two sizes swapped.
    j->SetBounds(100, 100, lying ? 43 : 18, lying ? 18 : 43);
    j->SetJumperState(k.State);
    for (const auto& [caption, r] : k.Labels) {
        auto* l = new TLabel(form.get());
        l->SetParent(form.get());
        // Turned off before the bounds are set, as a label that sizes itself would fit its caption
        // instead of keeping the case's rectangle.
        l->SetAutoSize(false);
        l->SetCaption(caption);
        l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    const TAccessibleInfo info = j->AccessibleInfo();
    EXPECT_EQ(info.Value, k.Value);
    EXPECT_EQ(HintTextOf(j), k.Hint);
    ASSERT_TRUE(info.Range);
    // The number stays the raw state however the picture is turned: upside down, jsLeft has the
    // value "DIS" but still reports jsLeft here.
    EXPECT_EQ(info.Range->Current, static_cast<int>(k.State));
}

// Labels as the product's panel has them: "EN" over the left half, "DIS" over the right.
const std::vector<std::pair<const char*, TRect>> kAbove{{"EN", Bounds(76, 84, 41, 17)},
                                                        {"DIS", Bounds(124, 84, 41, 17)}};

// In the second case "ON" ends at 77, 23 above the picture, while "YES" starts at 120, 2 below it,
// so "YES" wins. It covers only the left half, so the right end is named by its pins alone. In the
// last case "EN" ends at 37, 63 above the picture, and is not used.
INSTANTIATE_TEST_SUITE_P(
    Table, JumperWords,
    ::testing::Values(
        WordCase{"Above", otUp, kAbove, jsLeft, "EN",
                 "EN: cap on the left and middle pins.\nA click moves the cap to DIS (the right "
                 "and middle pins)."},
        WordCase{"BelowIsNearerThanFarAbove",
                 otUp,
                 {{"ON", Bounds(76, 60, 41, 17)}, {"YES", Bounds(100, 120, 20, 17)}},
                 jsLeft,
                 "YES",
                 "YES: cap on the left and middle pins.\nA click moves the cap to the right and "
                 "middle pins."},
        WordCase{"TurnedUpsideDown", otDown, kAbove, jsLeft, "DIS",
                 "DIS: cap on the right and middle pins.\nA click moves the cap to EN (the left "
                 "and middle pins)."},
        WordCase{"StandingWithWordsBeside",
                 otRight,
                 {{"A", Bounds(80, 100, 16, 17)}, {"B", Bounds(122, 124, 16, 17)}},
                 jsLeft,
                 "A",
                 "A: cap on the top and middle pins.\nA click moves the cap to B (the bottom and "
                 "middle pins)."},
        WordCase{"NoWordsInLine",
                 otUp,
                 {{"IEN0", Bounds(148, 100, 43, 18)}},
                 jsRight,
                 "right",
                 "Cap on the right and middle pins.\nA click moves the cap to the left and middle "
                 "pins."},
        // A caption over the whole picture names the jumper, not one place of its cap.
        WordCase{"CaptionOverTheWholePicture",
                 otUp,
                 {{"JP1 polarity", Bounds(88, 80, 80, 17)}},
                 jsRight,
                 "right",
                 "Cap on the right and middle pins.\nA click moves the cap to the left and middle "
                 "pins."},
        WordCase{"TooFarAway",
                 otUp,
                 {{"EN", Bounds(76, 20, 41, 17)}},
                 jsLeft,
                 "left",
                 "Cap on the left and middle pins.\nA click moves the cap to the right and middle "
                 "pins."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A caption alone gives no tooltip; the text appears only once a Hint is set.
TEST(LabelHints, ALabelHasNoTooltipOfItsOwn) {
    TOwned<TLabel> l(new TLabel(nullptr));
    l->SetCaption("EN");
    EXPECT_EQ(HintTextOf(l.get()), "");
    l->SetHint("Enabled");
    EXPECT_EQ(HintTextOf(l.get()), "Enabled");
}

} // namespace
