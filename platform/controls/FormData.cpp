/*
 * Turns the text of a form description into live components under a given root. Parser first
 * builds a tree of nodes from the whole text and throws at the first syntax error; Loader then
 * walks the tree, creates the objects, applies their properties and gathers the problems into one
 * exception. References between components wait until the objects have been created, and Loaded
 * runs only when nothing went wrong. The layout reader at the end uses the same Parser but stops
 * at the tree, and the source map keeps the lines that Loader records for objects and properties.
 */
#include "platform/controls/FormData.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Graphics.h"
#include "platform/objects/Menus.h"
#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Path keeps its dots; Loader splits it. With "Width = 320" starting at offset 10, Begin is 10,
// ValueBegin 18 and End 21, one past the last digit.
struct PropLine {
    String Path;
    TPropValue Value;
    int Line = 0;
    // Where the name, the value and the end of the value stand in the text.
    std::size_t Begin = 0, ValueBegin = 0, End = 0;
};

// A node owns its children and copies its names. Properties and children are kept in separate
// lists, so the order between a property and a nested object is not preserved: Loader applies the
// properties first.
struct Node {
    String Name;
    String ClassName;
    int Line = 0;
    int Column = 0; // of its "object"; an "end" in another column hints at a missing one
    // Where "object", the end of the class name and the end of "end" stand in the text.
    std::size_t Begin = 0, HeaderEnd = 0, End = 0;
    std::vector<PropLine> Props;
    std::vector<std::unique_ptr<Node>> Children;
};

// Recursive descent over the text with a single cursor, FPos. Line breaks are passed only in
// SkipSpace, which keeps FLine and FLineStart right, so nothing else may step over a newline. The
// text and the source name are held by reference and must outlive the parser.
class Parser {
  public:
    Parser(const String& Text, const String& Source) : FText(Text), FSource(Source) {}

    std::unique_ptr<Node> ParseRoot() {
        // Checked before any parsing, so that a binary file gets one clear message instead of a
        // complaint about its first odd word.
        RefuseNonText();
        // Editors on other systems may begin a UTF-8 file with a byte-order mark.
        if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = FLineStart = 3;
        SkipSpace();
        auto root = ParseObject();
        SkipSpace();
        if (FPos < FText.size()) Fail("text after the last \"end\"");
        return root;
    }

    [[noreturn]] void Fail(const String& What) const { FailAt(FLine, What); }
    [[noreturn]] void FailAt(int Line, const String& What) const {
        throw EFormDataError(FSource + ":" + std::to_string(Line) + ": " + What);
    }

  private:
    // ParseObject calls itself for each nested object, and Loader::Create and LayoutOf recurse
    // over the same tree, so this limit bounds the stack for them too. The 64th level is accepted
    // and the 65th refused.
    static constexpr int kMaxDepth = 64;

    // Control bytes mean the file is not a description at all (a picture, a binary).
    void RefuseNonText() {
        // Counts lines by itself, as the cursor has not moved yet; FLine is set only for the
        // message.
        int line = 1;
        for (const char ch : FText) {
            // Where char is signed, the bytes of a UTF-8 letter would be negative and pass for
            // control codes; as unsigned values they are 0x80 or more and are let through.
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\n') ++line;
            if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                FLine = line;
                Fail(String("the file is not text: it holds the byte ") + code);
            }
        }
    }

    void SkipSpace() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                FLineStart = ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++FPos;
            } else if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                // Stops in front of the newline, which the first branch then counts.
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else {
                break;
            }
        }
    }

    String Ident(const char* What) {
        SkipSpace();
        const std::size_t start = FPos;
        while (FPos < FText.size() && IsIdentChar(FText[FPos]))
            ++FPos;
        String ident = FText.substr(start, FPos - start);
        if (!IsValidIdent(ident)) FailValue(String(What) + " is expected");
        return ident;
    }

    // Ident skips space before a name, but the dot has to touch the name in front of it: "Font.
    // Name" reads as Font.Name, while "Font .Name" ends at Font and then fails for want of "=".
    String DottedIdent() {
        String s = Ident("a property name");
        while (FPos < FText.size() && FText[FPos] == '.') {
            ++FPos;
            s += '.';
            s += Ident("a property name after the dot");
        }
        return s;
    }

    void Expect(char c, const String& After = "") {
        SkipSpace();
        if (FPos >= FText.size() || FText[FPos] != c)
            FailValue(String("\"") + c + "\" is expected" +
                      (After.empty() ? "" : " after " + After));
        ++FPos;
    }

    // A problem inside the value of a property names the property.
    [[noreturn]] void FailValue(const String& What) const {
        Fail(FProperty.empty() ? What : FProperty + ": " + What);
    }

    // Matches whole words only, so a property called "ending" is not taken for "end". The cursor
    // moves past space but stays in front of the word, and the caller adds the word's length.
    bool PeekWord(const char* w) {
        SkipSpace();
        const std::size_t n = std::char_traits<char>::length(w);
        if (FText.compare(FPos, n, w) != 0) return false;
        return FPos + n >= FText.size() || !IsIdentChar(FText[FPos + n]);
    }

    std::unique_ptr<Node> ParseObject() {
        if (++FDepth > kMaxDepth) Fail("objects are nested too deeply");
        if (!PeekWord("object")) Fail("\"object\" is expected");
        auto node = std::make_unique<Node>();
        // PeekWord has already skipped the space, so these three describe the "o" of "object"
        // itself.
        node->Begin = FPos;
        node->Line = FLine;
        node->Column = static_cast<int>(FPos - FLineStart);
        FPos += 6;
        node->Name = Ident("an object name");
        Expect(':', "the object name " + node->Name);
        node->ClassName = Ident("a class name");
        node->HeaderEnd = FPos;
        for (;;) {
            SkipSpace();
            if (FPos >= FText.size()) {
                // The "end"s that were there closed the wrong objects; the first one written in
                // another column than its "object" shows where one is missing.
                const auto& [name, line] =
                    FMisplacedEnd ? *FMisplacedEnd : std::pair(node->Name, node->Line);
                FailAt(line, "\"end\" is missing for object " + name);
            }
            if (PeekWord("end")) {
                // A difference in column is no error in itself; it is only remembered in case the
                // text runs out. If an inner object at column 2 lacks its "end", the outer one's
                // "end" at column 0 closes it, its name is noted here, and the message at the end
                // of the text names it instead of the outer object.
                if (!FMisplacedEnd && static_cast<int>(FPos - FLineStart) != node->Column)
                    FMisplacedEnd = std::pair(node->Name, node->Line);
                FPos += 3;
                node->End = FPos;
                break;
            }
            if (PeekWord("object")) {
                node->Children.push_back(ParseObject());
                continue;
            }
            // Anything that is neither "end" nor "object" is read as a property, so neither word
            // can begin a property name by itself.
            PropLine p;
            p.Line = FLine;
            p.Begin = FPos;
            p.Path = DottedIdent();
            Expect('=', p.Path);
            // Set only while the value is read, so that messages about the value name the property
            // and later ones do not.
            FProperty = p.Path;
            SkipSpace();
            p.ValueBegin = FPos;
            p.Value = ParseValue();
            p.End = FPos;
            FProperty.clear();
            node->Props.push_back(std::move(p));
        }
        --FDepth;
        return node;
    }

    // Starts at the first part and keeps appending: 'It''s'#33 gives It's! as one string. Parts
    // separated only by space are not joined, so in a list 'a' 'b' is two items and 'a' + 'b' is
    // one.
    String QuotedString() {
        String out;
        for (;;) {
            // 'text' with '' for a quote, #nn for a character code, joined by +.
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n')
                        FailValue("the string is not closed");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (FPos < FText.size() && FText[FPos] == '#') {
                ++FPos;
                // Number also takes hexadecimal, so #$41 is the letter A. The code stands for one
                // byte, not for a Unicode character, hence the limit of 255.
                const long long code = Number();
                if (code < 0 || code > 255)
                    FailValue("#" + std::to_string(code) +
                              " is not a character code from 0 to 255");
                out += static_cast<char>(code);
            } else {
                FailValue("a string is expected");
            }
            // Parts touching each other ('a'#13'b') or joined by + make one string; a list
            // holds one string per quoted item.
            if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '+') {
                ++FPos;
                continue;
            }
            return out;
        }
    }

    // Reads an optional sign, an optional $ for hexadecimal and the digits: $FF is 15 * 16 + 15 =
    // 255. A sign or $ without a digit is an error.
    long long Number() {
        bool neg = false;
        const std::size_t first = FPos;
        if (FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+'))
            neg = FText[FPos++] == '-';
        const bool hex = FPos < FText.size() && FText[FPos] == '$';
        if (hex) ++FPos;
        const std::size_t start = FPos;
        long long v = 0;
        while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) {
            const char c = FText[FPos];
            // A decimal number ends at the first letter, even one that could be a hexadecimal
            // digit, and the letter is left for the caller.
            if (!hex && !std::isdigit(static_cast<unsigned char>(c))) break;
            const int d = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (std::tolower(c) - 'a' + 10);
            // Tested before multiplying, so v never overflows. 9223372036854775807 passes; with a
            // final 8 the bound drops to 922337203685477579, one below v, and the number is
            // refused. The sign is applied at the end, so the limit is the same for negative
            // numbers.
            if (v > (INT64_MAX - d) / (hex ? 16 : 10)) {
                // The remaining digits are passed over so that the message can quote the whole
                // number.
                while (FPos < FText.size() &&
                       std::isxdigit(static_cast<unsigned char>(FText[FPos])))
                    ++FPos;
                const String digits = FText.substr(first, FPos - first);
                Fail(FProperty.empty() ? "the number " + digits + " is too large"
                                       : FProperty + " " + digits + " is too large");
            }
            v = v * (hex ? 16 : 10) + d;
            ++FPos;
        }
        if (FPos == start) FailValue("a number is expected");
        return neg ? -v : v;
    }

    // The first character decides the kind of value. Whether that kind suits the property is not
    // known here; Loader finds out when it applies the value.
    TPropValue ParseValue() {
        SkipSpace();
        TPropValue v;
        if (FPos >= FText.size()) FailValue("a value is expected");
        const char c = FText[FPos];
        if (c == '\'' || c == '#') {
            v.Kind = TPropValue::Type::String;
            v.Str = QuotedString();
        } else if (c == '[') {
            ++FPos;
            v.Kind = TPropValue::Type::Set;
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == ']') {
                ++FPos;
                return v;
            }
            for (;;) {
                // After a comma another element must follow, so [a, b] is read and [a, ] is
                // refused; only the empty set may have no element.
                v.Items.push_back(Ident("a set element"));
                SkipSpace();
                if (FPos < FText.size() && FText[FPos] == ',') {
                    ++FPos;
                    continue;
                }
                Expect(']');
                break;
            }
        } else if (c == '(') {
            ++FPos;
            v.Kind = TPropValue::Type::List;
            for (;;) {
                SkipSpace();
                if (FPos < FText.size() && FText[FPos] == ')') {
                    ++FPos;
                    break;
                }
                if (FPos >= FText.size()) FailValue("\")\" is missing");
                // Items stand side by side without commas, and the loop ends at the closing
                // bracket.
                v.Items.push_back(QuotedString());
            }
        } else if (c == '-' || c == '+' || c == '$' ||
                   std::isdigit(static_cast<unsigned char>(c))) {
            v.Kind = TPropValue::Type::Integer;
            v.Int = Number();
            // Only digits may follow the point; an exponent is not read as part of the number.
            if (FPos < FText.size() && FText[FPos] == '.') {
                ++FPos;
                const std::size_t start = FPos;
                while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos])))
                    ++FPos;
                v.Kind = TPropValue::Type::Float;
                // strtod answers a value too small to represent instead of throwing, as stod
                // would; the sign comes from the text, since -0.5 has an integer part of 0.
                const String number = String(c == '-' ? "-" : "") +
                                      std::to_string(v.Int < 0 ? -v.Int : v.Int) + "." +
                                      FText.substr(start, FPos - start);
                v.Float = std::strtod(number.c_str(), nullptr);
            }
        } else if (PeekWord("resource")) {
            FPos += 8;
            Expect('(');
            v.Kind = TPropValue::Type::Resource;
            v.Str = QuotedString();
            Expect(')');
        } else {
            // Covers names such as True or alClient, components and handlers alike; the property
            // they are given to decides which is meant.
            v.Kind = TPropValue::Type::Ident;
            v.Str = Ident("a value");
        }
        return v;
    }

    const String& FText;
    const String& FSource;
    std::size_t FPos = 0;
    std::size_t FLineStart = 0;
    int FLine = 1;
    int FDepth = 0;
    // The property whose value is being read, for messages.
    String FProperty;
    // The first object closed by an "end" in another column: its name and line.
    std::optional<std::pair<String, int>> FMisplacedEnd;
};

// A reference may name an object that comes later in the text, so it is kept here until the tree
// has been built. Target is the object that carries the property, which for a dotted path is the
// inner object.
struct PendingRef {
    TObject* Target;
    const TPropInfo* Prop;
    String Name;
    int Line;
};

// Raised to abandon the rest of one object or property after its problem has been noted.
struct Skip {};

// Builds the objects and collects every problem it meets, so that one reading reports them
// all; nothing is handed on (Loaded, OnCreate) when there was one.
class Loader {
  public:
    // The lists and totals grow over one Load and are not reset, so each reading needs a Loader of
    // its own.
    Loader(TComponent& Root, const String& Source, const TFormDataOptions& Options)
        : FRoot(Root), FSource(Source), FOptions(Options) {}

    // A wrong root class is thrown at once, before anything has been changed. After that, problems
    // are collected: the root's own properties come first, then its descendants, then the
    // references, and last the parts that the form's code needs.
    void Load(const Node& root) {
        if (!SameText(root.ClassName, FRoot.ClassName()))
            throw EFormDataError(Where(root.Line) + "the form data describes a " + root.ClassName +
                                 ", not a " + FRoot.ClassName());
        // Setters may hold back while this is on: TForm::SetActiveControl, for one, runs no OnExit
        // or OnEnter.
        FRoot.SetLoadingState(true);
        FLoaded.push_back(&FRoot);
        if (FOptions.SourceMap) FOptions.SourceMap->AddObject(&FRoot, root.Line);
        Guard(root.Line, [&] { FRoot.SetName(root.Name); });
        CheckReservedName(root);
        ApplyProps(FRoot, root);
        if (CheckArea(FRoot, root)) ChargePixels(FRoot, root);
        CheckRoomInside(root);
        for (const auto& child : root.Children)
            Create(*child, &FRoot);
        for (const PendingRef& r : FRefs)
            Guard(r.Line, [&] { Resolve(r); });
        CheckRequiredParts(root);
        if (!FErrors.empty()) {
            String all;
            for (const String& e : FErrors)
                all += (all.empty() ? "" : "\n") + e;
            if (FDropped > 0)
                all += "\n" + FSource + ": " + std::to_string(FDropped) + " more problems";
            // Thrown before the loading state is lifted, so neither Loaded nor the form's OnCreate
            // runs on a form with problems.
            throw EFormDataError(all);
        }
        // The state is lifted from every component before the first Loaded call, so a component
        // that uses another one there does not find it still loading. Both loops go in creation
        // order, parents before children.
        for (TComponent* c : FLoaded)
            c->SetLoadingState(false);
        for (TComponent* c : FLoaded)
            c->Loaded();
        if (auto* w = As<TWinControl>(&FRoot)) w->Realign();
    }

  private:
    // A file broken from end to end would otherwise print a line for every line it has.
    static constexpr std::size_t kMaxReported = 200;

    String Where(int Line) const { return FSource + ":" + std::to_string(Line) + ": "; }

    // With 203 problems, the first 200 are listed and the closing line counts 3 more.
    void Note(int Line, const String& What) {
        if (FErrors.size() < kMaxReported)
            FErrors.push_back(Where(Line) + What);
        else
            ++FDropped;
    }

    // For use inside Guard only: Skip is not a std::exception, and nothing but Guard catches it.
    // Note is the choice where the work should go on.
    [[noreturn]] void Fail(int Line, const String& What) {
        Note(Line, What);
        throw Skip{};
    }

    // Runs one step; a problem in it is noted and the reading goes on after the step.
    template <class F> bool Guard(int Line, F f) {
        // Skip needs no message, as Fail has already noted one. Other exceptions, such as a
        // setter's refusal, are noted with their own text at the given line.
        try {
            f();
            return true;
        } catch (const Skip&) {
        } catch (const std::exception& e) {
            Note(Line, e.what());
        }
        return false;
    }

    // A node whose class is unknown or cannot be created is left out with everything inside it.
    // Later failures, such as a bad name or parent, are noted but the object stays, so that
    // problems in its properties and children are found in the same reading.
    void Create(const Node& n, TComponent* parentObj) {
        const TClassInfo* info = FindClassInfo(n.ClassName);
        if (!info || !info->Create) {
            Note(n.Line, "class " + n.ClassName + " is not known");
            // References to it would only repeat this problem.
            FBrokenNames.push_back(n.Name);
            return;
        }
        TComponent* c = nullptr;
        // The root owns every component, however deeply it is nested; the parent set below only
        // says where it lies.
        if (!Guard(n.Line, [&] { c = info->Create(&FRoot); }) || !c) {
            FBrokenNames.push_back(n.Name);
            return;
        }
        c->SetLoadingState(true);
        FLoaded.push_back(c);
        if (FOptions.SourceMap) FOptions.SourceMap->AddObject(c, n.Line);
        if (!Guard(n.Line, [&] { c->SetName(n.Name); })) FBrokenNames.push_back(n.Name);
        CheckReservedName(n);
        if (!FRoot.BindField(n.Name, c))
            Note(n.Line, "the form's field " + n.Name + " cannot hold a " + n.ClassName);
        // The parent is set before the properties, so values that depend on it are applied with
        // the object already in place.
        Guard(n.Line, [&] { SetParent(*c, parentObj, n); });
        ApplyProps(*c, n);
        if (CheckArea(*c, n)) ChargePixels(*c, n);
        for (const auto& child : n.Children)
            Create(*child, c);
    }

    // Controls need a windowed parent, and menu items a menu or another item. An object of another
    // kind is accepted anywhere and is attached to nothing.
    void SetParent(TComponent& c, TComponent* parentObj, const Node& n) {
        if (auto* ctl = As<TControl>(&c)) {
            auto* pw = As<TWinControl>(parentObj);
            if (!pw) Fail(n.Line, "control " + n.Name + " must lie inside a windowed control");
            ctl->SetParent(pw);
        } else if (auto* item = As<TMenuItem>(&c)) {
            if (auto* pi = As<TMenuItem>(parentObj))
                pi->Add(item);
            else if (auto* pm = As<TMenu>(parentObj))
                pm->Items()->Add(item);
            else
                Fail(n.Line, "menu item " + n.Name + " must lie inside a menu or a menu item");
        }
    }

    void ApplyProps(TComponent& c, const Node& n) {
        for (const PropLine& p : n.Props) {
            // Recorded before the value is applied, so a property that fails still has its line.
            if (FOptions.SourceMap) FOptions.SourceMap->AddProperty(&c, p.Path, p.Line);
            // Each property has its own Guard, so one bad value does not hide problems in those
            // after it.
            Guard(p.Line, [&] { Apply(c, p); });
        }
    }

    // The program makes components of these names on the form, or files, as it starts.
    void CheckReservedName(const Node& n) {
        if (const String* what = FRoot.ReservedName(n.Name))
            Note(n.Line, "the name " + n.Name + " is reserved: the program gives it to " + *what);
    }

    // A form whose window the window system will not size shows nothing at all.
    void CheckRoomInside(const Node& root) {
        // Forms that are maximised, client-aligned or auto-sized are let off, since their stored
        // size is not the one they open with. For others the client size counts: a sizeable form
        // 25 pixels high loses 27 to the default frame and caption and is refused.
        const auto* form = As<TForm>(&FRoot);
        if (!form || form->WindowState() == wsMaximized || form->Align() == alClient ||
            form->AutoSize() || (form->ClientWidth() > 0 && form->ClientHeight() > 0))
            return;
        Note(SizeLine(root), root.Name + " is " + std::to_string(form->Width()) + " x " +
                                 std::to_string(form->Height()) +
                                 " pixels, with no room inside for anything to show");
    }

    // The line of the last property that sizes the object, else its own.
    static int SizeLine(const Node& n) {
        int line = n.Line;
        for (const PropLine& p : n.Props)
            for (const char* size :
                 {"Width", "Height", "ClientWidth", "ClientHeight", "MemoHeight"})
                if (SameText(p.Path, size)) line = p.Line;
        return line;
    }

    // A control may cover no more pixels than a bitmap may hold: the components draw through
    // bitmaps of their size, and a panel's popup keeps an image of its own.
    // False when it does not, which has been noted.
    bool CheckArea(TComponent& c, const Node& n) {
        const auto* ctl = As<TControl>(&c);
        if (!ctl) return true;
        const TPoint image = ctl->ImageExtent();
        // Widened before multiplying: 65536 x 65536 in 32 bits could come out as 0 and pass the
        // test.
        if (static_cast<long long>(image.X) * image.Y <= kMaxBitmapPixels) return true;
        const String size = std::to_string(image.X) + " x " + std::to_string(image.Y);
        // The figures in brackets are plain text, so they must be changed together with
        // kMaxBitmapPixels.
        const String bound = " pixels (4096 x 4096)";
        // When the image is larger than the control itself, as with a popup, the message speaks of
        // the window; otherwise the size quoted would not be one found in the form data.
        if (image.X == ctl->Width() && image.Y == ctl->Height())
            Note(SizeLine(n), n.Name + " is " + size + " pixels; a control may cover at most " +
                                  std::to_string(kMaxBitmapPixels) + bound);
        else
            Note(SizeLine(n), n.Name + " shows in a window of " + size +
                                  " pixels; a window may cover at most " +
                                  std::to_string(kMaxBitmapPixels) + bound);
        return false;
    }

    // Adds Bytes to the card's pixels; false, with the problem noted at Line, when they pass
    // the ceiling for the first time. Once they have, nothing more is charged.
    bool Charge(long long Bytes, int Line, const String& Who) {
        if (FPixelsOverCeiling) return false;
        FPixelBytes += Bytes;
        if (FPixelBytes <= kMaxCardPixelBytes) return true;
        FPixelsOverCeiling = true;
        // Rounded up to whole megabytes, so a total just one byte past the ceiling still shows as
        // more than the ceiling and not as equal to it.
        const long long mb = (FPixelBytes + (1 << 20) - 1) >> 20;
        Note(Line, Who + " brings the card's pixels to " + std::to_string(mb) +
                       " MB; a card may keep at most " + std::to_string(kMaxCardPixelBytes >> 20) +
                       " MB of windows, bitmaps and pictures");
        return false;
    }

    // The result is not needed here: Charge has noted the problem, and the object stays so that
    // the rest can be checked. A 320 x 240 form adds 4 * 320 * 240 = 307200 bytes.
    void ChargePixels(TComponent& c, const Node& n) {
        if (const auto* ctl = As<TControl>(&c)) Charge(ctl->KeptPixelBytes(), SizeLine(n), n.Name);
    }

    // Follows the path to the object that has the property, then lets the property's kind decide
    // how the value is checked and written. It must run inside Guard, since its refusals leave
    // through Fail or through an exception from the setter.
    void Apply(TComponent& c, const PropLine& p) {
        TObject* target = &c;
        String cls = c.ClassName();
        String path = p.Path;
        // Nested objects: Font.Name reaches the font's Name.
        for (std::size_t dot; (dot = path.find('.')) != String::npos;) {
            // For Font.Name the first round finds the Font property, moves target and cls to the
            // font object and leaves "Name" as the path. With no dot the loop does not run.
            const String head = path.substr(0, dot);
            const TPropInfo* info = FindPropInfo(cls, head);
            if (!info || info->Kind != TPropKind::Object)
                Fail(p.Line, cls + " has no property " + head);
            TPersistent* sub = info->SubObject(target);
            target = sub;
            cls = sub->ClassName();
            path = path.substr(dot + 1);
        }
        const TPropInfo* info = FindPropInfo(cls, path);
        if (!info) Fail(p.Line, cls + " has no property " + path);
        const String got = path + " " + props::ValueText(p.Value);
        switch (info->Kind) {
        case TPropKind::Reference:
            if (p.Value.Kind != TPropValue::Type::Ident)
                Fail(p.Line, got + " is not the name of a component");
            // Only noted here; Resolve looks the name up once the objects exist.
            FRefs.push_back({target, info, p.Value.Str, p.Line});
            return;
        case TPropKind::Event: {
            const std::any* h =
                p.Value.Kind == TPropValue::Type::Ident ? FRoot.FindMethod(p.Value.Str) : nullptr;
            if (!h)
                Fail(p.Line,
                     got + " is not a handler of " + FRoot.ClassName() + HandlersFor(*info));
            if (!info->EventFits(*h))
                Fail(p.Line, got + " does not fit this event" + HandlersFor(*info));
            if (!Serves(p.Value.Str, path)) {
                // The pointer can be followed without a test because Serves is false only when
                // there is a list with something in it.
                const std::vector<String>& serves = *FRoot.MethodServes(p.Value.Str);
                String list;
                // Joins the names for reading: three events come out as "A, B and C".
                for (const String& e : serves)
                    list += (list.empty() ? "" : e == serves.back() ? " and " : ", ") + e;
                Fail(p.Line,
                     got + " cannot serve this event; it serves " + list + HandlersFor(*info));
            }
            info->WriteEvent(target, *h);
            // Remembered so that CheckRequiredParts can ask which components this handler needs
            // and report them at this line.
            FBoundMethods.emplace_back(p.Value.Str, p.Line);
            return;
        }
        case TPropKind::Object:
            Fail(p.Line, got + ": " + path +
                             " is an object; write its properties with dots, such as " + path +
                             "." + FirstPropertyOf(*info, target));
        case TPropKind::Picture:
            LoadPicture(target, *info, p);
            return;
        case TPropKind::Document:
            LoadDocument(target, *info, p);
            return;
        default:
            info->Write(target, p.Value);
            return;
        }
    }

    // Whether the root's handler may be bound to the event: some serve only the events their
    // code is written for.
    bool Serves(const String& Handler, const String& Event) const {
        // No list, or an empty one, means that the handler may be bound to whatever event its type
        // fits.
        const std::vector<String>* serves = FRoot.MethodServes(Handler);
        return !serves || serves->empty() ||
               std::any_of(serves->begin(), serves->end(),
                           [&](const String& e) { return SameText(e, Event); });
    }

    // "; those that fit are A, B" for the root's handlers that the event takes.
    String HandlersFor(const TPropInfo& Event) const {
        // Applies the same two tests as Apply, so a handler suggested in a message is one that
        // would be accepted.
        std::vector<String> fit;
        for (const String& name : FRoot.MethodNames())
            if (Event.EventFits(*FRoot.FindMethod(name)) && Serves(name, Event.Name))
                fit.push_back(name);
        if (fit.empty())
            return String("; ") + FRoot.ClassName() + " has no handler for " + Event.Name;
        return "; those that fit " + Event.Name + " are " + props::NameList(fit);
    }

    // A property of the object to show in the message: Name when it has one.
    static String FirstPropertyOf(const TPropInfo& Object, TObject* Owner) {
        const String cls = Object.SubObject(Owner)->ClassName();
        if (FindPropInfo(cls, "Name")) return "Name";
        const std::vector<const TPropInfo*> all = PublishedProperties(cls);
        return all.empty() ? String("Name") : all.back()->Name;
    }

    // The file that resource('NAME') names, from the card's folder or the program.
    String ReadResource(const PropLine& p) {
        const String& name = p.Value.Str;
        // When the caller supplies a reader, it alone is asked; a file it cannot deliver is an
        // error and is not looked for in the program.
        if (FOptions.Resources) {
            String bytes, error;
            if (!FOptions.Resources(name, bytes, error)) Fail(p.Line, p.Path + ": " + error);
            return bytes;
        }
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        if (!FindResourceData(name, data, size))
            Fail(p.Line, p.Path + ": resource " + QuotedText(name) + " is not in the program");
        return String(reinterpret_cast<const char*>(data), size);
    }

    // The size of a picture is known only after decoding, so the charge comes between decoding and
    // writing: 1000 x 500 pixels cost 2000000 bytes. A picture that passes the ceiling is not
    // written to its property.
    void LoadPicture(TObject* target, const TPropInfo& info, const PropLine& p) {
        if (p.Value.Kind != TPropValue::Type::Resource)
            Fail(p.Line, p.Path + " " + props::ValueText(p.Value) +
                             " is not a picture; write resource('FILE.jpg')");
        // Past the ceiling, which has been reported, pictures are no longer decoded.
        if (FPixelsOverCeiling) throw Skip{};
        const String bytes = ReadResource(p);
        TPicture picture;
        Decode(picture, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), p);
        if (!Charge(4LL * picture.Width() * picture.Height(), p.Line,
                    p.Path + ": the picture " + QuotedText(p.Value.Str)))
            throw Skip{};
        info.WritePicture(target, picture);
    }

    // The property gets the name along with the bytes, and nothing is charged to the pixel total.
    void LoadDocument(TObject* target, const TPropInfo& info, const PropLine& p) {
        if (p.Value.Kind != TPropValue::Type::Resource)
            Fail(p.Line, p.Path + " " + props::ValueText(p.Value) +
                             " is not a file; write resource('FILE')");
        info.WriteDocument(target, p.Value.Str, ReadResource(p));
    }

    // The kind of picture file the first bytes show, for one that is not a JPEG.
    static const char* OtherPictureKind(const std::uint8_t* Data, std::size_t Size) {
        // The length is passed in because the TIFF marks contain a zero byte, at which a string
        // comparison would stop.
        const auto starts = [&](const char* Magic, std::size_t N) {
            return Size >= N && std::memcmp(Data, Magic, N) == 0;
        };
        if (starts("\x89PNG", 4)) return "a PNG file";
        if (starts("GIF8", 4)) return "a GIF file";
        if (starts("BM", 2)) return "a BMP file";
        if (starts("II*\0", 4) || starts("MM\0*", 4)) return "a TIFF file";
        // RIFF begins other kinds of file too, such as sound, so the kind stored at bytes 8 to 11
        // has to be checked as well; hence the need for 12 bytes.
        if (starts("RIFF", 4) && Size >= 12 && std::memcmp(Data + 8, "WEBP", 4) == 0)
            return "a WebP file";
        return "not a JPEG file";
    }

    // A picture that decodes only in part is shown as far as it goes, with a warning.
    void Decode(TPicture& Picture, const std::uint8_t* Data, std::size_t Size, const PropLine& p) {
        const String named = p.Path + ": the picture " + QuotedText(p.Value.Str);
        // A JPEG starts with FF D8. Anything else is named for what it appears to be, which helps
        // more than a decoder's message; data shorter than two bytes is left to the decoder.
        if (Size >= 2 && (Data[0] != 0xFF || Data[1] != 0xD8))
            Fail(p.Line, named + " is " + String(OtherPictureKind(Data, Size)) +
                             "; a JPEG file is required");
        try {
            Picture.LoadFromBytes(Data, Size);
        } catch (const std::exception& e) {
            Fail(p.Line, named + " cannot be read: " + e.what());
        }
        const auto* jpeg = As<TJPEGImage>(Picture.Graphic());
        if (!jpeg || jpeg->Damage().empty()) return;
        Warn(p.Line,
             named + " is damaged (" + jpeg->Damage() + "); it shows as far as it could be read");
    }

    // A warning is not added to FErrors, so it does not stop the form from loading. The callback
    // gets the line as a number, while the text on stderr has the source name and line in front.
    void Warn(int Line, const String& Text) {
        if (FOptions.OnWarning)
            FOptions.OnWarning(Line, Text);
        else
            std::fprintf(stderr, "%swarning: %s\n", Where(Line).c_str(), Text.c_str());
    }

    // The name nil leaves c null, which clears the reference. The root is compared separately
    // because it is not among its own components.
    void Resolve(const PendingRef& r) {
        TComponent* c = nullptr;
        if (!SameText(r.Name, "nil")) {
            c = SameText(FRoot.Name(), r.Name) ? &FRoot : FRoot.FindComponent(r.Name);
            if (!c) {
                // The named object failed earlier and that has been noted, so the reference is
                // dropped without a second message.
                for (const String& broken : FBrokenNames)
                    if (SameText(broken, r.Name)) return;
                Fail(r.Line, r.Prop->Name + ": there is no component named " + r.Name);
            }
        }
        if (!r.Prop->WriteReference(r.Target, c))
            Fail(r.Line, r.Prop->Name + " " + r.Name + " is a " + c->ClassName() + ", not a " +
                             r.Prop->RefClass);
    }

    // The form's code relies on some of its components: refuse data that lacks them, naming
    // each, rather than fail later inside a handler.
    void CheckRequiredParts(const Node& root) {
        // One missing component may be needed by the form and by several handlers. It is reported
        // once, at the first place that asks, and not at all when its own failure has already been
        // noted.
        std::vector<std::pair<String, String>> reported;
        auto report = [&](int Line, const String& Who, const std::vector<String>& Needs) {
            for (const auto& [name, cls] : FRoot.MissingFields(Needs)) {
                bool again = false;
                for (const auto& r : reported)
                    again = again || SameText(r.first, name);
                for (const String& broken : FBrokenNames)
                    again = again || SameText(broken, name);
                if (again) continue;
                reported.emplace_back(name, cls);
                Note(Line, Who + " needs a " + cls + " named " + name + ", which is missing");
            }
        };
        // The form class is asked about first with an empty list, so its own needs are reported at
        // the root's line before those of the handlers at theirs.
        report(root.Line, FRoot.ClassName(), {});
        for (const auto& [method, line] : FBoundMethods)
            if (const std::vector<String>* needs = FRoot.MethodNeeds(method))
                report(line, method, *needs);
    }

    TComponent& FRoot;
    const String& FSource;
    const TFormDataOptions& FOptions;
    // The root comes first, then the others as they were created. The pointers are not owned here,
    // since each component was created with the root as its owner.
    std::vector<TComponent*> FLoaded;
    std::vector<PendingRef> FRefs;
    std::vector<String> FErrors;
    std::size_t FDropped = 0;
    // Names whose objects could not be created or named, so that Resolve and CheckRequiredParts do
    // not report the same trouble again.
    std::vector<String> FBrokenNames;
    std::vector<std::pair<String, int>> FBoundMethods;
    long long FPixelBytes = 0;
    bool FPixelsOverCeiling = false;
};

} // namespace

// The whole text is parsed before Root is touched, so a syntax error leaves Root unchanged.
// Problems found by Loader come later, when Root may already have new properties and components.
void ReadFormData(TComponent& Root, const String& Text, const String& SourceName,
                  const TFormDataOptions& Options) {
    Parser parser(Text, SourceName);
    auto tree = parser.ParseRoot();
    Loader(Root, SourceName, Options).Load(*tree);
}

// Lines count from 1, so 0 means that the component is not in the map.
int TFormSourceMap::ObjectLine(const TComponent* C) const {
    const auto it = FEntries.find(C);
    return it == FEntries.end() ? 0 : it->second.Line;
}

// Path is the whole dotted path as written, such as Font.Name. When a property was written twice,
// the line of the first one is returned.
int TFormSourceMap::PropertyLine(const TComponent* C, const String& Path) const {
    const auto it = FEntries.find(C);
    if (it == FEntries.end()) return 0;
    for (const auto& [path, line] : it->second.Properties)
        if (SameText(path, Path)) return line;
    return 0;
}

void TFormSourceMap::AddObject(const TComponent* C, int Line) {
    FEntries[C].Line = Line;
}

// Adds an entry when the component has none yet; its line stays unset until AddObject gives one.
// Properties keep the order in which they were read.
void TFormSourceMap::AddProperty(const TComponent* C, const String& Path, int Line) {
    FEntries[C].Properties.emplace_back(Path, Line);
}

namespace {
// Copies the tree into the public form. Each value is cut from the text as written, quotes and
// all, and is not the parsed value, so Text must be the very text the offsets were taken from.
TFormTextObject LayoutOf(const Node& N, const String& Text) {
    TFormTextObject o{N.Name, N.ClassName, N.Line, N.Begin, N.HeaderEnd, N.End, {}, {}};
    for (const PropLine& p : N.Props)
        o.Properties.push_back({p.Path, Text.substr(p.ValueBegin, p.End - p.ValueBegin), p.Line,
                                p.Begin, p.ValueBegin, p.End});
    for (const auto& child : N.Children)
        o.Children.push_back(LayoutOf(*child, Text));
    return o;
}
} // namespace

// Creates no components and looks up no classes, so a description with unknown classes or
// properties still has a layout; a syntax error throws as it does in ReadFormData. The tree lives
// until LayoutOf has copied what it needs.
TFormTextObject ReadFormLayout(const String& Text, const String& SourceName) {
    Parser parser(Text, SourceName);
    return LayoutOf(*parser.ParseRoot(), Text);
}
