// What a card maker reads about a description: every refusal names the property and the value
// it got and what it takes, and --check's warnings name what would show wrongly at run time,
// each at its line.
#include "app/CardCheck.h"
#include "platform/objects/Resources.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A sound description. Each {SLOT} line takes a case's line, or nothing; FORM starts it with
// OnCreate = FormCreate unless a case says otherwise. A slot comes after its object's other
// properties, so that what it writes wins.
const String kCard = R"(object MainForm: TMainForm
  {FORM}
  Menu = Menu1
  object Board: TBoardImage
    AutoSize = False
    Width = 200
    Height = 100
    First = Circle
    {BOARD}
    object Circle: TBoardHighlight
      Left = 10
      Top = 10
      Width = 40
      Height = 40
      RadioPanel = Panel
      {CIRCLE}
    end
  end
  object Panel: TRadioPanel
    Width = 120
    Height = 60
    {PANEL}
    object Box: TCheckBox
      {BOX}
    end
    object Jumper: TThreeJumper
      Left = 60
      JumperState = jsRight
      CheckBox = Box
      {JUMPER}
    end
  end
  object Menu1: TMainMenu
    object Item: TMenuItem
      Caption = '&Exit'
      OnClick = Exit2Click
      {ITEM}
    end
  end
  object SetSup: TSetupSupporter
    {SUP}
  end
  {TAIL}
end
)";

String CardWith(const String& Slot, const String& Line) {
    String text = kCard;
    for (const char* slot :
         {"FORM", "BOARD", "CIRCLE", "PANEL", "BOX", "JUMPER", "ITEM", "SUP", "TAIL"}) {
        const String marker = String("{") + slot + "}";
        // FORM is the one slot with a line of its own, so a case must choose FORM with an empty
        // line to leave OnCreate out.
        const String fill = Slot == slot             ? Line
                            : slot == String("FORM") ? "OnCreate = FormCreate"
                                                     : "";
        // Each marker must stand in kCard, since replace throws on npos. Only the first place
        // found is filled, so a case's line must not hold the marker of a later slot; {slot} and
        // {card} in the CardText case are no markers, as case counts.
        text.replace(text.find(marker), marker.size(), fill);
    }
    return text;
}

// The files of the card's folder.
std::map<String, String> Files() {
    const unsigned char* photo = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(FindResourceData("board.jpg", photo, size));
    const String jpeg(reinterpret_cast<const char*>(photo), size);
    // Apart from help.rtf, the entries are wrong in one way each: board.png has the eight-byte PNG
    // signature but no image, cut.jpg stops after 3000 bytes and so decodes in part, and help.txt
    // lacks the {\rtf1 opening. The case of the missing file needs gone.rtf to stay out of this
    // map.
    return {{"board.png", String("\x89PNG\r\n\x1a\n", 8) + String(64, '\0')},
            {"cut.jpg", jpeg.substr(0, 3000)},
            {"help.txt", "How to use this card\n"},
            {"help.rtf", "{\\rtf1 Our own help}"}};
}

struct TRead {
    String Error; // empty: the description was taken
    std::vector<String> Warnings;
    // Owned here so that a test can look into the card after the reading; null if the constructor
    // threw.
    TOwned<TMainForm> Form;
};

// Turns the outcome of a reading, refusal or warnings, into data a test can compare. One report
// serves both the constructor and AddCardWarnings, which needs the finished form and so is skipped
// when the constructor throws.
TRead ReadCard(const String& Text) {
    const std::map<String, String> files = Files();
    TCardDescription card{Text, "card.form",
                          [files](const String& Name, String& Bytes, String& Error) {
                              const auto it = files.find(Name);
                              if (it == files.end()) {
                                  Error = "the file '" + Name + "' is missing";
                                  return false;
                              }
                              Bytes = it->second;
                              return true;
                          }};
    TRead read;
    TCardReport report;
    try {
        read.Form.reset(new TMainForm(nullptr, card, &report));
        AddCardWarnings(*read.Form, report);
    } catch (const EFormDataError& e) {
        read.Error = e.Message();
    }
    // An idle handler left in the shared Application could reach into this form after the TRead
    // has freed it.
    Application->OnIdle = nullptr;
    for (const TCardReport::Warning& w : report.Warnings)
        read.Warnings.push_back("card.form:" + std::to_string(w.Line) + ": " + w.Text);
    return read;
}

// The other cases change this card in one slot, so it must give no message of its own; otherwise a
// case could not tell what its line brought about.
TEST(CardMessages, TheSoundCardHasNeitherErrorsNorWarnings) {
    const TRead read = ReadCard(CardWith("", ""));
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Warnings, std::vector<String>{});
}

// Message leaves out the "card.form:" that the test puts in front. Its number is the line of the
// slot in kCard, so a line added to kCard moves the numbers of the cases after it.
struct RefusalCase {
    const char* Slot;
    const char* Line;
    const char* Message; // with its line number
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesThePropertyTheValueAndWhatItTakes) {
    const RefusalCase& c = GetParam();
    // The whole message is compared, so a change of wording, or a new handler of TMainForm that
    // fits OnClick, must be followed in the cases below.
    EXPECT_EQ(ReadCard(CardWith(c.Slot, c.Line)).Error, String("card.form:") + c.Message);
}

// Cases are named by their index, because a test name cannot hold the spaces and quotes of the
// lines; a case put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Values, Refusal,
    ::testing::Values(
        RefusalCase{"CIRCLE", "HighlightType = htWarning",
                    "16: HighlightType htWarning is not one of htOptions, htSettings, "
                    "htCalibration"},
        RefusalCase{"PANEL", "Color = clPurple",
                    "22: Color clPurple is not a colour: one of clBlack, clMaroon, clGreen, "
                    "clNavy, clGray, clSilver, clRed, clYellow, clBlue, clWhite, clWindow, "
                    "clWindowText, clBtnFace, clBtnShadow, clBtnText, clBtnHighlight, or a number "
                    "$00BBGGRR"},
        RefusalCase{"PANEL", "Visible = Maybe", "22: Visible Maybe is not True or False"},
        RefusalCase{"PANEL", "Width = 'wide'", "22: Width 'wide' is not an integer"},
        RefusalCase{"PANEL", "Width = 1.5", "22: Width 1.5 is not an integer"},
        RefusalCase{"PANEL", "Width = 99999999999999999999",
                    "22: Width 99999999999999999999 is too large"},
        RefusalCase{"ITEM", "Caption = Exit", "37: Caption Exit is not a string in single quotes"},
        RefusalCase{"ITEM", "Caption = 'E'#300",
                    "37: Caption: #300 is not a character code from 0 to 255"},
        RefusalCase{"CIRCLE", "Title = 'Range", "16: Title: the string is not closed"},
        RefusalCase{"JUMPER", "Anchors = akLeft",
                    "30: Anchors akLeft is not a set in brackets, such as [akLeft] or []"},
        RefusalCase{"JUMPER", "Anchors = [akLeft, akTopp]",
                    "30: Anchors [akLeft, akTopp]: akTopp is not one of akLeft, akTop, akRight, "
                    "akBottom"},
        RefusalCase{"PANEL", "Lines = 'one line'",
                    "22: Lines 'one line' is not a list of strings in parentheses, such as "
                    "('line 1' 'line 2')"},
        RefusalCase{"BOX", "Font = 'Arial'",
                    "24: Font 'Arial': Font is an object; write its properties with dots, such as "
                    "Font.Name"},
        RefusalCase{"ITEM", "OnClick = Quit",
                    "37: OnClick Quit is not a handler of TMainForm; those that fit OnClick are "
                    "About1Click, CalibStartClick, CalibStopClick, Exit2Click, "
                    "Howtousethisprogram1Click, IENCheckClick, IENJumperClick, "
                    "TechnicalSupport1Click"},
        RefusalCase{"FORM", "OnCreate = Exit2Click",
                    "2: OnCreate Exit2Click cannot serve this event; it serves OnClick; those "
                    "that fit OnCreate are FormCreate"},
        RefusalCase{"SUP", "OnGetCalibString = FormCreate",
                    "41: OnGetCalibString FormCreate does not fit this event; those that fit "
                    "OnGetCalibString are CalibString"},
        RefusalCase{"SUP", "OnGetCardString = 'CardString'",
                    "41: OnGetCardString 'CardString' is not a handler of TMainForm; those that "
                    "fit OnGetCardString are CardString"},
        RefusalCase{"BOARD", "First = 'Circle'",
                    "9: First 'Circle' is not the name of a component"},
        RefusalCase{"BOARD", "First = Panel",
                    "9: First Panel is a TRadioPanel, not a TBoardHighlight"},
        RefusalCase{"JUMPER", "CheckBox = Panel",
                    "30: CheckBox Panel is a TRadioPanel, not a TCheckBox"},
        RefusalCase{"BOARD", "Picture = 'board.jpg'",
                    "9: Picture 'board.jpg' is not a picture; write resource('FILE.jpg')"},
        RefusalCase{"BOARD", "Picture = resource('board.png')",
                    "9: Picture: the picture 'board.png' is a PNG file; a JPEG file is required"},
        RefusalCase{"ITEM", "ShortCut = 'Ctrl+Esc'",
                    "37: ShortCut 'Ctrl+Esc' is not a key: write a number or a key such as "
                    "'Ctrl+Q', 'F1' or 'Shift+F1' (A to Z, 0 to 9, F1 to F12 or Space, after any "
                    "of Shift+, Ctrl+, Alt+)"},
        RefusalCase{"SUP", "CardText = 'Slot {slot}: {card}'",
                    "41: CardText 'Slot {slot}: {card}': {slot} is not one of {card}, {number}"},
        RefusalCase{"SUP", "ChannelText = '{volts} V'",
                    "41: ChannelText '{volts} V': {volts} is not one of {channel}, {reference}, "
                    "{reading}"},
        RefusalCase{"SUP", "HelpFile = resource('help.txt')",
                    "41: HelpFile: the file 'help.txt' is not an RTF document; it must begin with "
                    "{\\rtf1"},
        RefusalCase{"SUP", "SupportFile = 'help.rtf'",
                    "41: SupportFile 'help.rtf' is not a file; write resource('FILE')"},
        RefusalCase{"SUP", "HelpFile = resource('gone.rtf')",
                    "41: HelpFile: the file 'gone.rtf' is missing"}),
    [](const auto& Info) { return std::to_string(Info.index); });

// An object left open is reported at its own line, not at the end of the file: the "end"s
// that follow it are written in the columns of the objects they were meant for.
TEST(CardMessages, AnObjectLeftOpenIsReportedAtItsLine) {
    String inner = CardWith("", "");
    const String box = "object Box: TCheckBox\n      \n";
    inner.erase(inner.find(box) + box.size(), 8); // its "    end\n"
    EXPECT_EQ(ReadCard(inner).Error, "card.form:23: \"end\" is missing for object Box");
    String outer = CardWith("", "");
    outer.erase(outer.rfind("end\n"));
    EXPECT_EQ(ReadCard(outer).Error, "card.form:1: \"end\" is missing for object MainForm");
}

TEST(CardMessages, AByteOrderMarkIsAccepted) {
    // These three bytes are the UTF-8 mark that some editors put before the text. The name is
    // checked too, because the mark stands right before the root's header.
    const TRead read = ReadCard("\xEF\xBB\xBF" + CardWith("", ""));
    EXPECT_EQ(read.Error, "");
    ASSERT_TRUE(read.Form);
    EXPECT_EQ(read.Form->Name(), "MainForm");
}

TEST(CardMessages, AShortCutIsANumberOrTheKeyAsText) {
    // The code is the key plus one bit for each modifier: 8192 for Shift, 16384 for Ctrl and 32768
    // for Alt. Ctrl+Q is 16384 + 81 = 16465, and Ctrl+Shift+Space is 16384 + 8192 + 32 = 24608.
    // Small letters count as capitals: 'alt+x' is 32768 + 88 = 32856.
    const std::pair<const char*, int> cases[] = {
        {"16465", 16465},   {"'Ctrl+Q'", 16465},           {"'F1'", 112},  {"'Shift+F1'", 8304},
        {"'alt+x'", 32856}, {"'Ctrl+Shift+Space'", 24608}, {"'F12'", 123}, {"'Ctrl+7'", 16439},
    };
    for (const auto& [value, code] : cases) {
        SCOPED_TRACE(value);
        const TRead read = ReadCard(CardWith("ITEM", String("ShortCut = ") + value));
        // This must stop the test, since after a refusal by the constructor Form is null and the
        // next line would follow it.
        ASSERT_EQ(read.Error, "");
        auto* item = As<TMenuItem>(read.Form->FindComponent("Item"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ShortCut(), code);
    }
    for (const char* bad : {"'F13'", "'Ctrl+'", "'Ctrl+QQ'", "'Hyper+Q'", "'Ctrl+Ctrl+Q'"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(
            ReadCard(CardWith("ITEM", String("ShortCut = ") + bad)).Error.find("is not a key"),
            String::npos);
    }
}

// Unlike RefusalCase, the expected texts are whole, with "card.form:", and the list must match in
// number and order.
struct WarningCase {
    const char* Slot;
    const char* Line;
    std::vector<String> Warnings;
};

class Warning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warning, NamesWhatWouldShowWronglyAtItsLine) {
    const WarningCase& c = GetParam();
    const TRead read = ReadCard(CardWith(c.Slot, c.Line));
    // A warning must not keep the card from being taken, so the reading has to succeed.
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Warnings, c.Warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Warning,
    ::testing::Values(
        WarningCase{"CIRCLE",
                    "Left = 300",
                    {"card.form:10: Circle (300, 10, 40 x 40) lies outside its parent Board "
                     "(200 x 100): it cannot be seen"}},
        WarningCase{"CIRCLE",
                    "Left = 180",
                    {"card.form:10: Circle (180, 10, 40 x 40) reaches outside its parent Board "
                     "(200 x 100): part of it is cut off"}},
        WarningCase{"JUMPER",
                    "Top = -10",
                    {"card.form:26: Jumper (60, -10, 43 x 18) reaches outside its parent Panel "
                     "(120 x 60): part of it is cut off"}},
        WarningCase{"TAIL",
                    "object Stray: TBoardHighlight\n  end",
                    {"card.form:43: Stray lies on MainForm, not on a board: a circle shows only "
                     "on a TBoardImage"}},
        WarningCase{"TAIL",
                    "object Spare: TRadioPanel\n  end",
                    {"card.form:43: Spare is shown by no circle: no circle names it as its "
                     "RadioPanel, so its content never shows"}},
        WarningCase{"FORM",
                    "",
                    {"card.form:1: MainForm does not start with OnCreate = FormCreate, so the help "
                     "window does not open by itself"}},
        WarningCase{"BOX",
                    "Checked = True",
                    {"card.form:29: Jumper starts out of step with its check box Box: the box is "
                     "ticked while the cap is at jsRight, and a tick means jsLeft"}},
        WarningCase{"JUMPER",
                    "CheckedState = jsRight",
                    {"card.form:29: Jumper starts out of step with its check box Box: the box is "
                     "clear while the cap is at jsRight, and a tick means jsRight"}},
        WarningCase{"BOARD",
                    "Picture = resource('cut.jpg')",
                    {"card.form:9: Picture: the picture 'cut.jpg' is damaged (Premature end of "
                     "JPEG file); it shows as "
                     "far as it could be read"}}),
    [](const auto& Info) { return std::to_string(Info.index); });

} // namespace
