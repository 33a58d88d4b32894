// The installed-card list. Without a scenario no driver library can be found; the runs
// registered beside the stand-in libraries set TRNWDM_TEST_SCENARIO=cardlist (or
// cardlist-wide) and put a library whose GetNumCards returns TRNWDM_TEST_CARDS (as 32 or as 64
// bits) on the search path, or (cardlist-exit) one whose GetNumCards calls exit(3).
#include "tests/support/SetupSupporterFixture.h"

#include "app/MainForm.h"
#include "driver/Driver.h"
#include "platform/objects/DynLib.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Checks what BuildInterface makes of a card-text handler: the list window, the menu command that
// shows it, the header label and the attempt to load the driver library. The scenario in the
// environment fits a process to some of the tests, and the others skip themselves, so the binary
// has to run once per scenario. A test sets the card count first, then the handler, then builds,
// because the count and the texts are fetched during the build. Afterwards it compares the
// recorded library names and card indexes with what the window shows.
String Scenario() {
    const char* s = std::getenv("TRNWDM_TEST_SCENARIO");
    // An unset variable gives null, which becomes the empty text that REQUIRE_NO_LIBRARY looks
    // for.
    return s ? s : "";
}

// Tests that loop over a table call TearDown and SetUp themselves at the top of each pass. The
// first TearDown pairs with the framework's SetUp and the framework's last TearDown with the final
// pass, so both must stay balanced and repeatable.
class CardListTest : public SupporterTest {
  protected:
    void SetUp() override {
        SupporterTest::SetUp();
        // Cleared here and not only at construction, since one fixture object goes through several
        // set-ups in the table tests.
        Loads.clear();
        Asked.clear();
        // The driver state outlives a fixture, so a library loaded by an earlier case would
        // otherwise still count as loaded and the next build would not show its own attempt.
        ResetDriverForTests();
        unsetenv("TRNWDM_TEST_CARDS");
        // The observer captures this fixture, so TearDown has to remove it before the object goes
        // away.
        SetLoadLibraryObserver([this](const String& Name, bool) { Loads.push_back(Name); });
    }
    void TearDown() override {
        SetLoadLibraryObserver({});
        unsetenv("TRNWDM_TEST_CARDS");
        ResetDriverForTests();
        SupporterTest::TearDown();
    }

    // A handler that answers from a table and records what it was asked.
    void CardTexts(std::vector<String> Texts) {
        // The texts are captured by value because the handler runs later, inside BuildInterface,
        // when the parameter is gone. An index outside the table is answered with an empty text
        // instead of reading past the end.
        Sup->OnGetCardString = [this, Texts](TObject* Sender, std::int32_t Index) {
            EXPECT_EQ(Sender, Sup);
            // Recorded before the lookup, so that a request outside the table shows up in Asked
            // too.
            Asked.push_back(Index);
            return Index >= 0 && Index < static_cast<std::int32_t>(Texts.size()) ? Texts[Index]
                                                                                 : String();
        };
    }

    // The ASSERT macros need a function returning void, and a failure leaves only this helper: the
    // calling test carries on after it.
    void ExpectListWindowLayout() {
        TPCIForm* list = Sup->PCIForm();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Main->FindComponent("PCIForm"), list);
        EXPECT_TRUE(list->Visible());
        EXPECT_EQ(list->FormStyle(), fsStayOnTop);
        EXPECT_EQ(list->Position(), poDefaultPosOnly);
        EXPECT_EQ(list->ClientWidth(), 305);
        EXPECT_EQ(list->ClientHeight(), 122);
        ASSERT_NE(list->PCIMemo, nullptr);
        EXPECT_EQ(list->FindComponent("PCIMemo"), list->PCIMemo);
        // The memo ends at 89 and the button below starts at 97, a gap of 8 pixels; the button's
        // 25 pixels then end at 122, exactly the client height.
        EXPECT_EQ(list->PCIMemo->BoundsRect(), Bounds(0, 0, 305, 89));
        EXPECT_EQ(list->PCIMemo->Font()->Name(), "Tahoma");
        EXPECT_EQ(list->PCIMemo->Font()->Size(), 10);
        EXPECT_EQ(list->PCIMemo->Font()->Style(), TFontStyles{fsBold});
        EXPECT_TRUE(list->PCIMemo->ReadOnly());
        EXPECT_EQ(list->PCIMemo->ScrollBars(), ssVertical);
        // Tied to all four sides, the memo grows with the window, while the button is tied to the
        // bottom edge alone.
        EXPECT_EQ(list->PCIMemo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
        ASSERT_NE(list->CloseButton, nullptr);
        EXPECT_EQ(list->FindComponent("CloseButton"), list->CloseButton);
        // Placed from the window's initial outer width, then moved by the fit; not centred.
        EXPECT_EQ(list->CloseButton->BoundsRect(), Bounds(115, 97, 73, 25));
        EXPECT_EQ(list->CloseButton->Caption(), "Close");
        // Cancel is what lets PressCancelButton close the window in the menu command test.
        EXPECT_TRUE(list->CloseButton->Cancel());
        EXPECT_FALSE(list->CloseButton->Default());
        EXPECT_EQ(list->CloseButton->TabOrder(), 0);
        EXPECT_EQ(list->CloseButton->Anchors(), TAnchors{akBottom});
    }

    // Returns a copy, which stays usable after the form holding the memo is destroyed, as the
    // described-card test needs.
    static std::vector<String> Lines(const TMemo& Memo) { return Memo.Lines()->Items(); }

    // Library names in the order they were tried, whether or not the load succeeded.
    std::vector<String> Loads;
    // Card indexes, counted from 0, in the order the handler was asked for them.
    std::vector<std::int32_t> Asked;
};

// These guards are macros because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and let the test run on. They belong at the top of a test,
// before anything is built.
#define REQUIRE_NO_LIBRARY()                                                                       \
    if (!Scenario().empty()) GTEST_SKIP() << "runs without a driver library"
// The comparison is exact, so a cardlist-wide or cardlist-exit run skips these tests as well.
#define REQUIRE_LIBRARY()                                                                          \
    if (Scenario() != "cardlist") GTEST_SKIP() << "runs with the stand-in driver library"
#define REQUIRE_EXITING_LIBRARY()                                                                  \
    if (Scenario() != "cardlist-exit") GTEST_SKIP() << "runs with a library that calls exit()"
#define REQUIRE_WIDE_LIBRARY()                                                                     \
    if (Scenario() != "cardlist-wide") GTEST_SKIP() << "runs with a 64-bit GetNumCards"

} // namespace

// A library may end the program from inside a call, with windows open: the program ends with
// the status the library gave, without crashing on its way out.
TEST_F(CardListTest, ALibraryThatCallsExitEndsTheProgramWithItsStatus) {
    REQUIRE_EXITING_LIBRARY();
    // The threadsafe style starts the binary afresh for the child process. The child therefore
    // goes through SetUp again and finds the LSAN_OPTIONS set below in its environment from its
    // very start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The toolkit is up when the library ends the program: what it holds then is the
    // system's to take back, not a leak.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    // The block runs in the child alone. The exit has to come from the library while
    // BuildInterface asks for the count; if the build returned, the block would run to its end and
    // the expectation would fail.
    EXPECT_EXIT(
        {
            AddProductMenu();
            Main->Show();
            CardTexts({"never asked"});
            Sup->BuildInterface();
        },
        ::testing::ExitedWithCode(3), "");
}

// Has no scenario guard: without a handler the library is not even looked for, so the result is
// the same whichever library is on the search path.
TEST_F(CardListTest, WithoutHandlerNothingIsBuiltAndNoDriverIsLoaded) {
    TMainMenu* menu = AddProductMenu();
    Sup->BuildInterface();
    TMenuItem* file = menu->Items()->Items(0);
    ASSERT_EQ(file->Count(), 1);
    EXPECT_EQ(file->Items(0)->Caption(), "&Exit");
    EXPECT_EQ(file->FindComponent("DisplayPCI"), nullptr);
    EXPECT_EQ(Sup->PCIForm(), nullptr);
    EXPECT_EQ(Main->FindComponent("PCIForm"), nullptr);
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn-8812 Settings Program");
    EXPECT_TRUE(Loads.empty());
    // The entry point is still null after the reset in SetUp, which shows that nothing was bound.
    EXPECT_EQ(GetNumCards, nullptr);
}

TEST_F(CardListTest, MissingLibraryMeansNoCardFound) {
    REQUIRE_NO_LIBRARY();
    struct TCase {
        const char* Name;
        bool Series;
        bool UseB;
        const char* Header;
        const char* Card;
    };
    // bSeries changes the header alone, so the series case still expects "Tarn-8812" in the window
    // caption and the command. UseCardNameB changes the name in all three places.
    for (const TCase& c :
         {TCase{"product", false, false, "No Tarn-8812 Found", "Tarn-8812"},
          TCase{"series", true, false, "No Tarn-8812 Series Card Found", "Tarn-8812"},
          TCase{"card name B", false, true, "No Tarn8812 Found", "Tarn8812"}}) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        AddProductMenu();
        // Both switches are set before the build, which composes the captions from them.
        Sup->bSeries = c.Series;
        Sup->UseCardNameB = c.UseB;
        CardTexts({"never asked"});
        Sup->BuildInterface();

        ExpectListWindowLayout();
        EXPECT_EQ(Sup->PCIForm()->Caption(), String(c.Card) + " Cards installed");
        EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo), std::vector<String>{"No Card Found"});
        EXPECT_EQ(Sup->HeaderLabel()->Caption(), c.Header);
        // The handler has a text ready, but without a library there is no count and so no index to
        // ask for.
        EXPECT_TRUE(Asked.empty());
        EXPECT_FALSE(Loads.empty()) << "the driver was asked for";
        EXPECT_FALSE(DriverLoaded);
        // A build that finds no card still ends normally and leaves the help due; one cut short by
        // an error does not, as HandlerErrorEndsTheBuildAndTheHelpStaysClosed checks.
        EXPECT_TRUE(Sup->HelpPending());
        auto* command = As<TMenuItem>(Main->Menu()->Items()->Items(0)->Items(0));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Caption(), String("Display ") + c.Card + " Cards Installed");
    }
}

TEST_F(CardListTest, CommandSitsAtopTheFileMenuAndShowsTheWindow) {
    REQUIRE_NO_LIBRARY();
    TMainMenu* menu = AddProductMenu();
    // An empty table is enough: the command depends on a handler being assigned, not on what it
    // answers.
    CardTexts({});
    Sup->BuildInterface();

    TMenuItem* file = menu->Items()->Items(0);
    ASSERT_EQ(file->Count(), 2);
    TMenuItem* command = file->Items(0);
    EXPECT_EQ(command->Name(), "DisplayPCI");
    // The command belongs to the File item and not to the form, which is why these tests look for
    // DisplayPCI with FindComponent on the item.
    EXPECT_EQ(command->Owner(), file);
    EXPECT_EQ(command->Caption(), "Display Tarn-8812 Cards Installed");
    EXPECT_EQ(file->Items(1)->Caption(), "&Exit");
    EXPECT_EQ(menu->Items()->Items(1)->Count(), 0) << "the Help menu is untouched";

    // The reference stays good through the closing and reopening below, because the window is only
    // hidden and shown, not built anew.
    TPCIForm& list = *Sup->PCIForm();
    list.CloseButton->Click();
    EXPECT_FALSE(list.Visible());
    command->Click();
    EXPECT_TRUE(list.Visible());
    EXPECT_TRUE(list.PressCancelButton());
    EXPECT_FALSE(list.Visible());
    // The handler is also called directly with a null sender, so it must not depend on who sent
    // the event.
    Sup->ShowPCIForm(nullptr);
    EXPECT_TRUE(list.Visible());
}

TEST_F(CardListTest, CommandNeedsAnItemCaptionedExactlyAmpersandFile) {
    REQUIRE_NO_LIBRARY();
    struct TCase {
        const char* Name;
        std::vector<String> Captions;
        int Holder; // index of the item that gets the command, -1 for none
    };
    // In the last case index 1 gets the command although Help comes first, and the second "&File"
    // at index 2 stays empty: the caption decides, not the position, and the search stops at the
    // first match.
    for (const TCase& c : {TCase{"no menu bar", {}, -1}, TCase{"no ampersand", {"File"}, -1},
                           TCase{"other case", {"&file"}, -1},
                           TCase{"first of two", {"&Help", "&File", "&File"}, 1}}) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        std::vector<TMenuItem*> items;
        if (!c.Captions.empty()) {
            // Main owns the menu and the items, so they go with it in the next TearDown.
            auto* menu = new TMainMenu(Main.get());
            for (const String& caption : c.Captions) {
                auto* item = new TMenuItem(Main.get());
                item->SetCaption(caption);
                menu->Items()->Add(item);
                items.push_back(item);
            }
            Main->SetMenu(menu);
        }
        CardTexts({});
        Sup->BuildInterface();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool holds = static_cast<int>(i) == c.Holder;
            EXPECT_EQ(items[i]->Count(), holds ? 1 : 0) << "item " << i;
            EXPECT_EQ(items[i]->FindComponent("DisplayPCI") != nullptr, holds) << "item " << i;
        }
        // Lacking a place for the command does not hold up the rest of the build.
        ExpectListWindowLayout();
        EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo), std::vector<String>{"No Card Found"});
        EXPECT_EQ(Sup->HeaderLabel()->Caption(), "No Tarn-8812 Found");
    }
}

// ---------------------------------------------------------------------------------------------
TEST_F(CardListTest, InstalledCardsAreListedInCardOrder) {
    REQUIRE_LIBRARY();
    setenv("TRNWDM_TEST_CARDS", "3", 1);
    AddProductMenu();
    CardTexts({"Tarn-8812 #0 at E000", "Tarn-8812 #1 at E400", "Tarn-8812 #2 at E800"});
    Sup->BuildInterface();
    EXPECT_TRUE(DriverLoaded);
    // Each index is asked for once, in ascending order.
    EXPECT_EQ(Asked, (std::vector<std::int32_t>{0, 1, 2}));
    ExpectListWindowLayout();
    EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo),
              (std::vector<String>{"Tarn-8812 #0 at E000", "Tarn-8812 #1 at E400",
                                   "Tarn-8812 #2 at E800"}));
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn-8812 Settings Program");
}

TEST_F(CardListTest, EmptyTextsListNothingAndOneTextIsEnough) {
    REQUIRE_LIBRARY();
    struct TCase {
        const char* Name;
        const char* Count;
        std::vector<String> Texts;
        std::vector<std::int32_t> Asked;
        std::vector<String> Lines;
        const char* Header;
    };
    // In "one of three" all three indexes are asked for, the two empty answers add no line, and
    // the single text left suffices for the normal header. A count of 0 or -2 asks for nothing.
    const std::vector<TCase> cases = {
        {"all empty", "3", {"", "", ""}, {0, 1, 2}, {"No Card Found"}, "No Tarn-8812 Found"},
        {"one of three",
         "3",
         {"", "second", ""},
         {0, 1, 2},
         {"second"},
         "Tarn-8812 Settings Program"},
        {"zero cards", "0", {"unused"}, {}, {"No Card Found"}, "No Tarn-8812 Found"},
        {"negative count", "-2", {"unused"}, {}, {"No Card Found"}, "No Tarn-8812 Found"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        // Has to follow SetUp, which removes the variable.
        setenv("TRNWDM_TEST_CARDS", c.Count, 1);
        CardTexts(c.Texts);
        Sup->BuildInterface();
        EXPECT_EQ(Asked, c.Asked);
        EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo), c.Lines);
        EXPECT_EQ(Sup->HeaderLabel()->Caption(), c.Header);
    }
}

TEST_F(CardListTest, HandlerErrorEndsTheBuildAndTheHelpStaysClosed) {
    REQUIRE_LIBRARY();
    setenv("TRNWDM_TEST_CARDS", "3", 1);
    // Card 0 answers and card 1 throws, so the walk is broken off with one line already listed.
    Sup->OnGetCardString = [this](TObject*, std::int32_t Index) -> String {
        Asked.push_back(Index);
        if (Index == 1) throw Exception("Card 1 does not answer");
        return "card " + IntToStr(Index);
    };
    // The build goes through the idle handler here, not through a direct call, so that the
    // exception ends in a message box instead of leaving the test.
    Application->OnIdle = [this](TObject* Sender, bool& Done) { Sup->IdleStart(Sender, Done); };
    Application->Idle();

    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Card 1 does not answer");
    // The idle handler is gone even though the build failed, so a later idle moment does not start
    // it again.
    EXPECT_FALSE(Application->OnIdle);
    EXPECT_EQ(Asked, (std::vector<std::int32_t>{0, 1}));
    // Lines enter the memo as the answers come, so card 0 stays listed. The header is still blank
    // because its text is set only after the walk.
    EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo), std::vector<String>{"card 0"});
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "");
    ASSERT_NE(Sup->HelpForm(), nullptr);
    EXPECT_FALSE(Sup->HelpForm()->Visible());
    EXPECT_FALSE(Sup->HelpPending());
    EXPECT_FALSE(Sup->TimerActive());
}

// A count is walked through only when one PC could hold that many cards; beyond that the list
// says what the library answered, and no card string is asked for.
TEST_F(CardListTest, CountsAreBoundedByWhatOnePCHolds) {
    REQUIRE_LIBRARY();
    const String cap = IntToStr(kMaxCardsInOnePC);
    // Builds the expected message from the count as text, so the same lambda serves every count
    // over the cap.
    const auto Report = [](const char* Count) {
        return "The driver library reports " + String(Count) + " cards; one PC holds at most " +
               IntToStr(kMaxCardsInOnePC) + ".";
    };
    struct TCase {
        String Count;
        int Listed; // cards asked for and listed; -1: none, and the count is reported
    };
    const char* over = "257";
    // The literal 257 does not follow the constant; changing the cap stops the compilation here
    // until the table is adjusted.
    static_assert(kMaxCardsInOnePC == 256, "the table names the cap and the count above it");
    // 256 is still walked through, indexes 0 to 255, while 257 is the first count refused.
    // 2147483647 is the largest a 32-bit count can be.
    for (const TCase& c : {TCase{"-1", 0}, TCase{"0", 0}, TCase{cap, kMaxCardsInOnePC},
                           TCase{over, -1}, TCase{"2147483647", -1}}) {
        SCOPED_TRACE(c.Count);
        TearDown();
        SetUp();
        setenv("TRNWDM_TEST_CARDS", c.Count.c_str(), 1);
        Sup->OnGetCardString = [this](TObject*, std::int32_t Index) {
            Asked.push_back(Index);
            return "card " + IntToStr(Index);
        };
        Sup->BuildInterface();
        const std::vector<String> lines = Lines(*Sup->PCIForm()->PCIMemo);
        if (c.Listed > 0) {
            ASSERT_EQ(static_cast<int>(Asked.size()), c.Listed);
            ASSERT_EQ(static_cast<int>(lines.size()), c.Listed);
            EXPECT_EQ(lines.front(), "card 0");
            // With the cap of 256 the last line is "card 255".
            EXPECT_EQ(lines.back(), "card " + IntToStr(c.Listed - 1));
            EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn-8812 Settings Program");
            continue;
        }
        EXPECT_TRUE(Asked.empty());
        EXPECT_EQ(Sup->HeaderLabel()->Caption(), "No Tarn-8812 Found");
        // Zero and negative counts share the header with counts over the cap; only the extra line
        // in the memo tells them apart.
        if (c.Listed == 0)
            EXPECT_EQ(lines, std::vector<String>{"No Card Found"});
        else
            EXPECT_EQ(lines, (std::vector<String>{"No Card Found", Report(c.Count.c_str())}));
    }
}

// The library's count is 32 bits wide; a library that returns more is read the way the
// calling convention reads a 32-bit result, its low half, and that is bounded as any count.
TEST_F(CardListTest, AWiderReturnValueIsReadAsThirtyTwoBits) {
    REQUIRE_WIDE_LIBRARY();
    struct TCase {
        const char* Returned;
        std::vector<String> Lines;
    };
    // The low half of 0x100000002 is 2, so two cards are listed. That of 0x100000101 is 0x101, or
    // 257, one over the cap. That of 0x7fffffffffffffff is all ones, which reads as -1 and lists
    // nothing, without a report.
    for (const TCase& c :
         {TCase{"0x100000002", {"card 0", "card 1"}},
          TCase{
              "0x100000101",
              {"No Card Found", "The driver library reports 257 cards; one PC holds at most 256."}},
          TCase{"0x7fffffffffffffff", {"No Card Found"}}}) {
        SCOPED_TRACE(c.Returned);
        TearDown();
        SetUp();
        setenv("TRNWDM_TEST_CARDS", c.Returned, 1);
        Sup->OnGetCardString = [](TObject*, std::int32_t Index) {
            return "card " + IntToStr(Index);
        };
        Sup->BuildInterface();
        EXPECT_EQ(Lines(*Sup->PCIForm()->PCIMemo), c.Lines);
    }
}

// A described card binds TMainForm's CardString: each card's line comes from SetSup's CardText
// with the card's number (from 1) and name; without CardText, from the default template.
TEST_F(CardListTest, ADescribedCardListsEachCardFromItsTemplate) {
    REQUIRE_LIBRARY();
    setenv("TRNWDM_TEST_CARDS", "3", 1);
    // Template goes into the description as it stands, so it must be a whole indented line with
    // its line break, or empty to leave CardText out.
    const auto listed = [&](const String& Template) {
        const String text = "object MainForm: TMainForm\n"
                            "  Menu = Menu1\n"
                            "  object Menu1: TMainMenu\n"
                            "    object File1: TMenuItem\n"
                            "      Caption = '&File'\n"
                            "    end\n"
                            "  end\n"
                            "  object SetSup: TSetupSupporter\n"
                            "    CardNameA = 'Tarn-4430'\n"
                            "    bSeries = False\n" +
                            Template +
                            "    OnGetCardString = CardString\n"
                            "  end\n"
                            "end\n";
        TOwned<TMainForm> form(new TMainForm(nullptr, TCardDescription{text, "list.form", {}}));
        Application->SetMainForm(form.get());
        form->SetSup->BuildInterface();
        // Copied out now, since the form and its memo are destroyed when the lambda returns.
        std::vector<String> lines = Lines(*form->SetSup->PCIForm()->PCIMemo);
        EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Tarn-4430 Settings Program");
        EXPECT_EQ(form->File1->Items(0)->Caption(), "Display Tarn-4430 Cards Installed");
        // The application must let go of this form before it is destroyed, so Main takes its place
        // again and the idle handler is emptied.
        Application->SetMainForm(Main.get());
        Application->OnIdle = nullptr;
        return lines;
    };
    // The handler's index 0 becomes {number} 1, and {card} is replaced by CardNameA, giving slots
    // 1 to 3 for a count of 3.
    EXPECT_EQ(listed("    CardText = 'Slot {number}: {card} relay card'\n"),
              (std::vector<String>{"Slot 1: Tarn-4430 relay card", "Slot 2: Tarn-4430 relay card",
                                   "Slot 3: Tarn-4430 relay card"}));
    EXPECT_EQ(listed(""),
              (std::vector<String>{"Tarn-4430 card 1", "Tarn-4430 card 2", "Tarn-4430 card 3"}));
    EXPECT_TRUE(DriverLoaded);
}
