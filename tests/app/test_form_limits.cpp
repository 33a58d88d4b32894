// Form data is outside input: every integer has a range, a control's area is bounded, every
// problem of a description is reported with its line, and a form whose code needs a part
// that the data lacks is refused by name.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/ThreeJumper.h"
#include "app/MainForm.h"
#include "platform/controls/FormData.h"
#include "platform/objects/TypeInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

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
    if (!*c.Error) {
        EXPECT_NO_THROW(ReadFormData(*root, Describe(c), "limits.form"));
        return;
    }
    try {
        ReadFormData(*root, Describe(c), "limits.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        EXPECT_EQ(e.Message(), "limits.form:" + std::to_string(line) + ": " + c.Error);
    }
}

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

// A panel moves into a popup that holds it with its memo and buttons below: that window is
// held to the same bound, at the line that sizes it past.
TEST(FormLimits, APanelsPopupStaysWithinTheBound) {
    struct Case {
        const char* Sizes;
        const char* Error; // empty: accepted
    };
    const Case cases[] = {
        {"Width = 4096\n    Height = 4045\n    MemoHeight = 0\n", ""},
        {"Width = 4096\n    Height = 4045\n    MemoHeight = 1\n",
         "popup.form:5: P shows in a window of 4096 x 4097 pixels; a window may cover at most "
         "16777216 pixels (4096 x 4096)"},
        {"Width = 4096\n    Height = 4096\n    MemoHeight = 32767\n",
         "popup.form:5: P shows in a window of 4096 x 36914 pixels; a window may cover at most "
         "16777216 pixels (4096 x 4096)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sizes);
        TOwned<TForm> root(new TForm(nullptr));
        const String text =
            String("object Root: TForm\n  object P: TRadioPanel\n    ") + c.Sizes + "  end\nend\n";
        try {
            ReadFormData(*root, text, "popup.form");
            EXPECT_STREQ(c.Error, "");
        } catch (const EFormDataError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
}

// A 2048 x 2048 photograph, 16 MB decoded.
const String& LargestPicture() {
    static const String bytes = [] {
        TBitmap b;
        b.SetSize(2048, 2048);
        char name[] = "/tmp/test_form_limits_XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        SaveBitmapAsJPEG(b, name, 50, false);
        std::ifstream in(name, std::ios::binary);
        String data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(name);
        return data;
    }();
    return bytes;
}

// Every control and picture is bounded, but a description lists as many as it likes: their
// pixels are added up as they are read, and the one that passes the ceiling is reported at its
// line, once; no picture is decoded after that.
TEST(FormLimits, ACardsPixelsHaveACeiling) {
    struct Case {
        const char* What;
        String Object; // repeated with its number in place of #
        int Count;
        int LinesEach;
        int Passing; // the object that passes the ceiling, counted from 0; -1: none
        int LineInObject;
        const char* Who;
        long long BytesEach;
    };
    const long long form = 4LL * 320 * 240;
    const Case cases[] = {
        {"five maximal circles",
         "  object B#: TBoardImage\n    AutoSize = False\n    object C#: TBoardHighlight\n"
         "      Width = 2048\n      Height = 2048\n    end\n  end\n",
         5, 7, -1, 0, "", 3 * 4LL * 2048 * 2048},
        {"six maximal circles",
         "  object B#: TBoardImage\n    AutoSize = False\n    object C#: TBoardHighlight\n"
         "      Width = 2048\n      Height = 2048\n    end\n  end\n",
         6, 7, 5, 4, "C5", 3 * 4LL * 2048 * 2048},
        {"eight maximal jumpers",
         "  object P#: TPanel\n    object J#: TThreeJumper\n      Width = 2048\n"
         "      Height = 2048\n    end\n  end\n",
         8, 6, 7, 3, "J7", 2 * 4LL * 2048 * 2048},
        {"sixteen maximal pictures with the form's window, and more after them",
         "  object B#: TBoardImage\n    Picture = resource('big.jpg')\n  end\n", 20, 3, 15, 1,
         "Picture: the picture 'big.jpg'", 4LL * 2048 * 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        String text = "object Root: TForm\n";
        for (int i = 0; i < c.Count; ++i) {
            String object = c.Object;
            for (std::size_t at; (at = object.find('#')) != String::npos;)
                object.replace(at, 1, std::to_string(i));
            text += object;
        }
        text += "end\n";
        int decoded = 0;
        TFormDataOptions options;
        options.Resources = [&](const String&, String& Bytes, String&) {
            ++decoded;
            Bytes = LargestPicture();
            return true;
        };
        TOwned<TForm> root(new TForm(nullptr));
        try {
            ReadFormData(*root, text, "sum.form", options);
            EXPECT_EQ(c.Passing, -1) << "accepted";
        } catch (const EFormDataError& e) {
            const long long mb = (form + (c.Passing + 1) * c.BytesEach + (1 << 20) - 1) >> 20;
            const int line = 2 + c.Passing * c.LinesEach + c.LineInObject;
            EXPECT_EQ(e.Message(), "sum.form:" + std::to_string(line) + ": " + c.Who +
                                       " brings the card's pixels to " + std::to_string(mb) +
                                       " MB; a card may keep at most 256 MB of windows, bitmaps "
                                       "and pictures");
        }
        if (String(c.Object).find("resource") != String::npos) {
            EXPECT_EQ(decoded, c.Passing + 1);
        }
    }
}

// A circle's title and a menu item's caption are shown in the menu on one line: a megabyte of
// either would keep the menu busy for seconds.
TEST(FormLimits, MenuTextsHaveAtMostAThousandCharacters) {
    String accented; // 500 characters of two bytes each
    for (int i = 0; i < 500; ++i)
        accented += "\xc3\xa9";
    const struct {
        const char* Objects; // the property's line is line 4
        const char* Name;
    } holders[] = {{"  object B: TBoardImage\n    object C: TBoardHighlight\n", "Title"},
                   {"  object M: TMainMenu\n    object I: TMenuItem\n", "Caption"}};
    for (const auto& h : holders)
        for (const auto& [text, length] : {std::pair<String, int>{String(1000, 'x'), 0},
                                           {String(500, 'x') + accented, 0},
                                           {String(1001, 'x'), 1001},
                                           {String(8 << 20, 'x'), 8 << 20}}) {
            SCOPED_TRACE(h.Name + std::to_string(text.size()));
            TOwned<TForm> root(new TForm(nullptr));
            String said;
            try {
                ReadFormData(*root,
                             String("object Root: TForm\n") + h.Objects + "      " + h.Name +
                                 " = '" + text + "'\n    end\n  end\nend\n",
                             "menu.form");
            } catch (const EFormDataError& e) {
                said = e.Message();
            }
            EXPECT_EQ(said, length == 0 ? String()
                                        : "menu.form:4: " + String(h.Name) + " is " +
                                              std::to_string(length) +
                                              " characters long; it may have at most 1000");
        }
}

// Values set from code cannot reach the overflowing arithmetic either.
TEST(FormLimits, CodeCannotOverflowBoundsFontsOrBitmaps) {
    TOwned<TForm> root(new TForm(nullptr));
    auto* panel = new TPanel(root.get());
    panel->SetBounds(INT_MAX, INT_MIN, INT_MAX, -5);
    EXPECT_EQ(panel->BoundsRect(), Rect(32767, -32768, 65534, -32768));
    panel->SetLeft(INT_MAX);
    EXPECT_EQ(panel->BoundsRect().Right, 32767 + 32767);

    TFont font;
    font.SetHeight(INT_MIN);
    EXPECT_EQ(font.Height(), -kMaxFontHeight);
    font.SetSize(INT_MAX);
    EXPECT_EQ(font.Size(), kMaxFontSize);

    TBitmap bitmap;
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
    board->SetBounds(0, 0, 4000, 4000);
    TControl* controls[] = {new TBoardHighlight(root.get()), new TThreeJumper(root.get())};
    for (TControl* c : controls) {
        c->SetParent(board);
        c->SetBounds(0, 0, 3000, 3000);
        EXPECT_EQ(c->Width(), kBitmapExtentRange.Max) << c->ClassName();
        c->SetAlign(alClient);
        EXPECT_EQ(c->Width(), kBitmapExtentRange.Max) << c->ClassName();
        EXPECT_EQ(c->Height(), kBitmapExtentRange.Max) << c->ClassName();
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

// What a start would stumble on is refused when the description is read, so that a description
// --check passes starts: names the program gives its own parts, handlers bound where they would
// run at a moment they are not written for, a main window with no room inside.
TEST(FormLimits, WhatWouldBreakTheStartIsRefusedAtItsLine) {
    struct Case {
        const char* Root; // the root object's line
        const char* Body;
        const char* Error; // empty: accepted
    };
    const char* main = "object MainForm: TMainForm";
    const Case cases[] = {
        {main, "  object HelpForm: TPanel\n  end\n",
         "start.form:2: the name HelpForm is reserved: the program gives it to its help window"},
        {main, "  object techform: TLabel\n  end\n",
         "start.form:2: the name techform is reserved: the program gives it to its "
         "technical-support window"},
        {main, "  object HeaderLabel: TLabel\n  end\n",
         "start.form:2: the name HeaderLabel is reserved: the program gives it to the header over "
         "the photograph"},
        {"object Screen: TMainForm", "",
         "start.form:1: the name Screen is reserved: the program gives it to the picture of the "
         "whole screen that --screenshot writes"},
        {"object HelpForm: TMainForm", "",
         "start.form:1: the name HelpForm is reserved: the program gives it to its help window"},
        {main,
         "  object Menu: TMainMenu\n    object Item: TMenuItem\n      OnClick = FormCreate\n"
         "    end\n  end\n",
         "start.form:4: OnClick FormCreate cannot serve this event; it serves OnCreate; those "
         "that fit OnClick are About1Click, CalibStartClick, CalibStopClick, Exit2Click, "
         "Howtousethisprogram1Click, IENCheckClick, IENJumperClick, TechnicalSupport1Click"},
        {main, "  OnResize = FormCreate\n",
         "start.form:2: OnResize FormCreate cannot serve this event; it serves OnCreate; "
         "TMainForm has no handler for OnResize"},
        {main, "  OnShow = Exit2Click\n",
         "start.form:2: OnShow Exit2Click cannot serve this event; it serves OnClick; TMainForm "
         "has no handler for OnShow"},
        {main, "  OnActivate = IENCheckClick\n",
         "start.form:2: OnActivate IENCheckClick cannot serve this event; it serves OnClick; "
         "TMainForm has no handler for OnActivate"},
        {main, "  object B: TButton\n    OnClick = CalibStopClick\n  end\n", ""},
        {main, "  OnResize = CalibStartClick\n",
         "start.form:2: OnResize CalibStartClick cannot serve this event; it serves OnClick "
         "and OnStartButtonClick; TMainForm has no handler for OnResize"},
        {main, "  Width = 0\n  Height = 0\n",
         "start.form:3: MainForm is 0 x 0 pixels, with no room inside for anything to show"},
        {main, "  Width = 0\n  Height = 0\n  WindowState = wsMaximized\n", ""},
        {main, "  Width = 0\n  Height = 0\n  Align = alClient\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        TOwned<TMainForm> form(new TMainForm(nullptr, TMainForm::WithoutFormData{}));
        // The body starts on line 2; the supporter every start needs follows it.
        const String text =
            String(c.Root) + "\n" + c.Body + "  object SetSup: TSetupSupporter\n  end\nend\n";
        String said;
        try {
            ReadFormData(*form, text, "start.form");
        } catch (const EFormDataError& e) {
            said = e.Message();
        }
        EXPECT_EQ(said, c.Error);
    }
}

} // namespace
