// The RTF reader and its rendering into a Qt text document.
#include "platform/objects/RichText.h"
#include "platform/qt/RichTextQt.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// The help window's document as the program builds it for the product: company "Ombrix",
// card "Tarn-8812", no " Series", no multi-port note, no card-list hint.
const String kHelpDocument =
    R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}}{\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;}\viewkind4\uc1\pard\f0\fs32\cf0)rtf"
    "\r\n"
    R"rtf({\b Ombrix Tarn-8812 Settings Program}\par\par\fs24)rtf"
    "\r\n"
    R"rtf(This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.\par\par)rtf"
    "\r\n"
    R"rtf({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)rtf"
    "\r\n"
    R"rtf({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.\par\par)rtf"
    "\r\n"
    R"rtf({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. )rtf"
    R"rtf(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.\par\par)rtf"
    "\r\n"
    R"rtf(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )rtf"
    R"rtf(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)rtf"
    "\r\n"
    "}";

// The four entries of the help document's colour table in index order, \cf0 to \cf3. That table
// has no empty first entry, so index 0 is a real grey and not the automatic colour.
constexpr TColor kGrey = RGB(64, 64, 64);
constexpr TColor kYellow = RGB(255, 255, 64);
constexpr TColor kBlue = RGB(64, 64, 255);
constexpr TColor kRed = RGB(255, 64, 64);

// What one run of the help document must hold. Size is in half-points, as \fs gives it: 32 stands
// for 16 points. The font is not listed because it is Verdana throughout.
struct TExpectedRun {
    String Text;
    bool Bold;
    int Size;
    TColor Color;
};

// All paragraphs' text, paragraphs separated by a line feed.
String PlainText(const TRichDocument& Doc) {
    String out;
    for (std::size_t i = 0; i < Doc.Paragraphs.size(); ++i) {
        // The separator goes before each paragraph but the first, so a trailing empty paragraph
        // shows up as a trailing line feed: "a\n" is two paragraphs. No paragraph at all and a
        // single empty one both give an empty string.
        if (i > 0) out += '\n';
        for (const TRichRun& r : Doc.Paragraphs[i].Runs)
            out += r.Text;
    }
    return out;
}

// Each \par\par ends a paragraph of text and then an empty one, so six texts give twelve
// paragraphs; the line break and brace after the last \par add none. Closing a group brings back
// grey, non-bold text, which is why a highlighted phrase splits its sentence into several runs.
TEST(RichTextHelpDocument, ParagraphsAndRunsCarryTheirFormatting) {
    const TRichDocument doc = ParseRtf(kHelpDocument);
    const std::vector<std::vector<TExpectedRun>> expected = {
        {{"Ombrix Tarn-8812 Settings Program", true, 32, kGrey}},
        {},
        {{"This program will help you configure the option jumpers and settings associated "
          "with this product. You should have the product in-hand when first using this program.",
          false, 24, kGrey}},
        {},
        {{"Yellow circles", true, 24, kYellow},
         {" provide information on configuring jumpers and switches.", false, 24, kGrey}},
        {},
        {{"Blue circles", true, 24, kBlue},
         {" are informational only. They provide information on standard and optional features "
          "of the product family.",
          false, 24, kGrey}},
        {},
        {{"Red circles", true, 24, kRed},
         {" handle calibration and types of configuration that require actually controlling the "
          "hardware device. Run this settings program again once the card is installed. Repeat "
          "the ",
          false, 24, kGrey},
         {"setup circles", false, 24, kYellow},
         {" (using the same settings) to configure this program, then perform the ", false, 24,
          kGrey},
         {"calibration circles", false, 24, kRed},
         {".", false, 24, kGrey}},
        {},
        {{"Mouse over the highlight circles to see configuration or information popups for ", false,
          24, kGrey},
         {"setup", false, 24, kYellow},
         {", ", false, 24, kGrey},
         {"features", false, 24, kBlue},
         {", and ", false, 24, kGrey},
         {"calibration", false, 24, kRed},
         {". Click a highlight circle to make its popup remain on-screen. You can have all or as "
          "many of these popups onscreen at the same time as you desire.",
          false, 24, kGrey}},
        {},
    };
    // The loop below indexes both lists by the same number, so a differing count has to stop the
    // test here.
    ASSERT_EQ(doc.Paragraphs.size(), expected.size()) << PlainText(doc);
    for (std::size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("paragraph " + std::to_string(p));
        const auto& runs = doc.Paragraphs[p].Runs;
        ASSERT_EQ(runs.size(), expected[p].size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            SCOPED_TRACE("run " + std::to_string(r));
            EXPECT_EQ(runs[r].Text, expected[p][r].Text);
            EXPECT_EQ(runs[r].Format.Bold, expected[p][r].Bold);
            EXPECT_EQ(runs[r].Format.SizeHalfPoints, expected[p][r].Size);
            EXPECT_EQ(runs[r].Format.Color, expected[p][r].Color);
            EXPECT_EQ(runs[r].Format.FontName, "Verdana");
        }
        // An empty paragraph has no runs, so the format of its mark is the only place where its
        // font can be checked.
        EXPECT_EQ(doc.Paragraphs[p].MarkFormat.FontName, "Verdana");
    }
    // The empty line under the title still has the title's size; the later ones the body's.
    EXPECT_EQ(doc.Paragraphs[1].MarkFormat.SizeHalfPoints, 32);
    // The title's \b sits in a group that closes before the first \par, while \fs32 was set
    // outside it and \fs24 follows only after the second \par. The mark is therefore large but not
    // bold.
    EXPECT_FALSE(doc.Paragraphs[1].MarkFormat.Bold);
    EXPECT_EQ(doc.Paragraphs[3].MarkFormat.SizeHalfPoints, 24);
}

// One input and the text it must give, in UTF-8. Name also becomes the suffix of the test's name,
// so it has to be unique and made of letters and digits.
struct TTextCase {
    const char* Name;
    String Rtf;
    String Text; // PlainText of the result
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// TTextCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TTextCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RichTextText : public ::testing::TestWithParam<TTextCase> {};

// Compares text and paragraph breaks only; a wrong font, size or colour passes here and is left to
// the RichTextFormat tests.
TEST_P(RichTextText, ReadsTheExpectedText) {
    EXPECT_EQ(PlainText(ParseRtf(GetParam().Rtf)), GetParam().Text);
}

// A reader that calls itself for each brace would need 5000 nested calls for this.
const String Deep(5000, '{');
// Matches Deep brace for brace, so text that follows it is back in the group that was open before.
const String DeepClose(5000, '}');

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextText,
    ::testing::Values(
        TTextCase{"Escapes", R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
        TTextCase{"HexEscapesAreCodePage1252", R"({\rtf1 caf\'e9 \'80\'96\'E9})",
                  "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x93\xC3\xA9"},
        TTextCase{"EmDashConsumesOneDelimiterSpace", R"({\rtf1 group \emdash  the})",
                  "group \xE2\x80\x94 the"},
        TTextCase{"EnDashNbspTabLine", R"({\rtf1 a\endash b\~c\tab d\line e})",
                  "a\xE2\x80\x93"
                  "b\xC2\xA0"
                  "c\td\xE2\x80\xA8"
                  "e"},
        TTextCase{"UnicodeSkipsOneFallback", R"({\rtf1\uc1 a\u8212?b})",
                  "a\xE2\x80\x94"
                  "b"},
        TTextCase{"UnicodeFallbackAsHexEscapes", R"({\rtf1\uc2 a\u233\'65\'3fb})",
                  "a\xC3\xA9"
                  "b"},
        TTextCase{"UnicodeWithoutFallback", R"({\rtf1\uc0 a\u8212 b})",
                  "a\xE2\x80\x94"
                  "b"},
        TTextCase{"UnicodeSkipCountIsPerGroup", R"({\rtf1 {\uc2 x}\u8212?y})",
                  "x\xE2\x80\x94"
                  "y"},
        TTextCase{"FallbackEndsAtBrace", R"({\rtf1\uc3 a\u8212{}bc})",
                  "a\xE2\x80\x94"
                  "bc"},
        TTextCase{"NegativeUnicodeSurrogatePair", R"({\rtf1 \u-10179?\u-8704?})",
                  "\xF0\x9F\x98\x80"},
        TTextCase{"LoneSurrogateIsReplaced", R"({\rtf1 a\u-10179?b})",
                  "a\xEF\xBF\xBD"
                  "b"},
        TTextCase{"UnicodeOutOfRangeIsReplaced", R"({\rtf1 a\u99999999999999999999?b})",
                  "a\xEF\xBF\xBD"
                  "b"},
        TTextCase{"UnknownControlWordsSkipped",
                  R"({\rtf1 a\foo b\bar12 c\baz-3 d\qux99999999999999999999 e\zz;f\ul0 g})",
                  "abcde;fg"},
        TTextCase{"IgnorableDestinationSkipped",
                  R"({\rtf1 a{\*\unknowndest lots {nested \par text} more}b})", "ab"},
        TTextCase{"KnownDestinationsSkipped", R"({\rtf1 {\info{\title T}}{\stylesheet{s}}a})", "a"},
        TTextCase{"SourceLineBreaksIgnored", "{\\rtf1 ab\r\ncd\ne}", "abcde"},
        TTextCase{"BackslashLineBreakIsPar", "{\\rtf1 ab\\\r\ncd}", "ab\ncd"},
        TTextCase{"Paragraphs", R"({\rtf1 a\par\par b})", "a\n\nb"},
        TTextCase{"TrailingParAddsNoEmptyParagraph", R"({\rtf1 a\par})", "a"},
        TTextCase{"TrailingDoubleParKeepsOneEmpty", R"({\rtf1 a\par\par})", "a\n"},
        TTextCase{"RawUtf8Kept", "{\\rtf1 Caf\xC3\xA9}", "Caf\xC3\xA9"},
        TTextCase{"RawCp1252Converted", "{\\rtf1 Caf\xE9 \x80}", "Caf\xC3\xA9 \xE2\x82\xAC"},
        TTextCase{"Empty", "", ""}, TTextCase{"MissingClosingBrace", R"({\rtf1 abc)", "abc"},
        TTextCase{"TruncatedControlWord", R"({\rtf1 abc\)", "abc"},
        TTextCase{"TruncatedHexEscape", R"({\rtf1 abc\'4)", "abc"},
        TTextCase{"MalformedHexEscape", R"({\rtf1 a\'4zb\'zzc})", "azbzzc"},
        TTextCase{"TextAfterDocumentIgnored", R"({\rtf1 a}}}b{c})", "a"},
        TTextCase{"StrayClosingBracesBefore", R"(}}{\rtf1 a})", "a"},
        TTextCase{"UnclosedGroups", R"({\rtf1 {{{{a\par b)", "a\nb"},
        TTextCase{"TruncatedTables", R"({\rtf1{\fonttbl{\f0 Ver)", ""},
        TTextCase{"DeepNesting", "{\\rtf1 " + Deep + "x" + DeepClose + "y}", "xy"}),
    [](const ::testing::TestParamInfo<TTextCase>& info) { return String(info.param.Name); });

// Covers how formats are looked up and restored. After the group around b, the text c is bold red
// again. A blue of 999999 is held to 255, which gives RGB(0, 128, 255). The nested \panose group
// must not leak into the name Arial. Neighbouring pieces whose resolved formats are equal join
// into one run, so d, e and f arrive as "def" although control words stand between them, and \fs0
// leaves i at 24 half-points, in one run with h.
TEST(RichTextFormat, TablesGroupsAndPlain) {
    const TRichDocument doc = ParseRtf(
        R"({\rtf1\deff0{\fonttbl{\f0\fswiss{\*\panose 020b0604}Arial;}{\f1\fmodern Courier New;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green128\blue999999;})"
        R"(\f1\fs40\b\cf1 a{\b0\cf2 b}c\plain d\f7\cf0 e\cf9 f\b g\b0 h{\fs0 i}})");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const auto& runs = doc.Paragraphs[0].Runs;
    const std::vector<TRichRun> expected = {
        {"a", {"Courier New", 40, true, RGB(255, 0, 0)}},
        {"b", {"Courier New", 40, false, RGB(0, 128, 255)}},
        {"c", {"Courier New", 40, true, RGB(255, 0, 0)}},
        // \plain: default font, 12 points, automatic colour; the empty first colour entry is
        // automatic too, and so is an index past the table; an unknown font is the default one.
        {"def", {"Arial", 24, false, clWindowText}},
        {"g", {"Arial", 24, true, clWindowText}},
        {"hi", {"Arial", 24, false, clWindowText}},
    };
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].Text, expected[i].Text);
        // Compares the whole format at once: font name, size in half-points, bold and colour, in
        // the order of the initialisers above.
        EXPECT_EQ(runs[i].Format, expected[i].Format);
    }
}

// The fonts stand directly in the table, separated only by semicolons and without a group each.
// \deff1 makes the second one the default, so the first run gets it without any \f, and the \'e9
// in its name is decoded as it would be in text.
TEST(RichTextFormat, FontTableWithoutEntryGroupsAndEscapedName) {
    const TRichDocument doc =
        ParseRtf(R"({\rtf1\deff1{\fonttbl\f0\froman Times New Roman;\f1\fswiss Caf\'e9 Sans;})"
                 R"( a\f0 b})");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const auto& runs = doc.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Format.FontName, "Caf\xC3\xA9 Sans");
    EXPECT_EQ(runs[1].Format.FontName, "Times New Roman");
}

// A number too long for any integer type must read as a huge one, never wrap round: 2^32 + 1
// and 2^64 + 1 read as 1 by a reader that keeps 32 or 64 bits, and -(2^32 - 255) as 255.
TEST(RichTextFormat, OverlongNumbersDoNotWrapRound) {
    // Returns the format of the single letter that follows Body. An ASSERT cannot be used in a
    // lambda that returns a value, so the expectations only report, and at() then throws on a
    // missing paragraph or run instead of reading past the end.
    auto format = [](const String& Body) {
        const TRichDocument doc = ParseRtf("{\\rtf1" + Body + " a}");
        EXPECT_EQ(doc.Paragraphs.size(), 1u);
        EXPECT_EQ(doc.Paragraphs.at(0).Runs.size(), 1u);
        return doc.Paragraphs.at(0).Runs.at(0).Format;
    };
    // The largest size there is, whatever the reader's bound: one far beyond it but in range.
    const int largest = format("\\fs100000").SizeHalfPoints;
    // Makes sure that a big size is really read as big. A reader that fell back to a default size
    // for large numbers would otherwise pass the comparisons below.
    ASSERT_GT(largest, format("\\fs1000").SizeHalfPoints);
    for (const String number :
         {"4294967297", "18446744073709551617", "99999999999999999999999999"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(format("\\fs" + number).SizeHalfPoints, largest);
        // Red and blue are far too large and green is far below zero, so one entry tries both ends
        // of the range.
        const String table =
            "{\\colortbl\\red" + number + "\\green-4294967041\\blue" + number + ";}";
        // Too large is held at 255 and negative at 0. Numbers wrapped to 32 bits would give RGB(1,
        // 255, 1) for the first value. The table has no empty first entry, so \cf0 picks this
        // colour.
        EXPECT_EQ(format(table + "\\cf0").Color, RGB(255, 0, 255));
    }
}

// Bold is set inside the innermost of 5000 groups. However many levels the reader stores, it must
// still match every closing brace to its opening one: otherwise y would stay bold, or would count
// as text after the end of the document and be missing.
TEST(RichTextFormat, StateBelowTheNestingLimitIsRestored) {
    const TRichDocument doc = ParseRtf("{\\rtf1 " + Deep + "\\b x" + DeepClose + "y}");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const auto& runs = doc.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].Format.Bold);
    EXPECT_FALSE(runs[1].Format.Bold);
}

// A value put into RTF unescaped could change the document around it: "}{" would close the outer
// group, and "\par x" would turn into a paragraph break. Escaping puts a backslash before each of
// the three special characters, so a\b{c} grows by three.
TEST(RichTextEscape, EscapesOnlyBackslashAndBraces) {
    EXPECT_EQ(RtfEscape(""), "");
    EXPECT_EQ(RtfEscape("Ombrix Tarn-8812"), "Ombrix Tarn-8812");
    EXPECT_EQ(RtfEscape("a\\b{c}"), "a\\\\b\\{c\\}");
    // Whatever the value, the reader gives it back unchanged.
    for (const String value : {"C:\\{new}\\", "}{", "\\par x", "\\'41"})
        EXPECT_EQ(PlainText(ParseRtf("{\\rtf1 " + RtfEscape(value) + "}")), value);
}

TEST(RichTextRender, BlocksAndCharacterFormats) {
    QTextDocument target;
    // Rendering has to replace what the document held; leftover text would raise the block count
    // checked below.
    target.setPlainText("old content\nmore");
    RenderRichDocument(ParseRtf(kHelpDocument), &target);

    // One block per paragraph. A new QTextDocument already has one block, so the first paragraph
    // must go into that one, or there would be 13.
    ASSERT_EQ(target.blockCount(), 12);
    const QTextBlock title = target.firstBlock();
    EXPECT_EQ(title.text(), QStringLiteral("Ombrix Tarn-8812 Settings Program"));
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    // 32 half-points make 16 points.
    EXPECT_DOUBLE_EQ(titleFormat.fontPointSize(), 16.0);
    EXPECT_EQ(titleFormat.foreground().color(), QColor(64, 64, 64));
    // Calling first() on an empty list is not allowed, so this has to stop the test beforehand.
    ASSERT_FALSE(titleFormat.fontFamilies().toStringList().isEmpty());
    // The document names Verdana, but the rendered text asks for DejaVu Sans first.
    EXPECT_EQ(titleFormat.fontFamilies().toStringList().first(), QStringLiteral("DejaVu Sans"));

    // The empty line keeps a height: its block has the title-line size.
    const QTextBlock empty = title.next();
    EXPECT_TRUE(empty.text().isEmpty());
    // With no text there is no fragment to ask, so the size is read from the block's own character
    // format, which matches that paragraph's mark.
    EXPECT_DOUBLE_EQ(empty.charFormat().fontPointSize(), 16.0);

    // Block numbers start at 0 and match the paragraph index: title, empty, introduction and empty
    // come before it.
    const QTextBlock yellow = target.findBlockByNumber(4);
    const QTextCharFormat yellowFormat = yellow.begin().fragment().charFormat();
    EXPECT_EQ(yellow.begin().fragment().text(), QStringLiteral("Yellow circles"));
    EXPECT_EQ(yellowFormat.foreground().color(), QColor(255, 255, 64));
    EXPECT_EQ(yellowFormat.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(yellowFormat.fontPointSize(), 12.0);
    // The second fragment of the same block, the text after the highlighted words. It must be back
    // to normal weight and grey, which shows that one run's format does not spill into the next.
    const QTextCharFormat bodyFormat = (++yellow.begin()).fragment().charFormat();
    EXPECT_EQ(bodyFormat.fontWeight(), QFont::Normal);
    EXPECT_EQ(bodyFormat.foreground().color(), QColor(64, 64, 64));
}

// Without a colour table the runs have the automatic colour. Leaving the property unset lets the
// text follow the palette of whatever shows the document.
TEST(RichTextRender, AutomaticColourLeavesTheForegroundUnset) {
    QTextDocument target;
    RenderRichDocument(ParseRtf(R"({\rtf1 a\par b})"), &target);
    ASSERT_EQ(target.blockCount(), 2);
    // Asks for the property itself, since foreground() returns a default brush when none is set
    // and could not show the difference.
    EXPECT_FALSE(target.firstBlock().begin().fragment().charFormat().hasProperty(
        QTextFormat::ForegroundBrush));
    EXPECT_EQ(target.lastBlock().text(), QStringLiteral("b"));
}

} // namespace
