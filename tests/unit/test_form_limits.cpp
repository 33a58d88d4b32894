// Form data is outside input: every integer has a range, a control's area is bounded, every
// problem of a description is reported with its line, and a form whose code needs a part
// that the data lacks is refused by name.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/ThreeJumper.h"
#include "app/MainForm.h"
#include "platform/FormData.h"
#include "platform/TypeInfo.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One assignment and the outcome expected of it. Error holds the text after the file name and line
// number; the test puts those in front itself, so one table serves classes whose property lies on
// different lines.
struct LimitCase {
    const char* Class;
    const char* Property;
    const char* Value;
    const char* Error; // empty: accepted
};

// The object lies on line 2 inside a form; its property on line 3.
String Describe(const LimitCase& C) {
    const String cls = C.Class;
    if (cls == "TForm")
        return String("object Root: TForm\n\n  ") + C.Property + " = " + C.Value + "\nend\n";
    const bool inBoard = cls == "TBoardHighlight";
    String text = "object Root: TForm\n";
    text += String("  object Probe: ") + (inBoard ? "TBoardImage" : C.Class) + "\n";
    if (inBoard) text += String("    object Inner: ") + C.Class + "\n";
    text += String("    ") + C.Property + " = " + C.Value + "\n";
    if (inBoard) text += "    end\n";
    return text + "  end\nend\n";
}

class FormLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FormLimits, InRangeAtTheEdgeAndOutside) {
    const LimitCase& c = GetParam();
    TOwned<TForm> root(new TForm(nullptr));
    const int line = String(c.Class) == "TBoardHighlight" ? 4 : 3;
    // An accepted value only has to be read without an exception; what the property holds
    // afterwards is not compared.
    if (!*c.Error) {
        EXPECT_NO_THROW(ReadFormData(*root, Describe(c), "limits.form"));
        return;
    }
    // The whole message is compared, so a second problem or a wrong line number fails the case
    // too. For Left 32768 on a panel it must be "limits.form:3: " followed by the Error text.
    try {
        ReadFormData(*root, Describe(c), "limits.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "limits.form:" + std::to_string(line) + ": " + c.Error);
    }
}

// The rows pair a value on the edge of a range with one just beyond it or at the end of an int.
// 2147483648 and $100000000 do not fit in 32 bits and must still be reported with their own value,
// not a wrapped one. A dotted property is reported by its last part, so Font.Height gives a
// message about Height. Circles and jumpers have a tighter bound, 2048, than the 32767 of a plain
// panel.
INSTANTIATE_TEST_SUITE_P(
    Properties, FormLimits,
    ::testing::Values(
        LimitCase{"TPanel", "Left", "-32768", ""}, LimitCase{"TPanel", "Left", "32767", ""},
        LimitCase{"TPanel", "Left", "32768", "Left 32768 is outside the range -32768..32767"},
        LimitCase{"TPanel", "Left", "2147483647",
                  "Left 2147483647 is outside the range -32768..32767"},
        LimitCase{"TPanel", "Top", "-32769", "Top -32769 is outside the range -32768..32767"},
        LimitCase{"TPanel", "Width", "0", ""}, LimitCase{"TPanel", "Width", "4096", ""},
        LimitCase{"TPanel", "Width", "-1", "Width -1 is outside the range 0..32767"},
        LimitCase{"TPanel", "Width", "2147483647",
                  "Width 2147483647 is outside the range 0..32767"},
        LimitCase{"TPanel", "Height", "40000", "Height 40000 is outside the range 0..32767"},
        LimitCase{"TForm", "ClientWidth", "32768",
                  "ClientWidth 32768 is outside the range 0..32767"},
        LimitCase{"TForm", "Font.Height", "-1000", ""},
        LimitCase{"TForm", "Font.Height", "-2147483648",
                  "Height -2147483648 is outside the range -1000..1000"},
        LimitCase{"TForm", "Font.Size", "750", ""},
        LimitCase{"TForm", "Font.Size", "2147483647",
                  "Size 2147483647 is outside the range -750..750"},
        LimitCase{"TForm", "Constraints.MinWidth", "-5",
                  "MinWidth -5 is outside the range 0..32767"},
        LimitCase{"TPanel", "BevelWidth", "0", "BevelWidth 0 is outside the range 1..255"},
        LimitCase{"TPanel", "TabOrder", "-1", ""},
        LimitCase{"TPanel", "TabOrder", "-2", "TabOrder -2 is outside the range -1..32767"},
        LimitCase{"TLabel", "Cursor", "-32768", ""}, LimitCase{"TLabel", "Tag", "-2147483648", ""},
        LimitCase{"TLabel", "Tag", "2147483648",
                  "Tag 2147483648 is outside the range -2147483648..2147483647"},
        LimitCase{"TRadioPanel", "MemoHeight", "32767", ""},
        LimitCase{"TRadioPanel", "MemoHeight", "-1", "MemoHeight -1 is outside the range 0..32767"},
        LimitCase{"TThreeJumper", "Width", "2048", ""},
        LimitCase{"TThreeJumper", "Width", "30000", "Width 30000 is outside the range 0..2048"},
        LimitCase{"TBoardHighlight", "Height", "30000",
                  "Height 30000 is outside the range 0..2048"},
        LimitCase{"TSetupSupporter", "Channels", "256", "Channels 256 is outside the range 0..255"},
        LimitCase{"TLabel", "Color", "$FFFFFFFF", ""},
        LimitCase{"TLabel", "Color", "$100000000",
                  "Color 4294967296 is outside the range $00000000..$FFFFFFFF"}),
    [](const auto& Info) {
        // GoogleTest takes only letters, digits and underscores in a case name and needs each name
        // once. The index keeps rows for the same property apart, and the dot of a nested property
        // is replaced: row 11 becomes TForm_Font_Height_11.
        String n =
            String(Info.param.Class) + "_" + Info.param.Property + "_" + std::to_string(Info.index);
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A 30000 x 30000 board lies within 16-bit sizes but would take 3.6 GB of backing image.
TEST(FormLimits, AControlCoversAtMostSixteenMillionPixels) {
    TOwned<TForm> root(new TForm(nullptr));
    const String text = "object Root: TForm\n"
                        "  object Board: TBoardImage\n"
                        "    AutoSize = False\n"
                        "    Width = 30000\n"
                        "    Height = 30000\n"
                        "  end\n"
                        "end\n";
    try {
        ReadFormData(*root, text, "area.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "area.form:5: Board is 30000 x 30000 pixels; a control may cover at "
                               "most 16777216 pixels (4096 x 4096)");
    }
}

// Values set from code cannot reach the overflowing arithmetic either.
TEST(FormLimits, CodeCannotOverflowBoundsFontsOrBitmaps) {
    TOwned<TForm> root(new TForm(nullptr));
    auto* panel = new TPanel(root.get());
    // Each argument is limited by itself before the edges are added up: left 32767, top -32768,
    // width 32767, height 0. That gives right 32767 + 32767 = 65534 and bottom -32768 + 0.
    panel->SetBounds(INT_MAX, INT_MIN, INT_MAX, -5);
    EXPECT_EQ(panel->BoundsRect(), Rect(32767, -32768, 65534, -32768));
    panel->SetLeft(INT_MAX);
    EXPECT_EQ(panel->BoundsRect().Right, 32767 + 32767);

    TFont font;
    // INT_MIN has no positive counterpart in an int, so the limit has to apply before any change
    // of sign.
    font.SetHeight(INT_MIN);
    EXPECT_EQ(font.Height(), -kMaxFontHeight);
    font.SetSize(INT_MAX);
    EXPECT_EQ(font.Size(), kMaxFontSize);

    TBitmap bitmap;
    // A refused size leaves the bitmap as it was, here still empty. 4096 x 4096 is exactly
    // 16777216 pixels, the largest area allowed, and must pass.
    EXPECT_THROW(bitmap.SetSize(30000, 30000), EOutOfResources);
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetSize(4096, 4096);
    EXPECT_EQ(bitmap.Width(), 4096);
}

// A circle or jumper keeps bitmaps of its size, so it stays within their bound however it is
// sized: in code, or stretched by its alignment over a larger board.
TEST(FormLimits, ControlsWithBitmapsOfTheirSizeStayWithinTheBound) {
    TOwned<TForm> root(new TForm(nullptr));
    auto* board = new TBoardImage(root.get());
    board->SetParent(root.get());
    board->SetAutoSize(false);
    // 4000 x 4000 is 16000000 pixels, just within the area bound of a control, yet wider than a
    // circle or jumper may become.
    board->SetBounds(0, 0, 4000, 4000);
    TControl* controls[] = {new TBoardHighlight(root.get()), new TThreeJumper(root.get())};
    for (TControl* c : controls) {
        c->SetParent(board);
        // 3000 would suit an ordinary control, so the result shows the tighter bound at work.
        // Alignment sets the size by another way than SetBounds and is therefore tried separately.
        c->SetBounds(0, 0, 3000, 3000);
        EXPECT_EQ(c->Width(), kBitmapExtentRange.Max) << c->ClassName();
        c->SetAlign(alClient);
        EXPECT_EQ(c->Width(), kBitmapExtentRange.Max) << c->ClassName();
        EXPECT_EQ(c->Height(), kBitmapExtentRange.Max) << c->ClassName();
        // Takes this control out of the alignment, so that the next one is stretched over the
        // board by itself.
        c->SetAlign(alNone);
    }
}

// One reading reports every problem of the description, each with its own line, and nothing
// is handed on (no Loaded, no OnCreate).
TEST(FormLimits, EveryProblemIsReportedOnce) {
    TOwned<TForm> root(new TForm(nullptr));
    const String text = "object Root: TForm\n"               // 1
                        "  Widht = 10\n"                     // 2
                        "  object P: TPanel\n"               // 3
                        "    Left = 99999\n"                 // 4
                        "    Visible = Maybe\n"              // 5
                        "  end\n"                            // 6
                        "  object X: TNoSuchClass\n"         // 7
                        "  end\n"                            // 8
                        "  object B: TBoardImage\n"          // 9
                        "    First = X\n"                    // 10 (X is broken: no repeat)
                        "    Menu = Nowhere\n"               // 11
                        "    Picture = resource('no.jpg')\n" // 12
                        "  end\n"
                        "end\n";
    try {
        ReadFormData(*root, text, "many.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "many.form:2: TForm has no property Widht\n"
                               "many.form:4: Left 99999 is outside the range -32768..32767\n"
                               "many.form:5: Visible Maybe is not True or False\n"
                               "many.form:7: class TNoSuchClass is not known\n"
                               "many.form:12: Picture: resource 'no.jpg' is not in the program\n"
                               "many.form:11: Menu: there is no component named Nowhere");
    }
}

// A panel that holds its own circle would move into that circle's popup with the circle in
// it: the description is refused at the reference.
TEST(FormLimits, APanelCannotHoldItsOwnCircle) {
    TOwned<TForm> root(new TForm(nullptr));
    const String text = "object Root: TForm\n"
                        "  object Outer: TRadioPanel\n"
                        "    object Board: TBoardImage\n"
                        "      object Circle: TBoardHighlight\n"
                        "        RadioPanel = Outer\n"
                        "      end\n"
                        "    end\n"
                        "  end\n"
                        "end\n";
    // The circle lies two levels below Outer, with the board between them, so the check has to
    // follow the chain of parents beyond the direct one.
    try {
        ReadFormData(*root, text, "loop.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(
            e.Message(),
            "loop.form:5: RadioPanel: Outer holds Circle itself, so its popup cannot show it");
    }
}

// The main form's code uses the setup supporter, and the panel handlers their jumpers and
// boxes: data without them is refused with the names, not left to crash later.
TEST(FormLimits, RequiredPartsAreNamed) {
    struct Case {
        const char* Body;
        const char* Error;
    };
    const Case cases[] = {
        {"", "req.form:1: TMainForm needs a TSetupSupporter named SetSup, which is missing"},
        {"  OnCreate = FormCreate\n",
         "req.form:1: TMainForm needs a TSetupSupporter named SetSup, which is missing"},
        {"  object SetSup: TSetupSupporter\n  end\n"
         "  object P: TPanel\n    object IENJumper0: TThreeJumper\n"
         "      OnClick = IENJumperClick\n    end\n  end\n",
         "req.form:6: IENJumperClick needs a TThreeJumper named IENJumper1, which is missing\n"
         "req.form:6: IENJumperClick needs a TCheckBox named IENCheck0, which is missing\n"
         "req.form:6: IENJumperClick needs a TCheckBox named IENCheck1, which is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        // The form starts without its built-in data, so the parts it finds can come only from
        // Body. A new form for each case keeps the parts of one case from satisfying the next.
        TOwned<TMainForm> form(new TMainForm(nullptr, TMainForm::WithoutFormData{}));
        try {
            ReadFormData(*form, String("object MainForm: TMainForm\n") + c.Body + "end\n",
                         "req.form");
            FAIL() << "accepted";
        } catch (const EFormDataError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
}

} // namespace
