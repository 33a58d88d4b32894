// The designer saves by changing only the bounds lines of what moved: every other byte of the
// description stays, and the result reads back to the same objects with only those bounds new.
#include "platform/controls/FormDataWriter.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits at '\n' alone, so a '\r' stays at the end of its line and LineDiff can tell CRLF from LF.
// A final newline adds no empty line.
std::vector<String> Lines(const String& Text) {
    std::vector<String> out;
    std::istringstream in(Text);
    for (String line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The lines only Before has ("-") and only After has ("+"), by longest common subsequence.
std::vector<String> LineDiff(const String& Before, const String& After) {
    const std::vector<String> a = Lines(Before), b = Lines(After);
    // lcs[i][j] is the length of the longest common subsequence of a from i on and b from j on.
    // The extra row and column stay 0 for the empty tails, so the fill needs no bounds check.
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // Filled from the end backwards, because each cell reads row i + 1 and column j + 1.
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<String> diff;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
            // On a tie the removal comes first, so neighbouring replaced lines are listed as all
            // "-" and then all "+": Width 600 and Height 420 both go before Width 640 and Height
            // 400 appear. The expected lists in kCases depend on this order.
            diff.push_back("-" + a[i++]);
        } else {
            // j is still inside b here: with b used up, the loop condition leaves lines in a, and
            // the branch above takes those.
            diff.push_back("+" + b[j++]);
        }
    }
    return diff;
}

bool IsBoundsPath(const String& Path) {
    return Path == "Left" || Path == "Top" || Path == "Width" || Path == "Height";
}

// The tree without the bounds of edited objects, as text, for comparing two readings.
void Flatten(const TFormTextObject& O, const std::vector<TBoundsEdit>& Edits, String& Out) {
    // Bounds of an edited object are meant to differ between the two readings, so they are left
    // out here and checked through Written. An object without an edit keeps its bounds in the
    // text, so a stray change to it shows.
    bool edited = false;
    for (const TBoundsEdit& e : Edits)
        edited = edited || SameText(e.Name, O.Name);
    Out += "object " + O.Name + ": " + O.ClassName + "\n";
    for (const TFormTextProperty& p : O.Properties)
        if (!edited || !IsBoundsPath(p.Path)) Out += p.Path + "=" + p.ValueText + "\n";
    // Children are written before their parent's "end", so an object that ends up under another
    // parent changes the text too.
    for (const TFormTextObject& c : O.Children)
        Flatten(c, Edits, Out);
    Out += "end\n";
}

// Searches depth first, an object before its children. The result points into O's tree and is
// valid only while that tree lives, which is why the test keeps the tree in a local variable.
const TFormTextObject* Find(const TFormTextObject& O, const String& Name) {
    if (SameText(O.Name, Name)) return &O;
    for (const TFormTextObject& c : O.Children)
        if (const TFormTextObject* f = Find(c, Name)) return f;
    return nullptr;
}

// The value the last line of the property gives, or nullopt without one.
std::optional<int> Written(const TFormTextObject& O, const char* Path) {
    std::optional<int> v;
    // The loop runs on after a match, so for "Left = 1" followed by "Left = 7" the result is 7.
    // std::stoi throws on text such as "$10"; the case that has it replaces the value with 30
    // before it is read here.
    for (const TFormTextProperty& p : O.Properties)
        if (p.Path == Path) v = std::stoi(p.ValueText);
    return v;
}

struct WriterCase {
    const char* What;
    String Before;
    // A bound given as {} is one the edit leaves alone, and the test does not check its value.
    std::vector<TBoundsEdit> Edits;
    // Empty when the text must come back without any changed line.
    std::vector<String> Diff; // the lines that change, as LineDiff lists them
};

// Each object covers another situation: Board has a comment behind a value, Circle a comment line
// of its own, Bare no lines at all, Panel1 a size but no position, and Label1 no bounds. The cases
// quote these lines with their exact indentation.
const String kCard = "// A card\n"
                     "object MainForm: TForm\n"
                     "  Caption = 'Setup'\n"
                     "\n"
                     "  object Board: TPanel\n"
                     "    Left = 166 // where the form data puts it\n"
                     "    Top = 122\n"
                     "    Width = 600\n"
                     "    Height = 420\n"
                     "    object Circle: TPanel\n"
                     "      // over the jumper block\n"
                     "      Left = 533\n"
                     "      Top = 63\n"
                     "      Width = 46\n"
                     "      Height = 41\n"
                     "    end\n"
                     "    object Bare: TPanel\n"
                     "    end\n"
                     "  end\n"
                     "  object Panel1: TPanel\n"
                     "    Width = 194\n"
                     "    Height = 100\n"
                     "    Color = clWhite\n"
                     "    object Label1: TLabel\n"
                     "      Caption = 'EN'\n"
                     "    end\n"
                     "  end\n"
                     "end\n";

// The rows copy kCard while they are initialised, so kCard has to stay defined above them.
const WriterCase kCases[] = {
    {"move", kCard, {{"Circle", 573, 63, 46, 41}}, {"-      Left = 533", "+      Left = 573"}},
    {"resize keeps the comment after the value",
     kCard,
     {{"Board", 166, 122, 640, 400}},
     {"-    Width = 600", "-    Height = 420", "+    Width = 640", "+    Height = 400"}},
    {"a line in place keeps its comment",
     kCard,
     {{"Board", 170, {}, {}, {}}},
     {"-    Left = 166 // where the form data puts it",
      "+    Left = 170 // where the form data puts it"}},
    {"missing Left and Top go before Width, in the object's indentation",
     kCard,
     {{"Panel1", 10, 230, 194, 100}},
     {"+    Left = 10", "+    Top = 230"}},
    {"an object without lines takes its parent's indentation one step further",
     kCard,
     {{"Bare", 5, 6, 7, 8}},
     {"+      Left = 5", "+      Top = 6", "+      Width = 7", "+      Height = 8"}},
    {"a label without bounds gets the one that changed",
     kCard,
     {{"label1", {}, 20, {}, {}}},
     {"+      Top = 20"}},
    {"nested objects and their parent in one go",
     kCard,
     {{"Board", 100, 122, 600, 420}, {"Circle", 533, 80, 46, 41}, {"Label1", 3, 4, {}, {}}},
     {"-    Left = 166 // where the form data puts it",
      "+    Left = 100 // where the form data puts it", "-      Top = 63", "+      Top = 80",
      "+      Left = 3", "+      Top = 4"}},
    {"values that did not change are not rewritten", kCard, {{"Circle", 533, 63, 46, 41}}, {}},
    {"tabs and CRLF line endings",
     "object F: TForm\r\n\tobject P: TPanel\r\n\t\tWidth = $10\r\n\tend\r\nend\r\n",
     {{"P", 1, 2, 30, {}}},
     {"-\t\tWidth = $10\r", "+\t\tLeft = 1\r", "+\t\tTop = 2\r", "+\t\tWidth = 30\r"}},
    {"an object written on one line takes the property on that line",
     "object F: TForm\n  object L: TLabel Caption = 'x' end\nend\n",
     {{"L", 9, {}, {}, {}}},
     {"-  object L: TLabel Caption = 'x' end", "+  object L: TLabel Left = 9 Caption = 'x' end"}},
    {"the line the reader applies, when a property is written twice",
     "object F: TForm\n  Left = 1\n  Left = 2\nend\n",
     {{"F", 7, {}, {}, {}}},
     {"-  Left = 2", "+  Left = 7"}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of WriterCase;
// otherwise a failure would not show the case's name.
void PrintTo(const WriterCase& C, std::ostream* Out) {
    *Out << C.What;
}

class FormWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(FormWriter, ChangesOnlyTheBoundsLines) {
    const WriterCase& c = GetParam();
    const String after = WriteFormBounds(c.Before, c.Edits, "card.form");
    // An EXPECT, so the reading checks below still run when the diff is not the one listed.
    EXPECT_EQ(LineDiff(c.Before, after), c.Diff) << after;

    // The rest of the tree reads back as it was; the edited bounds have their new values.
    String before, now;
    // Both readings get the same Edits, so both leave out the same bounds and the two texts can be
    // compared directly.
    Flatten(ReadFormLayout(c.Before, "card.form"), c.Edits, before);
    const TFormTextObject tree = ReadFormLayout(after, "card.form");
    Flatten(tree, c.Edits, now);
    EXPECT_EQ(now, before);
    for (const TBoundsEdit& e : c.Edits) {
        const TFormTextObject* o = Find(tree, e.Name);
        // Stops the test before the null pointer would be dereferenced below.
        ASSERT_TRUE(o) << e.Name;
        const std::pair<const char*, std::optional<int>> fields[] = {
            {"Left", e.Left}, {"Top", e.Top}, {"Width", e.Width}, {"Height", e.Height}};
        for (const auto& [path, value] : fields) {
            if (!value) continue;
            // Compares two optionals, so a line that was never written fails as nullopt.
            EXPECT_EQ(Written(*o, path), value) << e.Name << "." << path;
        }
    }
}

// The instantiated suite is named Cases/FormWriter, so it does not collide with the plain
// FormWriter tests below.
INSTANTIATE_TEST_SUITE_P(Cases, FormWriter, ::testing::ValuesIn(kCases));

TEST(FormWriter, RefusesAnObjectTheTextLacks) {
    try {
        WriteFormBounds(kCard, {{"Nobody", 1, {}, {}, {}}}, "card.form");
        FAIL() << "accepted";
    } catch (const EFormDataError& e) {
        // The message starts with the source name passed to WriteFormBounds, followed by the name
        // as the edit spells it.
        EXPECT_EQ(e.Message(), "card.form: there is no object named Nobody");
    }
}

TEST(FormWriter, QuotedStringsReadBackAsWritten) {
    // The texts cover an empty string, a quote inside, a line break, a leading '#' next to quotes,
    // and a letter outside ASCII.
    for (const String text : {"", "Tarn-8812", "It's", "line 1\r\nline 2", "#1 'card'", "Zürich"}) {
        TOwned<TForm> form(new TForm(nullptr));
        ReadFormData(*form, "object F: TForm\n  Caption = " + QuoteFormString(text) + "\nend\n",
                     "quoted.form");
        EXPECT_EQ(form->Caption(), text);
    }
}

} // namespace
