// The support component's start-up: help document, support text, header, help and
// technical-support windows, the Start button and the published properties.
#include "tests/support/SetupSupporterFixture.h"

#include "app/CardFolder.h"
#include "platform/controls/FormData.h"
#include "platform/objects/RichText.h"
#include "platform/objects/TypeInfo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The help document's fixed pieces, in document order.
const String kOpening =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
    "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";
// The opening brace closes the bold group that kOpening leaves open with "{\b ", so the title
// alone is bold. The two \par marks end the title paragraph and add an empty one, and \fs24 sets
// the size for the body.
const String kTitleEnd = " Settings Program}\\par\\par\\fs24\r\n";
const String kIntro = "This program will help you configure the option jumpers and settings "
                      "associated with this product. You should have the product in-hand when "
                      "first using this program.\\par\\par\r\n";
// \cf1 picks the colour table entry at index 1, counted from 0. The table in kOpening starts with
// the grey 64,64,64 that \cf0 uses, so \cf1 is 255,255,64, \cf2 is 64,64,255 and \cf3 is
// 255,64,64. Reordering that table would recolour these words.
const String kYellow = "{\\cf1\\fs24\\b Yellow circles} provide information on configuring "
                       "jumpers and switches.\\par\\par\r\n";
const String kBlue = "{\\cf2\\fs24\\b Blue circles} are informational only. They provide "
                     "information on standard and optional features of the product "
                     "family.\\par\\par\r\n";
// This piece has no \par at its end, so kRepeat carries on in the same paragraph. The same holds
// for kMouse with kMany and for kNote1 with kNote2.
const String kRed = "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration "
                    "that require actually controlling the hardware device. Run this settings "
                    "program again once the card is installed. ";
const String kRepeat = "Repeat the {\\cf1 setup circles} (using the same settings) to configure "
                       "this program, then perform the {\\cf3 calibration circles}.\\par\\par\r\n";
const String kMouse = "Mouse over the highlight circles to see configuration or information "
                      "popups for {\\cf1 setup}, {\\cf2 features}, and {\\cf3 calibration}. Click "
                      "a highlight circle to make its popup remain on-screen. ";
const String kMany = "You can have all or as many of these popups onscreen at the same time as "
                     "you desire.\\par\\par\r\n";
const String kNote1 = "{\\fs32\\b Note:} Make sure to set the jumpers for each option group "
                      "\\emdash  the configuration options for each port are handled "
                      "identically; ";
const String kNote2 = "this program only shows the setup once, but you need to perform this "
                      "setup for each group of options on your device.\\par\\par\r\n";
// The card name goes between these three pieces twice, once after "list of" and once after
// "Display", so a change to how the name is written shows in both places.
const String kListA = "To see a list of ";
const String kListB = " cards installed, click \"Display ";
const String kListC = " Cards Installed\" under the File menu.\\par\\par\r\n";
// Closes the outermost group, which kOpening starts with "{\rtf1". It has to stay the last piece,
// whatever optional text comes before it.
const String kClosing = "}";

// One way to set up a supporter and the document expected from it. Pieces joined in order must
// give the whole text, so a failure can name the piece that differs instead of showing two long
// strings.
struct THelpDocCase {
    const char* Name;
    std::function<void(TSetupSupporter&)> Configure;
    std::vector<String> Pieces;
};

std::vector<THelpDocCase> HelpDocCases() {
    const std::vector<String> body = {kIntro, kYellow, kBlue, kRed, kRepeat, kMouse, kMany};
    // Puts the pieces in document order: opening, title, end of title, the fixed body, the
    // optional tail, the closing brace. Cases therefore state just their title words and their
    // tail. An empty company name still leaves its "" and the " " after it, so that title starts
    // with a space.
    auto doc = [&](std::vector<String> title, std::vector<String> tail) {
        std::vector<String> p{kOpening};
        p.insert(p.end(), title.begin(), title.end());
        p.push_back(kTitleEnd);
        p.insert(p.end(), body.begin(), body.end());
        p.insert(p.end(), tail.begin(), tail.end());
        p.push_back(kClosing);
        return p;
    };
    // The returned "card" appears in none of the expected pieces: having a handler at all is what
    // adds the card-list hint to the document.
    const TPCIEvent handler = [](TObject*, std::int32_t) { return String("card"); };
    return {
        {"product", [](TSetupSupporter&) {}, doc({"Ombrix", " ", "Tarn-8812"}, {})},
        {"series", [](TSetupSupporter& s) { s.bSeries = true; },
         doc({"Ombrix", " ", "Tarn-8812", " Series"}, {})},
        {"card name B", [](TSetupSupporter& s) { s.UseCardNameB = true; },
         doc({"Ombrix", " ", "Tarn8812"}, {})},
        {"no company", [](TSetupSupporter& s) { s.CompanyName.clear(); },
         doc({"", " ", "Tarn-8812"}, {})},
        {"multi-port", [](TSetupSupporter& s) { s.MultiPort = true; },
         doc({"Ombrix", " ", "Tarn-8812"}, {kNote1, kNote2})},
        {"card list", [handler](TSetupSupporter& s) { s.OnGetCardString = handler; },
         doc({"Ombrix", " ", "Tarn-8812"}, {kListA, "Tarn-8812", kListB, "Tarn-8812", kListC})},
        {"everything",
         [handler](TSetupSupporter& s) {
             // With all options on, the order is checked too: " Series" follows the card name in
             // the title, and the port note comes before the card-list hint.
             s.MultiPort = true;
             s.bSeries = true;
             s.UseCardNameB = true;
             s.OnGetCardString = handler;
         },
         doc({"Ombrix", " ", "Tarn8812", " Series"},
             {kNote1, kNote2, kListA, "Tarn8812", kListB, "Tarn8812", kListC})},
    };
}

// Joins the runs because a change of format splits a paragraph into several; callers that care
// about the words alone compare the whole text.
String ParagraphText(const TRichParagraph& P) {
    String s;
    for (const TRichRun& r : P.Runs)
        s += r.Text;
    return s;
}

} // namespace

TEST_F(SupporterTest, HelpDocumentIsBuiltPieceByPiece) {
    for (const THelpDocCase& c : HelpDocCases()) {
        SCOPED_TRACE(c.Name);
        // A fresh supporter for each case keeps the options set by one Configure out of the next
        // case.
        TOwned<TSetupSupporter> s(new TSetupSupporter(nullptr));
        s->CompanyName = Sup->CompanyName;
        s->CardNameA = Sup->CardNameA;
        s->CardNameB = Sup->CardNameB;
        // A new supporter starts with bSeries true, so the fixture's value is copied as well.
        // Without this the "product" case would get " Series" in its title.
        s->bSeries = Sup->bSeries;
        c.Configure(*s);
        const String doc = s->HelpDocument();
        std::size_t pos = 0;
        for (std::size_t i = 0; i < c.Pieces.size(); ++i) {
            // Compares at the running offset and stops the test at the first mismatch, since later
            // offsets would mean nothing. After the opening, a 6-letter company, the space and a
            // 9-character card name move pos on by 16.
            ASSERT_EQ(doc.substr(pos, c.Pieces[i].size()), c.Pieces[i]) << "piece " << i + 1;
            pos += c.Pieces[i].size();
        }
        // The loop proves that the document starts with the pieces; reaching its full size proves
        // that nothing follows them.
        EXPECT_EQ(pos, doc.size()) << "text after the last piece: " << doc.substr(pos);
    }
}

TEST_F(SupporterTest, HelpDocumentRendersTitleAndColouredRuns) {
    const TRichDocument d = ParseRtf(Sup->HelpDocument());
    ASSERT_GE(d.Paragraphs.size(), 4u);
    const TRichParagraph& title = d.Paragraphs[0];
    // Company, space, card name and the fixed ending share one format, so the parser must give
    // them back as a single run.
    ASSERT_EQ(title.Runs.size(), 1u);
    EXPECT_EQ(title.Runs[0].Text, "Ombrix Tarn-8812 Settings Program");
    // Each value comes from a mark in kOpening: the font from table entry \f0, 32 from \fs32, bold
    // from the group around the title, and the colour from \cf0.
    EXPECT_EQ(title.Runs[0].Format,
              (TRichFormat{"Verdana", 32, true, static_cast<TColor>(RGB(64, 64, 64))}));
    // The second of the two \par marks after the title leaves this paragraph without text.
    EXPECT_TRUE(d.Paragraphs[1].Runs.empty());
    const TRichParagraph& yellow = d.Paragraphs[4];
    ASSERT_FALSE(yellow.Runs.empty());
    EXPECT_EQ(yellow.Runs[0].Text, "Yellow circles");
    EXPECT_EQ(yellow.Runs[0].Format,
              (TRichFormat{"Verdana", 24, true, static_cast<TColor>(RGB(255, 255, 64))}));
}

// Names with RTF's own characters must come out as written, not change the document.
TEST_F(SupporterTest, HelpDocumentEscapesRtfCharactersInNames) {
    // Parsed before the names change and with no card-list handler set, this gives the paragraph
    // count that the cases below are measured against.
    const TRichDocument plain = ParseRtf(Sup->HelpDocument());
    struct TCase {
        String Company, Card;
    };
    // The cases cover a backslash, paired braces, a lone brace and a control word. Taken as RTF,
    // the "\par" in a card name would split the title in two, and a lone "}" would end the bold
    // group early.
    for (const TCase& c : {TCase{"Om\\brix", "Tarn-8812"}, TCase{"Ombrix {Inc}", "Tarn-8812"},
                           TCase{"}", "Tarn{88}12\\par"}, TCase{"\\", "{"}}) {
        SCOPED_TRACE(c.Company + " / " + c.Card);
        Sup->CompanyName = c.Company;
        Sup->CardNameA = c.Card;
        // Having a handler brings in the card-list hint, so the escaped card name is also checked
        // in the two places where the hint uses it.
        Sup->OnGetCardString = [](TObject*, std::int32_t) { return String(); };
        const TRichDocument d = ParseRtf(Sup->HelpDocument());
        Sup->OnGetCardString = nullptr;
        ASSERT_FALSE(d.Paragraphs.empty());
        EXPECT_EQ(ParagraphText(d.Paragraphs[0]), c.Company + " " + c.Card + " Settings Program");
        EXPECT_TRUE(d.Paragraphs[0].Runs[0].Format.Bold);
        // The card-list hint is the last paragraph before its empty separator.
        ASSERT_EQ(d.Paragraphs.size(), plain.Paragraphs.size() + 2);
        EXPECT_EQ(ParagraphText(d.Paragraphs[d.Paragraphs.size() - 2]),
                  "To see a list of " + c.Card + " cards installed, click \"Display " + c.Card +
                      " Cards Installed\" under the File menu.");
    }
}

TEST_F(SupporterTest, SupportTextNamesTheMakerAndWhenToCall) {
    Sup->BuildInterface();
    const TStrings& lines = *Sup->TechForm()->TechMemo->Lines();
    // The blank line between the two paragraphs counts as a line of its own, hence three.
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Strings(0),
              "There are several ways to get technical support. First and fastest is to skim the "
              "relevant sections of the manual. However, some questions require personal "
              "assistance, and Ombrix stands ready to provide that help. You can call us " +
                  kCallHow + " for any of your product questions.");
    EXPECT_EQ(lines.Strings(1), "");
    EXPECT_EQ(lines.Strings(2),
              "In order to provide the best and fastest support possible, we ask that you be at "
              "your computer when you call, and have the Ombrix product manual and Software "
              "Master CD at hand.");
    EXPECT_EQ(Sup->SupportText(), lines.Strings(0) + "\r\n\r\n" + lines.Strings(2));
}

TEST_F(SupporterTest, BuildCreatesHeaderAndHiddenWindowsOwnedByTheMainWindow) {
    Sup->BuildInterface();

    TLabel* header = Sup->HeaderLabel();
    ASSERT_NE(header, nullptr);
    // Being found through the main window shows that it owns the label. The same check is made
    // below for the two windows, and through each window for its own controls.
    EXPECT_EQ(Main->FindComponent("HeaderLabel"), header);
    EXPECT_EQ(header->Parent(), Main.get());
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(header->Alignment(), taCenter);
    EXPECT_EQ(header->Font()->Name(), "Tahoma");
    EXPECT_EQ(header->Font()->Size(), 18);
    EXPECT_EQ(header->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(header->Font()->Color(), clBlack);
    EXPECT_EQ(header->Caption(), "Tarn-8812 Settings Program");
    EXPECT_EQ(header->Top(), 0);
    EXPECT_EQ(header->Width(), Main->ClientWidth());

    THelpForm* help = Sup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Main->FindComponent("HelpForm"), help);
    // Building creates the window but does not open it; that is left to the timer, as the pending
    // flag at the end of this test shows.
    EXPECT_FALSE(help->Visible());
    EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
    EXPECT_EQ(help->FormStyle(), fsStayOnTop);
    EXPECT_EQ(help->Position(), poMainFormCenter);
    EXPECT_EQ(help->BorderStyle(), bsSizeable);

    ASSERT_NE(help->HelpLabel, nullptr);
    EXPECT_EQ(help->FindComponent("HelpLabel"), help->HelpLabel);
    EXPECT_EQ(help->HelpLabel->Caption(), "How to use this program");
    EXPECT_EQ(help->HelpLabel->Align(), alTop);
    EXPECT_EQ(help->HelpLabel->Alignment(), taCenter);
    EXPECT_EQ(help->HelpLabel->Font()->Name(), "Verdana");
    EXPECT_EQ(help->HelpLabel->Font()->Size(), 12);
    EXPECT_EQ(help->HelpLabel->Font()->Style(), TFontStyles{fsBold});

    ASSERT_NE(help->HelpRich, nullptr);
    EXPECT_EQ(help->FindComponent("HelpRich"), help->HelpRich);
    EXPECT_TRUE(help->HelpRich->ReadOnly());
    EXPECT_EQ(help->HelpRich->ScrollBars(), ssVertical);
    EXPECT_EQ(help->HelpRich->Color(), 0x00DDDDDD);
    EXPECT_EQ(help->HelpRich->Rtf(), Sup->HelpDocument());

    ASSERT_NE(help->StartButton, nullptr);
    EXPECT_EQ(help->FindComponent("StartButton"), help->StartButton);
    EXPECT_EQ(help->StartButton->Caption(), "Start");
    // Start is both the default and the cancel button, so Enter and Esc both do what a click does.
    // The technical-support window differs: its Close button answers Esc but not Enter.
    EXPECT_TRUE(help->StartButton->Default());
    EXPECT_TRUE(help->StartButton->Cancel());
    EXPECT_EQ(help->StartButton->TabOrder(), 0);

    TTechForm* tech = Sup->TechForm();
    ASSERT_NE(tech, nullptr);
    EXPECT_EQ(Main->FindComponent("TechForm"), tech);
    EXPECT_FALSE(tech->Visible());
    EXPECT_EQ(tech->Caption(), "Technical Support");
    EXPECT_EQ(tech->FormStyle(), fsStayOnTop);
    EXPECT_EQ(tech->Position(), poDefaultPosOnly);
    EXPECT_EQ(tech->FindComponent("TechMemo"), tech->TechMemo);
    EXPECT_TRUE(tech->TechMemo->ReadOnly());
    EXPECT_EQ(tech->TechMemo->ScrollBars(), ssVertical);
    EXPECT_EQ(tech->FindComponent("CloseButton"), tech->CloseButton);
    EXPECT_EQ(tech->CloseButton->Caption(), "Close");
    EXPECT_TRUE(tech->CloseButton->Cancel());
    EXPECT_FALSE(tech->CloseButton->Default());
    EXPECT_EQ(tech->CloseButton->TabOrder(), 0);

    EXPECT_EQ(Sup->PCIForm(), nullptr);
    // After the build the help window is still waiting to be shown and the timer is running. The
    // two are separate states: with a refused timer the first stays true while the second is
    // false.
    EXPECT_TRUE(Sup->HelpPending());
    EXPECT_TRUE(Sup->TimerActive());
}

TEST_F(SupporterTest, HeaderNamesTheSeriesAndTheOtherCardName) {
    Sup->bSeries = true;
    Sup->UseCardNameB = true;
    Sup->BuildInterface();
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn8812 Series Settings Program");
}

// A screen size and the client size that the help window must take on it.
struct TScreenCase {
    int ScreenWidth, ScreenHeight, ClientWidth, ClientHeight;
};

class HelpWindowScaling : public SupporterTest,
                          public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(HelpWindowScaling, ClientAreaGrowsWithTheScreenAndControlsFollow) {
    const TScreenCase c = GetParam();
    // The screen size has to be in place before BuildInterface, because the window gets its scaled
    // size during the build.
    Services().ScreenSize = TPoint{c.ScreenWidth, c.ScreenHeight};
    Sup->BuildInterface();
    THelpForm& help = *Sup->HelpForm();
    EXPECT_EQ(help.ClientWidth(), c.ClientWidth);
    EXPECT_EQ(help.ClientHeight(), c.ClientHeight);

    const TRichEdit& rich = *help.HelpRich;
    EXPECT_EQ(rich.Left(), 0);
    // The fixed margins are 24 above for the heading and 41 below for the button, and the text
    // takes the rest. At a client height of 138 that leaves 138 - 24 - 41 = 73.
    EXPECT_EQ(rich.Top(), 24);
    EXPECT_EQ(help.ClientWidth() - (rich.Left() + rich.Width()), 0);
    EXPECT_EQ(help.ClientHeight() - (rich.Top() + rich.Height()), 41);

    const TButton& start = *help.StartButton;
    EXPECT_EQ(start.Width(), 173);
    EXPECT_EQ(start.Height(), 25);
    EXPECT_EQ(help.ClientHeight() - (start.Top() + start.Height()), 8);
    // Centred to within the pixel that halving an odd width leaves over.
    const int leftGap = start.Left();
    // A client width of 390 leaves 390 - 173 = 217 pixels beside the button, which can split no
    // more evenly than 108 and 109.
    const int rightGap = help.ClientWidth() - (start.Left() + start.Width());
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " vs " << rightGap;

    EXPECT_EQ(help.HelpLabel->Top(), 0);
    EXPECT_EQ(help.HelpLabel->Width(), help.ClientWidth());
}

// Both sides grow by screen width / 800, rounded. For 1920 the factor is 2.4, so 305 x 138 becomes
// 732 x 331; scaling the height by 1080 / 600 would give 248 instead. At 1024 the factor is 1.28,
// giving 390 x 177. The 640 case shows that the window does not shrink below 305 x 138.
INSTANTIATE_TEST_SUITE_P(Screens, HelpWindowScaling,
                         ::testing::Values(TScreenCase{800, 600, 305, 138},
                                           TScreenCase{1024, 768, 390, 177},
                                           TScreenCase{640, 480, 305, 138},
                                           TScreenCase{1920, 1080, 732, 331}));

TEST_F(SupporterTest, HelpWindowBeforeScalingIsFittedAndCentred) {
    Sup->BuildInterface();
    const THelpForm& help = *Sup->HelpForm();
    // Centred exactly here, as (305 - 173) / 2 = 66. The top below follows from the 8 pixels kept
    // under the button: 138 - 8 - 25 = 105.
    EXPECT_EQ(help.StartButton->Left(), 66);
    EXPECT_EQ(help.StartButton->Top(), 105);
    EXPECT_EQ(help.HelpRich->BoundsRect(), Bounds(0, 24, 305, 73));
    EXPECT_EQ(help.HelpRich->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    // With neither left nor right anchored, the button is not stretched when the window is
    // widened; the scaling test above relies on this for its fixed width and its centred place.
    EXPECT_EQ(help.StartButton->Anchors(), TAnchors{akBottom});
}

TEST_F(SupporterTest, TechnicalSupportWindowIsFittedWithCloseCentred) {
    Services().ScreenSize = TPoint{1920, 1080}; // not scaled, whatever the screen
    Sup->BuildInterface();
    TTechForm& tech = *Sup->TechForm();
    EXPECT_EQ(tech.ClientWidth(), 305);
    EXPECT_EQ(tech.ClientHeight(), 122);
    EXPECT_EQ(tech.TechMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    // The button is centred, (305 - 73) / 2 = 116, and ends at the bottom edge, 97 + 25 = 122. The
    // memo above it is 89 high, which leaves a gap of 8.
    EXPECT_EQ(tech.CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));
    EXPECT_EQ(tech.TechMemo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_EQ(tech.CloseButton->Anchors(), TAnchors{akBottom});

    // Resizing keeps the memo stretched and the button at the bottom.
    tech.SetClientWidth(405);
    tech.SetClientHeight(222);
    // The window grew by 100 each way. The memo takes all of it, 305 to 405 and 89 to 189, while
    // the button keeps its height and moves from 97 to 197.
    EXPECT_EQ(tech.TechMemo->BoundsRect(), Bounds(0, 0, 405, 189));
    EXPECT_EQ(tech.CloseButton->Top(), 197);
}

TEST_F(SupporterTest, CloseHidesTheSupportWindowWhichCanBeShownAgain) {
    Sup->BuildInterface();
    TTechForm& tech = *Sup->TechForm();
    tech.Show();
    tech.CloseButton->Click();
    EXPECT_FALSE(tech.Visible());
    // Closing hides the window and leaves it owned by the main window, so the reference taken
    // above stays valid and the same window can be shown again.
    EXPECT_EQ(Main->FindComponent("TechForm"), &tech);

    tech.Show();
    EXPECT_TRUE(tech.PressCancelButton());
    EXPECT_FALSE(tech.Visible());
    // Close is not a default button, so there is nothing for Enter to press and the call answers
    // false.
    EXPECT_FALSE(tech.PressDefaultButton());

    tech.Show();
    // Closing the window itself, rather than through its button, must also just hide it; the Show
    // below uses the same object.
    tech.Close();
    EXPECT_FALSE(tech.Visible());
    tech.Show();
    EXPECT_TRUE(tech.Visible());
}

TEST_F(SupporterTest, HideOwnerFormIgnoresSendersWithoutAWindow) {
    Sup->BuildInterface();
    Sup->TechForm()->Show();
    // This button has neither owner nor parent, so no form can be found from it. The two calls
    // after it pass no sender at all and a sender that is the supporter itself; none of the three
    // may hide the open window.
    TOwned<TButton> loose(new TButton(nullptr));
    Sup->HideOwnerForm(loose.get());
    Sup->HideOwnerForm(nullptr);
    Sup->HideOwnerForm(Sup);
    EXPECT_TRUE(Sup->TechForm()->Visible());
}

namespace {
// A board panel under another class name that records the program's own message.
class TRecordingBoard : public TBoardImage {
    PLATFORM_CLASS(TRecordingBoard, TBoardImage)
  public:
    using TBoardImage::TBoardImage;
    struct TReceived {
        std::uintptr_t WParam;
        std::intptr_t LParam;
        bool HelpVisible;
    };
    std::vector<TReceived> Received;
    // Set by the test before the message can arrive. WndProc calls it without checking, and
    // calling an empty std::function throws.
    std::function<bool()> HelpVisible;

  protected:
    // The visibility is noted at the moment the message arrives, because after the press the help
    // window is hidden in any case and the order could no longer be told. Everything is still
    // passed on to the inherited handler.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_SHOWFIRSTHIGHLIGHT)
            Received.push_back({Message.WParam, Message.LParam, HelpVisible()});
        TBoardImage::WndProc(Message);
    }
};
} // namespace

TEST_F(SupporterTest, StartHidesHelpAndAsksTheFirstBoardPanelOnly) {
    auto* panel = new TPanel(Main.get());
    panel->SetParent(Main.get());
    // Created before the others but placed inside a panel. A search through the components the
    // main window owns would reach it first, so its empty record shows that the window's direct
    // children are what counts.
    auto* nested = new TRecordingBoard(Main.get());
    nested->SetParent(panel);
    auto* first = new TRecordingBoard(Main.get());
    first->SetParent(Main.get());
    auto* second = new TRecordingBoard(Main.get());
    second->SetParent(Main.get());
    Sup->BuildInterface();
    THelpForm& help = *Sup->HelpForm();
    // Done after the build, since the help window that the check looks at does not exist earlier.
    for (TRecordingBoard* b : {nested, first, second})
        b->HelpVisible = [&help] { return help.Visible(); };

    using TPress = std::function<void()>;
    // Three ways to press the same Start button; all must hide the window and send one message.
    const std::vector<std::pair<const char*, TPress>> presses = {
        {"click", [&] { help.StartButton->Click(); }},
        {"Esc", [&] { EXPECT_TRUE(help.PressCancelButton()); }},
        {"Enter", [&] { EXPECT_TRUE(help.PressDefaultButton()); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        // Cleared before each press so that the count of one belongs to that press alone.
        first->Received.clear();
        help.Show();
        press();
        EXPECT_FALSE(help.Visible());
        ASSERT_EQ(first->Received.size(), 1u);
        EXPECT_EQ(first->Received[0].WParam, 0u);
        EXPECT_EQ(first->Received[0].LParam, 0);
        EXPECT_FALSE(first->Received[0].HelpVisible) << "the help window hides first";
    }
    // Checked after all three presses, so one stray message from any of them would show.
    EXPECT_TRUE(nested->Received.empty());
    EXPECT_TRUE(second->Received.empty());
}

TEST_F(SupporterTest, StartStopsAtAPlainBoardPanelAndCopesWithNone) {
    Sup->BuildInterface();
    THelpForm& help = *Sup->HelpForm();
    help.Show();
    // No board panel exists yet, so there is nobody to send the message to; the window must still
    // hide.
    help.StartButton->Click();
    EXPECT_FALSE(help.Visible());

    // The first board panel on the window is the one asked, even when it does nothing visible with
    // the message. The recording panel behind it shows that the search does not go on past it.
    auto* plain = new TBoardImage(Main.get());
    plain->SetParent(Main.get());
    auto* later = new TRecordingBoard(Main.get());
    later->SetParent(Main.get());
    // Set although no message is expected: if one did come, it should end up in the record and
    // fail the check there, not throw from an empty function.
    later->HelpVisible = [] { return false; };
    help.Show();
    help.StartButton->Click();
    EXPECT_FALSE(help.Visible());
    EXPECT_TRUE(later->Received.empty());
}

TEST_F(SupporterTest, FirstIdleMomentBuildsOnceAndUnhooks) {
    int calls = 0;
    // Wraps IdleStart to count the calls. IdleStart clears this very handler while it runs, so the
    // second Idle below must leave the count at 1.
    Application->OnIdle = [this, &calls](TObject* Sender, bool& Done) {
        ++calls;
        Sup->IdleStart(Sender, Done);
    };
    Application->Idle();
    EXPECT_FALSE(Application->OnIdle);
    ASSERT_NE(Sup->HelpForm(), nullptr);
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn-8812 Settings Program");
    Application->Idle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SupporterTest, IdleStartLeavesDoneAlone) {
    bool done = false;
    // Called directly rather than through the idle event: the windows are built all the same, and
    // the caller's flag keeps the value it came with.
    Sup->IdleStart(Application, done);
    EXPECT_FALSE(done);
    EXPECT_NE(Sup->TechForm(), nullptr);
}

TEST_F(SupporterTest, RefusedTimerIsReportedAfterTheWindowsExist) {
    // Set before the idle moment, as the timer is asked for during the start-up that IdleStart
    // runs.
    Services().RefuseTimers = true;
    Application->OnIdle = [this](TObject* Sender, bool& Done) { Sup->IdleStart(Sender, Done); };
    Application->Idle();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Not enough timers available");
    EXPECT_FALSE(Application->OnIdle);
    ASSERT_NE(Sup->HelpForm(), nullptr);
    ASSERT_NE(Sup->TechForm(), nullptr);
    EXPECT_EQ(Sup->HeaderLabel()->Caption(), "Tarn-8812 Settings Program");
    // The failure costs just the automatic opening: header and both windows exist, and the help
    // window stays pending and hidden because no tick will come.
    EXPECT_TRUE(Sup->HelpPending());
    EXPECT_FALSE(Sup->TimerActive());
    EXPECT_FALSE(Sup->HelpForm()->Visible());
}

// ---------------------------------------------------------------------------------------------
namespace {
String SupportForm(const String& Props) {
    return "object Main: TTestMainForm\n  object SetSup: TSetupSupporter\n" + Props +
           "  end\nend\n";
}
} // namespace

TEST(SetupSupporterProperties, FormDataStoresOnlyWhatDiffersFromTheDeclaredDefault) {
    TOwned<TTestMainForm> form(new TTestMainForm(nullptr));
    ReadFormData(*form, SupportForm("    CompanyName = 'Ombrix'\n"), "support.form");
    // The lower-case spelling is deliberate in effect: the component is stored as SetSup, and the
    // lookup must find it whatever the case.
    auto* s = As<TSetupSupporter>(form->FindComponent("setsup"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CompanyName, "Ombrix");
    EXPECT_TRUE(s->ChangeButtons) << "not stored: keeps the constructor's value";
    EXPECT_TRUE(s->bSeries);
    EXPECT_EQ(s->Channels, 8);
}

// A property that form data leaves out keeps the supporter's starting behaviour: the run
// buttons take their Stop role, the header names a series after card name A, and a run reads
// eight channels. ChangeButtons starts True although it is declared False, so a stored True
// and a stored False both take effect.
TEST_F(SupporterTest, PropertiesLeftOutOfFormDataKeepTheStartingBehaviour) {
    // Props is added to the form data; the other fields are what the header, the run button and
    // the count of channels must then show.
    struct TCase {
        const char* Props;
        const char* Header;
        const char* RunCaption;
        unsigned ChannelsRead;
    };
    for (const TCase& c :
         {TCase{"", "Tarn-8812 Series Settings Program", "Stop", 8},
          TCase{"    ChangeButtons = False\n", "Tarn-8812 Series Settings Program", "Start", 8},
          TCase{"    ChangeButtons = True\n", "Tarn-8812 Series Settings Program", "Stop", 8},
          TCase{"    bSeries = False\n", "Tarn-8812 Settings Program", "Stop", 8},
          TCase{"    UseCardNameB = True\n", "Tarn8812 Series Settings Program", "Stop", 8},
          TCase{"    Channels = 3\n", "Tarn-8812 Series Settings Program", "Stop", 3}}) {
        SCOPED_TRACE(c.Props);
        TOwned<TTestMainForm> form(new TTestMainForm(nullptr));
        Application->SetMainForm(form.get());
        ReadFormData(*form,
                     SupportForm("    CardNameA = 'Tarn-8812'\n    CardNameB = 'Tarn8812'\n" +
                                 String(c.Props)),
                     "support.form");
        auto* s = As<TSetupSupporter>(form->FindComponent("SetSup"));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->TimerActive()) << "reading form data starts no timer";
        s->BuildInterface();
        EXPECT_EQ(s->HeaderLabel()->Caption(), c.Header);

        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetCaption("Start");
        TButton* runButton = button;
        // The view gets the address of a pointer to the button, and its other two slots stay null:
        // a run button is all that this run needs.
        s->AddChannelView({nullptr, &runButton, nullptr});
        unsigned read = 0;
        s->OnGetCalibString = [&read](TObject*, std::uint8_t, bool& ItsAllBad) {
            ++read;
            // Reports the reading as good, so the run goes on through the remaining channels.
            ItsAllBad = false;
            return String("ok");
        };
        SendMessageTo(s->TimerWindow(), WM_TIMER, 1, 0); // the help window's tick
        s->StartCalibration();
        // The button was captioned "Start" above, so "Stop" shows that the run changed it and
        // "Start" that ChangeButtons = False left it alone.
        EXPECT_EQ(button->Caption(), c.RunCaption);
        // Sent by hand, so the test need not wait for a real timer. The help window has used up
        // the tick before, so this one belongs to the run, and it reads all channels at once: 8,
        // or 3 with Channels = 3.
        SendMessageTo(s->TimerWindow(), WM_TIMER, 1, 0);
        EXPECT_EQ(read, c.ChannelsRead);
        EXPECT_TRUE(Boxes.empty());
        s->StopCalibration(s);
        // Taken back before the form is freed at the end of the pass, so that Application does not
        // keep a pointer to it.
        Application->SetMainForm(nullptr);
    }
}

TEST(SetupSupporterProperties, FormDataSetsEveryPropertyAndBindsHandlers) {
    TOwned<TTestMainForm> form(new TTestMainForm(nullptr));
    std::vector<String> calls;
    // The handlers are registered under their names before the data is read, because reading is
    // when a line such as "OnBeginCalib = BeginCalib" is resolved.
    form->RegisterMethod("BeginCalib", TNotifyEvent([&](TObject*) { calls.push_back("begin"); }));
    form->RegisterMethod("StopClick", TNotifyEvent([&](TObject*) { calls.push_back("stop"); }));
    form->RegisterMethod("StartClick", TNotifyEvent([&](TObject*) { calls.push_back("start"); }));
    form->RegisterMethod("CardString",
                         TPCIEvent([](TObject*, std::int32_t i) { return "card " + IntToStr(i); }));
    form->RegisterMethod("CalibString", TCalibEvent([](TObject*, std::uint8_t c, bool& bad) {
                             bad = false;
                             return "ch " + IntToStr(c);
                         }));
    ReadFormData(*form,
                 SupportForm("    CompanyName = 'Ombrix'\n    CardNameA = 'Tarn-8812'\n"
                             "    CardNameB = 'Tarn8812'\n    UseCardNameB = True\n"
                             "    CallHow = 'any time'\n    MultiPort = True\n"
                             "    Channels = 3\n    ChangeButtons = False\n    bSeries = False\n"
                             "    OnBeginCalib = BeginCalib\n    OnGetCardString = CardString\n"
                             "    OnGetCalibString = CalibString\n"
                             "    OnStopButtonClick = StopClick\n"
                             "    OnStartButtonClick = StartClick\n"),
                 "support.form");
    auto* s = As<TSetupSupporter>(form->FindComponent("SetSup"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CardNameA, "Tarn-8812");
    // UseCardNameB = True makes CardName answer the second name, while CardNameA keeps its own
    // stored value.
    EXPECT_EQ(s->CardName(), "Tarn8812");
    EXPECT_EQ(s->CallHow, "any time");
    EXPECT_TRUE(s->MultiPort);
    EXPECT_EQ(s->Channels, 3);
    EXPECT_FALSE(s->ChangeButtons);
    EXPECT_FALSE(s->bSeries);
    // OnBeginCalib is reached through a call that returns the handler, hence the double
    // parentheses below; the other events are used as plain members.
    ASSERT_TRUE(s->OnBeginCalib());
    s->OnBeginCalib()(s);
    ASSERT_TRUE(s->OnStopButtonClick);
    s->OnStopButtonClick(s);
    ASSERT_TRUE(s->OnStartButtonClick);
    s->OnStartButtonClick(s);
    EXPECT_EQ(calls, (std::vector<String>{"begin", "stop", "start"}));
    ASSERT_TRUE(s->OnGetCardString);
    EXPECT_EQ(s->OnGetCardString(s, 2), "card 2");
    // Starts true so that the false checked at the end can only have been written by the bound
    // handler through its reference.
    bool bad = true;
    ASSERT_TRUE(s->OnGetCalibString);
    EXPECT_EQ(s->OnGetCalibString(s, 1, bad), "ch 1");
    EXPECT_FALSE(bad);
}

TEST(SetupSupporterProperties, ChannelsOutsideAByteIsRefusedWithItsLine) {
    // The nearest values on either side of what a byte holds, 0 to 255.
    for (const char* value : {"256", "-1"}) {
        SCOPED_TRACE(value);
        TOwned<TTestMainForm> form(new TTestMainForm(nullptr));
        try {
            ReadFormData(*form, SupportForm(String("    Channels = ") + value + "\n"),
                         "support.form");
            // Reached just when the value was taken. FAIL returns from the test rather than
            // throwing, so the handler below does not see it.
            FAIL() << "accepted";
        } catch (const EFormDataError& e) {
            EXPECT_NE(e.Message().find("support.form:3:"), String::npos) << e.Message();
            EXPECT_NE(e.Message().find("Channels"), String::npos) << e.Message();
        }
    }
}

// A card's own documents take the place of the generated texts, in the same windows: the
// heading, the Start and Close buttons and the sizes stay.
TEST_F(SupporterTest, OwnDocumentsReplaceTheGeneratedTextsInTheSameWindows) {
    // Both documents are set before the build, which is when the windows take their text.
    Sup->HelpRtf = "{\\rtf1 {\\b Relay card} help\\par}";
    Sup->SupportRtf = "{\\rtf1 Call the relay desk.\\par}";
    Sup->BuildInterface();
    const THelpForm& help = *Sup->HelpForm();
    EXPECT_EQ(help.HelpRich->Rtf(), Sup->HelpRtf);
    // HelpDocument hands back the card's own text as it is, with no generated title or closing
    // added around it.
    EXPECT_EQ(Sup->HelpDocument(), Sup->HelpRtf);
    EXPECT_EQ(help.HelpLabel->Caption(), "How to use this program");
    EXPECT_EQ(help.StartButton->Caption(), "Start");
    EXPECT_EQ(help.ClientWidth(), 305);
    EXPECT_EQ(help.ClientHeight(), 138);

    const TTechForm& tech = *Sup->TechForm();
    // The rich text control takes the memo's place, so the window has one or the other. Code that
    // uses TechMemo has to allow for null when SupportRtf is set.
    EXPECT_EQ(tech.TechMemo, nullptr);
    ASSERT_NE(tech.TechRich, nullptr);
    EXPECT_EQ(tech.FindComponent("TechRich"), tech.TechRich);
    EXPECT_EQ(tech.TechRich->Rtf(), Sup->SupportRtf);
    EXPECT_TRUE(tech.TechRich->ReadOnly());
    EXPECT_EQ(tech.TechRich->ScrollBars(), ssVertical);
    EXPECT_EQ(tech.Caption(), "Technical Support");
    EXPECT_EQ(tech.ClientWidth(), 305);
    EXPECT_EQ(tech.ClientHeight(), 122);
    EXPECT_EQ(tech.TechRich->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(tech.CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));
    EXPECT_EQ(tech.TechRich->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
}

// The documents come from the card's folder, like its pictures, and are RTF.
TEST(SetupSupporterProperties, DocumentsAreReadFromInsideTheCardsFolder) {
    namespace fs = std::filesystem;
    // The card's folder lies one level down so that its parent, which also belongs to the test,
    // can hold the outside file. Removing the parent first clears what an earlier run may have
    // left.
    const fs::path dir = fs::temp_directory_path() / "supporter-documents" / "card";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    const auto write = [](const fs::path& Path, const String& Text) {
        // Binary mode keeps the byte-order mark and the \r\n exactly as given on any platform.
        std::ofstream(Path, std::ios::binary) << Text;
    };
    // Written by an editor that adds a byte-order mark and a line before the document.
    write(dir / "help.rtf", "\xEF\xBB\xBF\r\n{\\rtf1 Our help\\par}");
    // This file really exists, so the refusal below is about the path leaving the folder and not
    // about a missing file.
    write(dir.parent_path() / "outside.rtf", "{\\rtf1 not ours}");
    // Reads a form with the given lines and returns a copy of its HelpRtf, which outlives the form
    // freed at the end of the call.
    const auto read = [&](const String& Lines) {
        TOwned<TTestMainForm> form(new TTestMainForm(nullptr));
        TFormDataOptions options;
        options.Resources = CardFolderResources(dir.string());
        ReadFormData(*form, SupportForm(Lines), "support.form", options);
        return As<TSetupSupporter>(form->FindComponent("SetSup"))->HelpRtf;
    };
    // The byte-order mark and the empty line before the document are dropped, so the text starts
    // at "{\rtf1".
    EXPECT_EQ(read("    HelpFile = resource('help.rtf')\n"), "{\\rtf1 Our help\\par}");
    // Without a HelpFile line the text stays empty; this is no error.
    EXPECT_EQ(read(""), "");
    try {
        read("    HelpFile = resource('../outside.rtf')\n");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "support.form:3: HelpFile: the file '../outside.rtf' must not "
                               "leave the card's folder (\"..\")");
    }
    fs::remove_all(dir.parent_path());
}
