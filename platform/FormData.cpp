/*
 * Turns the text description of a form into live components under a given root. Parser reads the
 * text into a tree of Node and touches no component. Loader then walks the tree depth first: it
 * creates each component with the root as owner, names it, binds it to the form's field, gives it
 * a parent, writes its properties and goes on to its children. References to other components are
 * queued and resolved once the whole tree exists, and only then does the loading state end. Syntax
 * errors and mismatches surface as EFormDataError with source name and line.
 */
#include "platform/FormData.h"

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/TypeInfo.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// One assignment from the text, still unchecked: Loader::Apply decides whether the path exists and
// the value fits.
struct PropLine {
    String Path;
    TPropValue Value;
    int Line = 0;
};

// Properties and children go to separate lists, so their order relative to each other is lost;
// Loader writes an object's properties before it creates its children.
struct Node {
    String Name;
    String ClassName;
    int Line = 0;
    std::vector<PropLine> Props;
    std::vector<std::unique_ptr<Node>> Children;
};

// Recursive descent with one cursor, FPos, that only moves forward. Both strings are held by
// reference and must outlive the parser.
class Parser {
  public:
    Parser(const String& Text, const String& Source) : FText(Text), FSource(Source) {}

    std::unique_ptr<Node> ParseRoot() {
        SkipSpace();
        auto root = ParseObject();
        SkipSpace();
        if (FPos < FText.size()) Fail("text after the last \"end\"");
        return root;
    }

    // Reports the line the cursor has reached. Expect skips blanks first, so an absent "=" is
    // reported at the next token, which may stand lines further down.
    [[noreturn]] void Fail(const String& What) const {
        throw EFormDataError(FSource + ":" + std::to_string(FLine) + ": " + What);
    }

  private:
    // Bounds the recursion of ParseObject, and with it that of Loader::Create over the same tree.
    // The root counts as 1, so 64 levels pass and the 65th fails.
    static constexpr int kMaxDepth = 64;

    void SkipSpace() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++FPos;
            } else if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                // Stops on the newline, not after it, so that the branch above counts the line.
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else {
                break;
            }
        }
    }

    // The cast matters: the character functions are undefined for negative values, which plain
    // char can give for bytes above 127.
    static bool IdentStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    String Ident(const char* What) {
        SkipSpace();
        if (FPos >= FText.size() || !IdentStart(FText[FPos])) Fail(String(What) + " is expected");
        const std::size_t start = FPos;
        while (FPos < FText.size() && IdentChar(FText[FPos]))
            ++FPos;
        return FText.substr(start, FPos - start);
    }

    String DottedIdent() {
        String s = Ident("a property name");
        // Blanks are skipped after the dot but not before it: "A. B" is one path, while "A .B"
        // ends at A and then fails because "=" is expected.
        while (FPos < FText.size() && FText[FPos] == '.') {
            ++FPos;
            s += '.';
            s += Ident("a property name after the dot");
        }
        return s;
    }

    void Expect(char c) {
        SkipSpace();
        if (FPos >= FText.size() || FText[FPos] != c) Fail(String("\"") + c + "\" is expected");
        ++FPos;
    }

    // Tests for a whole word and leaves the cursor on its first letter, so a caller may step over
    // it by its length. "ending" does not count as "end", since the next character still belongs
    // to an identifier. Case matters.
    bool PeekWord(const char* w) {
        SkipSpace();
        const std::size_t n = std::char_traits<char>::length(w);
        if (FText.compare(FPos, n, w) != 0) return false;
        return FPos + n >= FText.size() || !IdentChar(FText[FPos + n]);
    }

    std::unique_ptr<Node> ParseObject() {
        if (++FDepth > kMaxDepth) Fail("objects are nested too deeply");
        if (!PeekWord("object")) Fail("\"object\" is expected");
        FPos += 6;
        auto node = std::make_unique<Node>();
        node->Line = FLine;
        node->Name = Ident("an object name");
        Expect(':');
        node->ClassName = Ident("a class name");
        for (;;) {
            SkipSpace();
            if (FPos >= FText.size()) Fail("\"end\" is missing for object " + node->Name);
            if (PeekWord("end")) {
                FPos += 3;
                break;
            }
            if (PeekWord("object")) {
                node->Children.push_back(ParseObject());
                continue;
            }
            PropLine p;
            // Taken here because PeekWord has already moved to the property name; the value may
            // run over further lines.
            p.Line = FLine;
            p.Path = DottedIdent();
            Expect('=');
            p.Value = ParseValue();
            node->Props.push_back(std::move(p));
        }
        --FDepth;
        return node;
    }

    // Reads one string made of quoted runs and character codes. 'It''s'#33 gives It's! because the
    // doubled quote yields one quote and #33 adds the character with that code.
    String QuotedString() {
        String out;
        for (;;) {
            // 'text' with '' for a quote, #nn for a character code, joined by +.
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    // A quoted run must end on its own line; line breaks inside a string are
                    // written as codes, such as #13#10.
                    if (FPos >= FText.size() || FText[FPos] == '\n')
                        Fail("the string is not closed");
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
                // Number accepts hex too, so #$41 and #65 both give A.
                const long long code = Number();
                if (code < 0 || code > 255) Fail("a character code must lie from 0 to 255");
                out += static_cast<char>(code);
            } else {
                Fail("a string is expected");
            }
            // Parts touching each other ('a'#13'b') or joined by + make one string; a list
            // holds one string per quoted item.
            if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
            // A + may follow after blanks or on a later line. Without one the cursor rests on
            // whatever comes next, so 'a' 'b' in a list becomes two items.
            SkipSpace();
            if (FPos < FText.size() && FText[FPos] == '+') {
                ++FPos;
                continue;
            }
            return out;
        }
    }

    long long Number() {
        bool neg = false;
        if (FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+'))
            neg = FText[FPos++] == '-';
        const bool hex = FPos < FText.size() && FText[FPos] == '$';
        if (hex) ++FPos;
        const std::size_t start = FPos;
        long long v = 0;
        while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) {
            const char c = FText[FPos];
            if (!hex && !std::isdigit(static_cast<unsigned char>(c))) break;
            const int d = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (std::tolower(c) - 'a' + 10);
            // Tests before multiplying, since signed overflow is undefined. With v =
            // 922337203685477580 the digit 7 still fits and gives INT64_MAX, while for 8 the limit
            // drops to 922337203685477579 and the number is refused. Because v stays within
            // INT64_MAX, negating it below cannot overflow.
            if (v > (INT64_MAX - d) / (hex ? 16 : 10)) Fail("the number is too large");
            v = v * (hex ? 16 : 10) + d;
            ++FPos;
        }
        if (FPos == start) Fail("a number is expected");
        return neg ? -v : v;
    }

    // Chooses the kind from the first character, or from the word resource, without knowing the
    // property's type. Any other word becomes an Ident, which Loader takes as a method name, a
    // component name or a plain value, depending on the property.
    TPropValue ParseValue() {
        SkipSpace();
        TPropValue v;
        if (FPos >= FText.size()) Fail("a value is expected");
        const char c = FText[FPos];
        if (c == '\'' || c == '#') {
            v.Kind = TPropValue::Type::String;
            v.Str = QuotedString();
        } else if (c == '[') {
            ++FPos;
            v.Kind = TPropValue::Type::Set;
            SkipSpace();
            // The empty set returns here because the loop below demands an element first; for the
            // same reason a trailing comma fails.
            if (FPos < FText.size() && FText[FPos] == ']') {
                ++FPos;
                return v;
            }
            for (;;) {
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
            // Items follow each other without commas, and () gives an empty list.
            for (;;) {
                SkipSpace();
                if (FPos < FText.size() && FText[FPos] == ')') {
                    ++FPos;
                    break;
                }
                if (FPos >= FText.size()) Fail("\")\" is missing");
                v.Items.push_back(QuotedString());
            }
        } else if (c == '-' || c == '+' || c == '$' ||
                   std::isdigit(static_cast<unsigned char>(c))) {
            v.Kind = TPropValue::Type::Integer;
            v.Int = Number();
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
                // For -2.25, Number gives -2 and stops at the dot; the text is rebuilt from "-",
                // "2", "." and "25". Int keeps the -2.
                v.Float = std::strtod(number.c_str(), nullptr);
            }
        } else if (PeekWord("resource")) {
            FPos += 8;
            Expect('(');
            v.Kind = TPropValue::Type::Resource;
            v.Str = QuotedString();
            Expect(')');
        } else {
            v.Kind = TPropValue::Type::Ident;
            v.Str = Ident("a value");
        }
        return v;
    }

    const String& FText;
    const String& FSource;
    std::size_t FPos = 0;
    int FLine = 1;
    int FDepth = 0;
};

// A reference property waiting for Resolve. Target may be a nested object rather than the
// component itself, and Prop must stay valid until Load ends.
struct PendingRef {
    TObject* Target;
    const TPropInfo* Prop;
    String Name;
    int Line;
};

// Serves a single Load, since FLoaded and FRefs are filled but not cleared.
class Loader {
  public:
    Loader(TComponent& Root, const String& Source) : FRoot(Root), FSource(Source) {}

    void Load(const Node& root) {
        if (!SameText(root.ClassName, FRoot.ClassName()))
            Fail(root.Line,
                 "the form data describes a " + root.ClassName + ", not a " + FRoot.ClassName());
        FRoot.SetLoadingState(true);
        FLoaded.push_back(&FRoot);
        Guard(root.Line, [&] { FRoot.SetName(root.Name); });
        ApplyProps(FRoot, root);
        for (const auto& child : root.Children)
            Create(*child, &FRoot);
        // Waits until here because a property may name a component that stands later in the text.
        for (const PendingRef& r : FRefs)
            Resolve(r);
        // Two passes, so that no component is still in loading state when the first Loaded runs.
        // FLoaded is in creation order, which puts a parent before its children.
        for (TComponent* c : FLoaded)
            c->SetLoadingState(false);
        for (TComponent* c : FLoaded)
            c->Loaded();
        if (auto* w = dynamic_cast<TWinControl*>(&FRoot)) w->Realign();
    }

  private:
    [[noreturn]] void Fail(int Line, const String& What) const {
        throw EFormDataError(FSource + ":" + std::to_string(Line) + ": " + What);
    }

    // Runs f and gives its exceptions a position in the form data, since property setters and
    // constructors know nothing of source lines.
    template <class F> void Guard(int Line, F f) {
        try {
            f();
        } catch (const EFormDataError&) {
            // Already carries its position; passing it through Fail would put a second one in
            // front.
            throw;
        } catch (const std::exception& e) {
            Fail(Line, e.what());
        }
    }

    // The owner is the root at every depth, which lets Resolve find components by name through the
    // root alone; parentObj only decides where the component is placed. The loading state goes on
    // before name, parent and properties, so their setters run under it.
    void Create(const Node& n, TComponent* parentObj) {
        const TClassInfo* info = FindClassInfo(n.ClassName);
        // A class registered without a create function is refused just like an unknown one.
        if (!info || !info->Create) Fail(n.Line, "class " + n.ClassName + " is not known");
        TComponent* c = nullptr;
        Guard(n.Line, [&] { c = info->Create(&FRoot); });
        c->SetLoadingState(true);
        FLoaded.push_back(c);
        Guard(n.Line, [&] { c->SetName(n.Name); });
        if (!FRoot.BindField(n.Name, c))
            Fail(n.Line, "the form's field " + n.Name + " cannot hold a " + n.ClassName);
        Guard(n.Line, [&] { SetParent(*c, parentObj, n); });
        ApplyProps(*c, n);
        for (const auto& child : n.Children)
            Create(*child, c);
    }

    // Only controls and menu items need a fitting parent. Any other component is accepted wherever
    // it is nested and gets no parent here, just its owner.
    void SetParent(TComponent& c, TComponent* parentObj, const Node& n) {
        if (auto* ctl = dynamic_cast<TControl*>(&c)) {
            auto* pw = dynamic_cast<TWinControl*>(parentObj);
            if (!pw) Fail(n.Line, "control " + n.Name + " must lie inside a windowed control");
            ctl->SetParent(pw);
        } else if (auto* item = dynamic_cast<TMenuItem*>(&c)) {
            if (auto* pi = dynamic_cast<TMenuItem*>(parentObj))
                pi->Add(item);
            else if (auto* pm = dynamic_cast<TMenu*>(parentObj))
                pm->Items()->Add(item);
            else
                Fail(n.Line, "menu item " + n.Name + " must lie inside a menu or a menu item");
        }
    }

    void ApplyProps(TComponent& c, const Node& n) {
        for (const PropLine& p : n.Props)
            Apply(c, p);
    }

    // Follows the dots one object at a time, then writes the last name. For A.B.C the first round
    // looks up A and leaves B.C, the second looks up B and leaves C, which is then sought in the
    // class of the object B gave.
    void Apply(TComponent& c, const PropLine& p) {
        TObject* target = &c;
        String cls = c.ClassName();
        String path = p.Path;
        // Nested objects: Font.Name reaches the font's Name.
        for (std::size_t dot; (dot = path.find('.')) != String::npos;) {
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
        switch (info->Kind) {
        case TPropKind::Reference:
            if (p.Value.Kind != TPropValue::Type::Ident)
                Fail(p.Line, path + ": a component name is expected");
            FRefs.push_back({target, info, p.Value.Str, p.Line});
            return;
        case TPropKind::Event: {
            if (p.Value.Kind != TPropValue::Type::Ident)
                Fail(p.Line, path + ": a method name is expected");
            // Handlers are looked up on the root, not on the component that has the event, and can
            // be bound at once because they do not depend on components created later.
            const std::any* h = FRoot.FindMethod(p.Value.Str);
            if (!h) Fail(p.Line, path + ": " + FRoot.ClassName() + " has no method " + p.Value.Str);
            if (!info->WriteEvent(target, *h))
                Fail(p.Line, path + ": method " + p.Value.Str + " does not fit this event");
            return;
        }
        case TPropKind::Object:
            Fail(p.Line, path + " is an object; write its properties with dots");
        case TPropKind::Picture:
            LoadPicture(target, *info, p);
            return;
        default:
            Guard(p.Line, [&] { info->Write(target, p.Value); });
            return;
        }
    }

    // A resource that cannot be found stops the load, while one that is found but cannot be
    // decoded is only reported on stderr.
    void LoadPicture(TObject* target, const TPropInfo& info, const PropLine& p) {
        if (p.Value.Kind != TPropValue::Type::Resource)
            Fail(p.Line, p.Path + ": resource('file') is expected");
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        if (!FindResourceData(p.Value.Str, data, size))
            Fail(p.Line, p.Path + ": resource '" + p.Value.Str + "' is not in the program");
        try {
            info.Write(target, p.Value);
        } catch (const EInvalidGraphic& e) {
            // A damaged picture leaves the picture empty; the form still opens.
            std::fprintf(stderr, "%s:%d: picture '%s' could not be read: %s\n", FSource.c_str(),
                         p.Line, p.Value.Str.c_str(), e.what());
        }
    }

    void Resolve(const PendingRef& r) {
        TComponent* c = nullptr;
        // The word nil writes a null reference, so a component of that name cannot be referred to.
        // The root itself may also be named.
        if (!SameText(r.Name, "nil")) {
            c = SameText(FRoot.Name(), r.Name) ? &FRoot : FRoot.FindComponent(r.Name);
            if (!c) Fail(r.Line, r.Prop->Name + ": there is no component named " + r.Name);
        }
        bool ok = false;
        Guard(r.Line, [&] { ok = r.Prop->WriteReference(r.Target, c); });
        if (!ok) Fail(r.Line, r.Prop->Name + ": " + r.Name + " is not of the right class");
    }

    TComponent& FRoot;
    const String& FSource;
    std::vector<TComponent*> FLoaded;
    std::vector<PendingRef> FRefs;
};

} // namespace

// The whole text is parsed before Root is touched, so a syntax error leaves Root as it was. An
// error found by Loader can come after some components have been created.
void ReadFormData(TComponent& Root, const String& Text, const String& SourceName) {
    Parser parser(Text, SourceName);
    auto tree = parser.ParseRoot();
    Loader(Root, SourceName).Load(*tree);
}
