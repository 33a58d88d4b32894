// Highlight menu entries: where the category menus go, how entries are named and shared, and
// how choosing an entry and the popup's Previous, Next and Done buttons open and close popups.
#include "tests/support/BoardHighlightInside.h"
#include "tests/support/PopupFixture.h"

#include <algorithm>

namespace {

using HighlightMenus = PopupScene;

// Checks the menus a painted board builds from its highlights, and how menu entries and popup
// buttons open and close popups. Most tests add highlights with a title and a type and call
// PaintBoard before they look up an entry by category caption and title. Clicking that entry or a
// popup's button then has to change several things together: the popup's visibility, the
// highlight's pin and the entry's tick. The tables of cases vary the order of adding, the presence
// of a Help menu and the captions of menus that were there before.
struct OrderCase {
    THighlightType Types[3];
    bool WithHelp;
};

// Each case gets a scene of its own, so taking out Help or adding highlights in one case cannot
// show in the next.
class CategoryOrder : public PopupScene, public ::testing::WithParamInterface<OrderCase> {};

// The highlights are added in the order the case gives, but the expected bar stays the same. With
// options, settings, calibration the Options circle comes first, and its menu must still stand
// last of the three.
TEST_P(CategoryOrder, CategoriesLineUpAsSettingsCalibrationOptions) {
    const OrderCase& c = GetParam();
    // Without Help there is no menu for the categories to stand in front of, so these cases check
    // that they then end the bar.
    if (!c.WithHelp) Menu->Items()->Remove(static_cast<TMenuItem*>(Main->FindComponent("Help1")));
    // The circles land at 20, 100 and 180, clear of each other. The number in the title keeps the
    // three from being linked.
    for (int i = 0; i < 3; ++i)
        // Built with append: GCC 12 at -O3 reports a false -Wrestrict for "literal" + string.
        AddHighlight(String("H").append(std::to_string(i)),
                     String("Topic ").append(std::to_string(i)), c.Types[i], 20 + 80 * i, 20);
    PaintBoard();
    std::vector<String> expected{"&File", "&Settings", "&Calibration", "&Options"};
    if (c.WithHelp) expected.push_back("&Help");
    EXPECT_EQ(TopCaptions(), expected);
    // The 1 is the first free number after each stem. One entry in each category shows that no
    // highlight went into a neighbour's menu or was entered twice.
    for (const char* name : {"Settings1", "Calibration1", "Options1"}) {
        auto* category = As<TMenuItem>(Main->FindComponent(name));
        // The assertion ends the test before the pointer is used below, and the name tells which
        // round of the loop failed.
        ASSERT_NE(category, nullptr) << name;
        EXPECT_EQ(category->Count(), 1);
    }
}

// Three types have six orders, and each comes with and without Help, which makes twelve cases.
std::vector<OrderCase> AllOrders() {
    std::vector<OrderCase> out;
    THighlightType t[3] = {htOptions, htSettings, htCalibration};
    // std::next_permutation climbs through the orders and returns false after the highest, so it
    // reaches all six only from the sorted one. From any other start the lower orders would be
    // left out.
    std::sort(std::begin(t), std::end(t));
    do {
        for (bool help : {true, false})
            out.push_back({{t[0], t[1], t[2]}, help});
    } while (std::next_permutation(std::begin(t), std::end(t)));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Orders, CategoryOrder, ::testing::ValuesIn(AllOrders()),
                         [](const auto& Info) {
                             // Turns the order into the case's name: options, settings,
                             // calibration with Help becomes OSC_Help. GoogleTest wants these
                             // names unique and made of letters, digits and underscores.
                             String name;
                             for (THighlightType t : Info.param.Types)
                                 name += t == htOptions ? "O" : t == htSettings ? "S" : "C";
                             return name + (Info.param.WithHelp ? "_Help" : "_NoHelp");
                         });

// Follows a single entry from painting through opening to closing, checking popup, pin and tick at
// each stage.
TEST_F(HighlightMenus, AnEntryCarriesTheTitleAndOpensTheHighlight) {
    TBoardHighlight* h = AddHighlight("IENHighlight", "&Interrupt Enable", htSettings, 20, 20);
    PaintBoard();
    EXPECT_EQ(TopCaptions(), (std::vector<String>{"&File", "&Settings", "&Help"}));
    TMenuItem* entry = Entry("&Settings", "&Interrupt Enable");
    ASSERT_NE(entry, nullptr);
    // The component name drops the ampersand and the space of the title and adds a number, while
    // the caption keeps the title as it is.
    EXPECT_EQ(entry->Name(), "InterruptEnable1");
    // Owner and parent differ: the form owns the entry, which is why FindComponent on the form can
    // find it, and the category menu holds it as a child.
    EXPECT_EQ(entry->Owner(), Main.get());
    EXPECT_EQ(Main->FindComponent("Settings1"), entry->Parent());
    EXPECT_FALSE(entry->Checked());

    entry->Click();
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(h->Popup()->Active());
    EXPECT_TRUE(entry->Checked());
    // The pointer is nowhere near: the leave that ends the open path does not close it.
    EXPECT_EQ(ControlUnderPointer(), nullptr);

    // A second click on the ticked entry closes. The popup object stays and is only hidden, so it
    // can still be asked whether it is visible.
    entry->Click();
    EXPECT_FALSE(h->Popup()->Visible());
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(InsideOf(h).Hot());
}

// Reused tells whether the highlight's entry must go into the designer's own menu rather than into
// a new category.
struct DesignerCase {
    const char* Caption;
    bool Reused;
};

class DesignerCategory : public PopupScene, public ::testing::WithParamInterface<DesignerCase> {};

// The caption has to match character for character. "Settings" lacks the ampersand and "&settings"
// differs in case, so both get a new "&Settings" next to them.
TEST_P(DesignerCategory, OnlyAnExactCaptionIsReused) {
    const DesignerCase& c = GetParam();
    // Help is taken out and added again behind the designer's item. That puts the item between
    // File and Help, so the bar shows on which side of each a new category goes.
    Menu->Items()->Remove(static_cast<TMenuItem*>(Main->FindComponent("Help1")));
    TMenuItem* designer = AddTopItem(c.Caption, "Designer1");
    AddTopItem("&Help", "Help2");
    AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    if (c.Reused) {
        EXPECT_EQ(TopCaptions(), (std::vector<String>{"&File", "&Settings", "&Help"}));
        // Asserted rather than expected, because the next line reads the first child.
        ASSERT_EQ(designer->Count(), 1);
        EXPECT_EQ(designer->Items(0)->Caption(), "Port");
    } else {
        // The new category stands after the designer's item and still before Help, and the
        // designer's item stays empty.
        EXPECT_EQ(TopCaptions(), (std::vector<String>{"&File", c.Caption, "&Settings", "&Help"}));
        EXPECT_EQ(designer->Count(), 0);
        EXPECT_NE(Entry("&Settings", "Port"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, DesignerCategory,
                         ::testing::Values(DesignerCase{"&Settings", true},
                                           DesignerCase{"Settings", false},
                                           DesignerCase{"&settings", false}),
                         [](const auto& Info) {
                             // Two cases have Reused false, so the index keeps their names apart:
                             // Different1 and Different2.
                             return Info.param.Reused ? "Exact"
                                                      : "Different" + std::to_string(Info.index);
                         });

// A title names a circle whatever it reads: "-" is an entry with that text, not the separator
// line a designer's item captioned "-" makes.
TEST_F(HighlightMenus, ATitleOfADashIsAnEntryNotALine) {
    TBoardHighlight* h = AddHighlight("Dash", "-", htSettings, 20, 20);
    PaintBoard();
    TMenuItem* entry = Entry("&Settings", "-");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->IsLine());
    entry->Click();
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_TRUE(h->Popup()->Visible());

    // Under the same parent and with the same text, an item captioned through SetCaption does
    // become a line. The difference lies in how the entry was made.
    auto* line = new TMenuItem(Main.get());
    line->SetCaption("-");
    entry->Parent()->Add(line);
    EXPECT_TRUE(line->IsLine());
}

TEST_F(HighlightMenus, NamesAreTheFirstFreeNumberAfterTheStem) {
    auto* taken = new TComponent(Main.get());
    // The search for a free name ignores case: "settings1" blocks "Settings1", so the category
    // becomes Settings2.
    taken->SetName("settings1");
    // Without its space "Port A" has the same stem as "PortA", so the two are numbered 1 and 2.
    // "123" and "#" leave nothing a name could start with, and both fall back to the stem
    // MenuEntry.
    AddHighlight("A", "Port A", htSettings, 20, 20);
    AddHighlight("B", "PortA", htSettings, 100, 20);
    AddHighlight("C", "123", htSettings, 180, 20);
    AddHighlight("D", "#", htSettings, 260, 20);
    PaintBoard();
    auto* category = As<TMenuItem>(Main->FindComponent("Settings2"));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->Caption(), "&Settings");
    ASSERT_EQ(category->Count(), 4);
    const std::vector<std::pair<String, String>> expected{
        {"Port A", "PortA1"}, {"PortA", "PortA2"}, {"123", "MenuEntry1"}, {"#", "MenuEntry2"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(category->Items(i)->Caption(), expected[i].first);
        EXPECT_EQ(category->Items(i)->Name(), expected[i].second);
    }
}

// Title and type together decide what is shared. A and B agree in both and get one entry; C has
// the same title but another type, so it gets its own under Calibration.
TEST_F(HighlightMenus, LinkedHighlightsShareOneEntryAndOtherTypesGetTheirOwn) {
    TBoardHighlight* a = AddHighlight("A", "Port", htSettings, 20, 20);
    AddHighlight("B", "Port", htSettings, 100, 20);
    AddHighlight("C", "Port", htCalibration, 180, 20);
    AddHighlight("Untitled", "", htOptions, 260, 20);
    PaintBoard();
    auto* settings = As<TMenuItem>(Main->FindComponent("Settings1"));
    auto* calibration = As<TMenuItem>(Main->FindComponent("Calibration1"));
    auto* options = As<TMenuItem>(Main->FindComponent("Options1"));
    ASSERT_TRUE(settings && calibration && options);
    EXPECT_EQ(settings->Count(), 1);
    EXPECT_EQ(calibration->Count(), 1);
    EXPECT_EQ(options->Count(), 0) << "an empty title still makes its category";
    // The shared entry belongs to the member attached first.
    settings->Items(0)->Click();
    EXPECT_NE(a->Popup(), nullptr);
}

TEST_F(HighlightMenus, ABoardWithoutMenuBuildsAndChecksNothing) {
    // The menu goes before the highlight is added and painted, so no entry can be left over from
    // an earlier paint.
    Board->SetMenu(nullptr);
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    EXPECT_EQ(TopCaptions(), (std::vector<String>{"&File", "&Help"}));
    MovePointer(OnCircle(h));
    // Pinning does not depend on the menu: the click keeps the popup open although there is no
    // entry to tick.
    h->Click();
    EXPECT_TRUE(h->Pinned());
    Child<TButton>(h->Popup(), "NextButton")->Click();
    EXPECT_TRUE(h->Popup()->Visible()) << "nothing to walk to";
}

TEST_F(HighlightMenus, AnEntryWhoseHighlightHasNoPopupClosesTheLinkedPopup) {
    // Added first, so the shared entry is this circle's. As it may not create a popup, the click
    // has to bring up the one of the linked circle.
    TBoardHighlight* quiet = AddHighlight("Quiet", "Port", htSettings, 20, 20);
    quiet->SetCreatePopup(false);
    TBoardHighlight* owner = AddHighlight("Owner", "Port", htSettings, 100, 20);
    PaintBoard();
    TMenuItem* entry = Entry("&Settings", "Port");
    entry->Click();
    ASSERT_NE(owner->Popup(), nullptr);
    EXPECT_TRUE(owner->Popup()->Visible());
    EXPECT_TRUE(owner->Pinned());
    EXPECT_TRUE(entry->Checked());
    // The entry's own highlight has no popup to close, so the close must reach the linked one as
    // well, and both circles must go dark.
    entry->Click();
    EXPECT_FALSE(owner->Popup()->Visible());
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(InsideOf(quiet).Hot() || InsideOf(owner).Hot());
}

// Three highlights in one category; each step presses a button on the open popup.
class Walking : public PopupScene {
  protected:
    // The base class sets up the form and board the highlights are added to, so it runs first. The
    // paint at the end makes the entries the tests click.
    void SetUp() override {
        PopupScene::SetUp();
        H[0] = AddHighlight("X", "X", htSettings, 20, 20);
        H[1] = AddHighlight("Y", "Y", htSettings, 100, 20);
        H[2] = AddHighlight("Z", "Z", htSettings, 180, 20);
        PaintBoard();
    }
    // The one highlight whose popup is on screen; fails when there is not exactly one.
    int Open() {
        // Counting apart from the index catches two popups on screen at once. It is an EXPECT
        // because GoogleTest's fatal assertions return nothing and so do not compile in a function
        // that returns int.
        int open = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (H[i]->Popup() && H[i]->Popup()->Visible()) open = i, ++count;
        EXPECT_EQ(count, 1);
        return open;
    }
    // Looks up the open popup anew for each press, since the press before may have moved on to
    // another highlight.
    void Press(const char* Button) { Child<TButton>(H[Open()]->Popup(), Button)->Click(); }
    TBoardHighlight* H[3] = {};
};

// Starts at Y, index 1. Next goes to 2 and wraps to 0; Previous wraps back to 2 and then walks
// down to 1 and 0, so both ends are crossed.
TEST_F(Walking, PreviousAndNextWrapAroundTheCategory) {
    Entry("&Settings", "Y")->Click();
    struct Step {
        const char* Button;
        int Opens;
    };
    for (const Step& s : {Step{"NextButton", 2}, Step{"NextButton", 0}, Step{"PreviousButton", 2},
                          Step{"PreviousButton", 1}, Step{"PreviousButton", 0}}) {
        SCOPED_TRACE(String(s.Button) + " to " + std::to_string(s.Opens));
        Press(s.Button);
        // Fatal, because the following steps count on the walk standing here.
        ASSERT_EQ(Open(), s.Opens);
        TBoardHighlight* h = H[s.Opens];
        EXPECT_TRUE(h->Pinned());
        EXPECT_TRUE(h->Popup()->Active());
        // The tick moves with the popup: the entry left behind is cleared and only the one reached
        // is ticked.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Entry("&Settings", H[i]->Title())->Checked(), i == s.Opens) << i;
    }
    // Done closes the popup without moving on to a neighbour, so nothing is left open or ticked.
    Press("DoneButton");
    for (TBoardHighlight* h : H) {
        EXPECT_FALSE(h->Popup() && h->Popup()->Visible());
        EXPECT_FALSE(Entry("&Settings", h->Title())->Checked());
    }
}

TEST_F(HighlightMenus, ALoneEntryClosesAndReopensItsPopup) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    PaintBoard();
    Entry("&Settings", "Port")->Click();
    // The next entry of a lone one is itself, so the popup closes and opens again and looks the
    // same afterwards. Only the count of hides shows that it happened: one for each button, two in
    // all.
    int hides = 0;
    h->Popup()->OnHide = [&](TObject*) { ++hides; };
    for (const char* button : {"NextButton", "PreviousButton"}) {
        Child<TButton>(h->Popup(), button)->Click();
        EXPECT_TRUE(h->Popup()->Visible());
        EXPECT_TRUE(h->Pinned());
        EXPECT_TRUE(Entry("&Settings", "Port")->Checked());
    }
    EXPECT_EQ(hides, 2);
}

TEST_F(HighlightMenus, WalkingSkipsDesignerEntriesWithoutHandler) {
    TBoardHighlight* x = AddHighlight("X", "X", htSettings, 20, 20);
    PaintBoard();
    auto* category = As<TMenuItem>(Main->FindComponent("Settings1"));
    // Added between the two paints, so the order is X, Plain, Y and a walk between the highlights
    // has to cross this item in either direction.
    auto* plain = new TMenuItem(Main.get());
    plain->SetCaption("Plain");
    category->Add(plain);
    TBoardHighlight* y = AddHighlight("Y", "Y", htSettings, 100, 20);
    PaintBoard();
    ASSERT_EQ(category->Count(), 3);

    Entry("&Settings", "X")->Click();
    Child<TButton>(x->Popup(), "NextButton")->Click();
    EXPECT_FALSE(x->Popup()->Visible());
    ASSERT_NE(y->Popup(), nullptr);
    EXPECT_TRUE(y->Popup()->Visible());
    Child<TButton>(y->Popup(), "PreviousButton")->Click();
    EXPECT_TRUE(x->Popup()->Visible());
    EXPECT_FALSE(y->Popup()->Visible());

    // A designer entry with a handler is invoked with the highlight as Sender.
    std::vector<TObject*> senders;
    // Once it has a handler the item is a stop on the walk: the handler runs once, the popup of X
    // closes and the walk does not go on to Y.
    plain->OnClick = [&](TObject* Sender) { senders.push_back(Sender); };
    Child<TButton>(x->Popup(), "NextButton")->Click();
    EXPECT_EQ(senders, std::vector<TObject*>{x});
    EXPECT_FALSE(x->Popup()->Visible());
    EXPECT_FALSE(y->Popup()->Visible());
}

// Closing a popup whose highlight was renamed after its entry was ticked clears that entry,
// so choosing it opens the popup again instead of trying to close a hidden one for good.
TEST_F(HighlightMenus, ARenamedHighlightLeavesNoEntryTicked) {
    TBoardHighlight* h = AddHighlight("H", "Port", htSettings, 20, 20);
    AddHighlight("Other", "Other", htSettings, 100, 20);
    PaintBoard();
    TMenuItem* entry = Entry("&Settings", "Port");
    entry->Click();
    ASSERT_TRUE(entry->Checked());
    // No paint comes between the rename and the close, so the ticked entry must be found although
    // the highlight's title is no longer the one it was made from.
    h->SetTitle("Renamed");
    h->Popup()->Close();
    EXPECT_FALSE(entry->Checked());
    entry->Click();
    EXPECT_TRUE(h->Popup()->Visible());
}

// Only popups count as the popup of a subject: a circle titled like the main window
// ("Setup", Tag 0 like htOptions) still gets its own.
TEST_F(HighlightMenus, AnotherWindowWithTheSameCaptionIsNoPopup) {
    TBoardHighlight* h = AddHighlight("H", "Setup", htOptions, 20, 20);
    PaintBoard();
    // These two lines hold the premise. If the main window had another caption or tag, nothing
    // would clash and the test would pass without proving anything.
    ASSERT_EQ(Main->Caption(), "Setup");
    ASSERT_EQ(Main->Tag(), 0);
    // Sends the enter message straight to the circle, so the popup opens as on hovering without
    // the pointer being moved.
    h->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_NE(h->Popup(), nullptr);
    EXPECT_TRUE(h->Popup()->Visible());
}

// Previous and Next pass over circles that can make no popup, as over entries without a
// handler; a circle whose set shares another member's popup still counts.
TEST_F(HighlightMenus, WalkingSkipsCirclesThatMakeNoPopup) {
    TBoardHighlight* a = AddHighlight("A", "A", htSettings, 20, 20);
    TBoardHighlight* quiet = AddHighlight("Quiet", "Quiet", htSettings, 100, 20);
    TBoardHighlight* c = AddHighlight("C", "C", htSettings, 180, 20);
    // This circle stands between A and C and keeps its menu entry, but has no popup to show, so
    // the walk must pass it both ways.
    quiet->SetCreatePopup(false);
    PaintBoard();
    Entry("&Settings", "A")->Click();
    Child<TButton>(a->Popup(), "NextButton")->Click();
    EXPECT_FALSE(a->Popup()->Visible());
    ASSERT_NE(c->Popup(), nullptr);
    EXPECT_TRUE(c->Popup()->Visible());
    EXPECT_FALSE(InsideOf(quiet).Hot()) << "the skipped circle is not left lit";
    Child<TButton>(c->Popup(), "PreviousButton")->Click();
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_FALSE(c->Popup()->Visible());
    EXPECT_EQ(quiet->Popup(), nullptr);
}

} // namespace
