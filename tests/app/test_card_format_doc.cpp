// docs/card-format.md lists, for every class a description can use, exactly the properties the
// class publishes, each with its type and declared default as the reader has them, what it does,
// and an example line that a description may hold as it is written there.
#include "app/MainForm.h"
#include "platform/objects/Resources.h"
#include "platform/objects/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Default and Example stay as the table writes them, with their backquotes, or as a lone dash. The
// property name loses its backquotes, as it becomes the map key.
struct DocRow {
    String Type, Default, What, Example;
};

// Class name to its rows, by property name, from the tables after "## Classes and their
// properties".
std::map<String, std::map<String, DocRow>> DocTables() {
    std::ifstream in(CARD_FORMAT_DOC);
    EXPECT_TRUE(in) << CARD_FORMAT_DOC;
    std::map<String, std::map<String, DocRow>> tables;
    String line, cls;
    bool inClasses = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests for a prefix. The next "## " heading ends the section, while
        // a "### " heading does not match, since its third character is # and not a space.
        if (line.rfind("## ", 0) == 0) inClasses = line == "## Classes and their properties";
        if (!inClasses) continue;
        if (line.rfind("### ", 0) == 0) cls = line.substr(4);
        if (line.rfind("| `", 0) != 0 || cls.empty()) continue;
        std::vector<String> cells;
        // Dropping the first bar keeps an empty cell from coming out in front, and nothing follows
        // the last bar, so a row of five columns gives five cells. A bar inside a cell would split
        // it and fail the count below.
        std::stringstream row(line.substr(1));
        for (String cell; std::getline(row, cell, '|');)
            cells.push_back(cell.substr(1, cell.size() - 2));
        EXPECT_EQ(cells.size(), 5u) << line;
        if (cells.size() != 5) continue;
        const String name = cells[0].substr(1, cells[0].size() - 2);
        tables[cls][name] = {cells[1], cells[2], cells[3], cells[4]};
    }
    return tables;
}

// Gives the words a type cell must begin with. The test compares them as a prefix, so the document
// may explain more after them. An Integer whose range is 0 to 255 gives "integer 0..255".
String TypeText(const TPropInfo& P) {
    switch (P.Kind) {
    case TPropKind::Integer:
        return "integer " + std::to_string(P.Range.Min) + ".." + std::to_string(P.Range.Max);
    case TPropKind::Boolean:
        return "Boolean";
    case TPropKind::Enum:
        return "enumeration of " + props::NameList(P.EnumNames);
    case TPropKind::Set:
        return "set of " + props::NameList(P.EnumNames);
    case TPropKind::String:
        return "string";
    case TPropKind::Color:
        return "colour";
    case TPropKind::Strings:
        return "string list";
    case TPropKind::Picture:
        return "picture";
    case TPropKind::Document:
        return "file";
    case TPropKind::Object:
        return "object";
    case TPropKind::Reference:
        return "reference to a " + P.RefClass;
    case TPropKind::Event:
        return "event";
    }
    return {};
}

// The built-in card without its photograph, with the calibration parts its handlers need, and
// Probe, an object of the class inside a parent it may lie in, holding Line. The root's own lines
// go on the root.
String Described(const String& Class, const String& Line) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(FindResourceData("MainForm.form", data, size));
    String text(reinterpret_cast<const char*>(data), size);
    // Decoding the photograph for every line would only take time.
    const String photo = "Picture = resource('board.jpg')";
    // The text must occur in the card exactly as written here, because erase throws when find
    // gives npos.
    text.erase(text.find(photo), photo.size());
    if (Class == "TMainForm") {
        const std::size_t eol = text.find('\n', text.find("object MainForm"));
        return text.insert(eol + 1, "  " + Line + "\n");
    }
    // Each choice opens two objects, the parent and Probe, and leaves both open; the two ends
    // added further down close them.
    String probe;
    if (Class == "TBoardHighlight")
        probe = "object ProbeBoard: TBoardImage\n object Probe: TBoardHighlight\n";
    else if (Class == "TMenuItem")
        probe = "object ProbeMenu: TMainMenu\n object Probe: TMenuItem\n";
    else if (Class == "TFont")
        probe = "object ProbePanel: TPanel\n object Probe: TLabel\n";
    else if (Class == "TSizeConstraints" || Class == "TBoardImage" || Class == "TRadioPanel" ||
             Class == "TPanel" || Class == "TSetupSupporter" || Class == "TMainMenu" ||
             Class == "TPopupMenu")
        probe = "object ProbePanel: TPanel\n object Probe: " +
                String(Class == "TSizeConstraints" ? "TPanel" : Class.c_str()) + "\n";
    else
        probe = "object ProbePanel: TPanel\n object Probe: " + Class + "\n";
    // A font or a set of size limits is written through the object that has it, so the line gets a
    // prefix: Name = 'Arial' becomes Font.Name = 'Arial' on a TLabel.
    const String prefix = Class == "TFont"              ? "Font."
                          : Class == "TSizeConstraints" ? "Constraints."
                                                        : "";
    probe += "  " + prefix + Line +
             "\n end\nend\n"
             "object CalibButton: TButton\nend\nobject CalibMemo: TMemo\nend\n";
    // The last "end" in the text is the root's, so what is put before it becomes the root's
    // children.
    return text.insert(text.rfind("end"), probe);
}

// Runs the text through the form's own constructor and gives the message of the refusal, or an
// empty string if the card was taken. The form is freed before the function returns.
String ReadError(const String& Text) {
    const std::map<String, String> files = {{"help.rtf", "{\\rtf1 help}"},
                                            {"support.rtf", "{\\rtf1 support}"}};
    // The two small help texts are looked up first and the program's resources after them, so an
    // example may name either. The lambda holds its own copy of the map.
    TCardDescription card{Text, "doc.form", [files](const String& Name, String& Bytes, String&) {
                              if (const auto it = files.find(Name); it != files.end()) {
                                  Bytes = it->second;
                                  return true;
                              }
                              const unsigned char* d = nullptr;
                              std::size_t n = 0;
                              if (!FindResourceData(Name, d, n)) return false;
                              Bytes.assign(reinterpret_cast<const char*>(d), n);
                              return true;
                          }};
    String error;
    try {
        TOwned<TMainForm> form(new TMainForm(nullptr, card));
    } catch (const EFormDataError& e) {
        error = e.Message();
    }
    // Application outlives the form, so an idle handler left from it could be called after the
    // form is gone.
    Application->OnIdle = nullptr;
    return error;
}

// Whether a handler of the program fits the event and may be bound to it.
bool SomeHandlerFits(const TPropInfo& Event) {
    TOwned<TMainForm> form(new TMainForm(nullptr, TMainForm::WithoutFormData{}));
    for (const String& name : form->MethodNames()) {
        const std::vector<String>* serves = form->MethodServes(name);
        // A handler without a list of events may serve whichever event its parameters fit; one
        // with a list must also name this event.
        const bool served = !serves || serves->empty() ||
                            std::any_of(serves->begin(), serves->end(),
                                        [&](const String& e) { return SameText(e, Event.Name); });
        if (served && Event.EventFits(*form->FindMethod(name))) return true;
    }
    return false;
}

TEST(CardFormatDoc, ListsEveryPropertyWithItsTypeDefaultMeaningAndAnExampleThatLoads) {
    const auto tables = DocTables();
    const std::vector<String> classes = {
        "TMainForm",       "TBoardImage", "TBoardHighlight", "TRadioPanel", "TThreeJumper",
        "TSetupSupporter", "TLabel",      "TCheckBox",       "TButton",     "TMemo",
        "TRichEdit",       "TPanel",      "TStatusBar",      "TMainMenu",   "TPopupMenu",
        "TMenuItem",       "TFont",       "TSizeConstraints"};
    for (const String& cls : classes) {
        SCOPED_TRACE(cls);
        ASSERT_TRUE(tables.count(cls)) << "no table for " << cls;
        const auto& rows = tables.at(cls);
        std::set<String> published, documented;
        for (const TPropInfo* p : PublishedProperties(cls))
            published.insert(p->Name);
        for (const auto& [name, row] : rows)
            documented.insert(name);
        // Comparing the two sets catches a property the table lacks as well as a row for a
        // property that is gone.
        EXPECT_EQ(documented, published);
        for (const auto& [name, row] : rows) {
            SCOPED_TRACE(name);
            const TPropInfo* p = FindPropInfo(cls, name);
            if (!p) continue;
            EXPECT_EQ(row.Type.rfind(TypeText(*p), 0), 0u) << row.Type;
            EXPECT_EQ(row.Default, p->Default.empty() ? "–" : "`" + p->Default + "`");
            EXPECT_FALSE(row.What.empty());
            if (row.Example == "–") {
                EXPECT_TRUE(p->Kind == TPropKind::Event && !SomeHandlerFits(*p))
                    << "only an event that no handler fits goes without an example";
                continue;
            }
            ASSERT_GE(row.Example.size(), 2u);
            const String example = row.Example.substr(1, row.Example.size() - 2);
            // An object has no value of its own, so its example sets one of its properties and
            // begins with "Font.", say, where a plain property begins with "Width = ".
            const String property = p->Kind == TPropKind::Object ? name + "." : name + " = ";
            EXPECT_EQ(example.rfind(property, 0), 0u) << example;
            EXPECT_EQ(ReadError(Described(cls, example)), "") << example;
        }
    }
}

} // namespace
