#include "platform/controls/FormDataWriter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace {

struct Splice {
    std::size_t Pos = 0;
    std::size_t Erase = 0;
    String Insert;
    int Order = 0;
};

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r';
}

std::size_t LineStart(const String& Text, std::size_t Pos) {
    if (Pos == 0) return 0;
    const std::size_t nl = Text.rfind('\n', Pos - 1);
    return nl == String::npos ? 0 : nl + 1;
}

// The whitespace before Pos when nothing else precedes it on its line.
std::optional<String> OwnLineIndent(const String& Text, std::size_t Pos) {
    const std::size_t start = LineStart(Text, Pos);
    const String prefix = Text.substr(start, Pos - start);
    if (!std::all_of(prefix.begin(), prefix.end(), [](char c) { return c == ' ' || c == '\t'; }))
        return std::nullopt;
    return prefix;
}

// How far the file indents an object's contents beyond the object: the first object whose
// first property or child starts its own line further in tells.
std::optional<String> IndentStep(const String& Text, const TFormTextObject& O) {
    const std::optional<String> own = OwnLineIndent(Text, O.Begin);
    std::optional<std::size_t> inner;
    if (!O.Properties.empty())
        inner = O.Properties.front().Begin;
    else if (!O.Children.empty())
        inner = O.Children.front().Begin;
    if (own && inner) {
        const std::optional<String> in = OwnLineIndent(Text, *inner);
        if (in && in->size() > own->size() && in->compare(0, own->size(), *own) == 0)
            return in->substr(own->size());
    }
    for (const TFormTextObject& child : O.Children)
        if (auto step = IndentStep(Text, child)) return step;
    return std::nullopt;
}

// The indentation of a line added among O's properties.
String MemberIndent(const String& Text, const TFormTextObject& O, const String& Step) {
    for (const TFormTextProperty& p : O.Properties)
        if (auto in = OwnLineIndent(Text, p.Begin)) return *in;
    for (const TFormTextObject& c : O.Children)
        if (auto in = OwnLineIndent(Text, c.Begin)) return *in;
    return OwnLineIndent(Text, O.Begin).value_or("") + Step;
}

String LineEnding(const String& Text) {
    const std::size_t nl = Text.find('\n');
    return nl != String::npos && nl > 0 && Text[nl - 1] == '\r' ? "\r\n" : "\n";
}

String Folded(const String& Name) {
    String s = Name;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void Index(const TFormTextObject& O, std::map<String, const TFormTextObject*>& Out) {
    Out.emplace(Folded(O.Name), &O);
    for (const TFormTextObject& c : O.Children)
        Index(c, Out);
}

// The last line that writes the property directly on the object: the one the reader applies.
const TFormTextProperty* FindProperty(const TFormTextObject& O, const String& Path) {
    const TFormTextProperty* found = nullptr;
    for (const TFormTextProperty& p : O.Properties)
        if (SameText(p.Path, Path)) found = &p;
    return found;
}

// Where text added after position Anchor goes: the start of the next line when the rest of the
// anchor's line holds nothing but blanks or a comment (a whole line is added), else the anchor
// itself (the property joins that line).
struct InsertPlace {
    std::size_t Pos;
    bool WholeLine;
};

InsertPlace PlaceAfter(const String& Text, std::size_t Anchor) {
    const std::size_t nl = Text.find('\n', Anchor);
    std::size_t i = Anchor;
    const std::size_t end = nl == String::npos ? Text.size() : nl;
    while (i < end && IsBlank(Text[i]))
        ++i;
    const bool restIsFree = i == end || Text.compare(i, 2, "//") == 0;
    if (restIsFree && nl != String::npos) return {nl + 1, true};
    return {Anchor, false};
}

} // namespace

String WriteFormBounds(const String& Text, const std::vector<TBoundsEdit>& Edits,
                       const String& SourceName) {
    const TFormTextObject root = ReadFormLayout(Text, SourceName);
    std::map<String, const TFormTextObject*> objects;
    Index(root, objects);
    const String step = IndentStep(Text, root).value_or("  ");
    const String eol = LineEnding(Text);

    std::vector<Splice> splices;
    int order = 0;
    for (const TBoundsEdit& e : Edits) {
        const auto it = objects.find(Folded(e.Name));
        if (it == objects.end())
            throw EFormDataError(SourceName + ": there is no object named " + e.Name);
        const TFormTextObject& o = *it->second;
        const struct {
            const char* Name;
            std::optional<int> Value;
        } fields[] = {{"Left", e.Left}, {"Top", e.Top}, {"Width", e.Width}, {"Height", e.Height}};
        std::size_t anchor = o.HeaderEnd;
        for (const auto& f : fields) {
            const TFormTextProperty* p = FindProperty(o, f.Name);
            if (p) anchor = std::max(anchor, p->End);
            if (!f.Value) continue;
            const String value = std::to_string(*f.Value);
            if (p) {
                if (p->ValueText != value)
                    splices.push_back({p->ValueBegin, p->End - p->ValueBegin, value, order++});
                continue;
            }
            const InsertPlace at = PlaceAfter(Text, anchor);
            const String line = String(f.Name) + " = " + value;
            splices.push_back({at.Pos, 0,
                               at.WholeLine ? MemberIndent(Text, o, step) + line + eol : " " + line,
                               order++});
        }
    }
    // From the end backwards, so that every position still holds; text added at one place
    // keeps the order it was made in.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        return a.Pos != b.Pos ? a.Pos > b.Pos : a.Order > b.Order;
    });
    String out = Text;
    for (const Splice& s : splices)
        out.replace(s.Pos, s.Erase, s.Insert);
    return out;
}

String QuoteFormString(const String& Text) {
    if (Text.empty()) return "''";
    String out;
    bool open = false;
    for (const char ch : Text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            if (open) out += '\'';
            open = false;
            out += '#' + std::to_string(c);
            continue;
        }
        if (!open) out += '\'';
        open = true;
        out += ch;
        if (ch == '\'') out += '\'';
    }
    if (open) out += '\'';
    return out;
}
