/*
 * Keeps a table of class descriptions, each naming its parent, and converts property values into
 * typed ones. Lookups start at the named class and climb through the parents, so a descendant's
 * declaration is found before an ancestor's. The converters in props check a value's kind and
 * limits, and on a mismatch throw EPropertyValue with the property's name and, in most cases, the
 * value as ValueText renders it. Lookups hand out pointers into the table, so register classes
 * first: a later registration can invalidate them.
 */
#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {
// Built on first call, so a class may register from a static initialiser whatever the order of the
// source files.
std::vector<TClassInfo>& Registry() {
    static std::vector<TClassInfo> registry;
    return registry;
}

const std::pair<const char*, TColor> kColorNames[] = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},
    {"clGreen", clGreen},     {"clNavy", clNavy},
    {"clGray", clGray},       {"clSilver", clSilver},
    {"clRed", clRed},         {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clWhite", clWhite},
    {"clWindow", clWindow},   {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText}, {"clBtnHighlight", clBtnHighlight},
};
} // namespace

void RegisterClassInfo(TClassInfo Info) {
    for (TClassInfo& c : Registry())
        if (SameText(c.Name, Info.Name)) {
            // A second registration under the same name, case aside, replaces the first and keeps
            // its place in the order.
            c = std::move(Info);
            return;
        }
    Registry().push_back(std::move(Info));
}

std::vector<const TClassInfo*> RegisteredClasses() {
    std::vector<const TClassInfo*> all;
    for (const TClassInfo& c : Registry())
        all.push_back(&c);
    return all;
}

TPropInfo TPropCatalog::Publish(const char* Name) const {
    for (const TPropInfo& p : FProps)
        if (SameText(p.Name, Name)) return p;
    // A class asked for a property its ancestor does not declare: a mistake in the program.
    throw std::logic_error(String("no declared property ") + Name);
}

TPropInfo TPropCatalog::Publish(const char* Name, String Default) const {
    // Changes a copy, so the new default holds for the class that republishes the property while
    // the ancestor's entry stays as it was.
    TPropInfo p = Publish(Name);
    p.Default = std::move(Default);
    return p;
}

const TClassInfo* FindClassInfo(const String& ClassName) {
    for (const TClassInfo& c : Registry())
        if (SameText(c.Name, ClassName)) return &c;
    return nullptr;
}

std::vector<const TPropInfo*> PublishedProperties(const String& ClassName) {
    std::vector<const TPropInfo*> all;
    // Goes from the class up to its root, so its own properties come before inherited ones. An
    // unknown class gives an empty list, and an unregistered parent ends the walk with what was
    // gathered. Parent links must not form a cycle.
    for (const TClassInfo* c = FindClassInfo(ClassName); c; c = FindClassInfo(c->Parent)) {
        for (const TPropInfo& p : c->Props) {
            bool hidden = false; // a descendant's own declaration wins
            for (const TPropInfo* q : all)
                hidden = hidden || SameText(q->Name, p.Name);
            if (!hidden) all.push_back(&p);
        }
        if (c->Parent.empty()) break;
    }
    return all;
}

const TPropInfo* FindPropInfo(const String& ClassName, const String& PropName) {
    // Climbs as PublishedProperties does but stops at the first match, so both agree on which
    // declaration wins.
    for (const TClassInfo* c = FindClassInfo(ClassName); c; c = FindClassInfo(c->Parent)) {
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, PropName)) return &p;
        if (c->Parent.empty()) break;
    }
    return nullptr;
}

namespace props {
namespace {
// Long values are cut here in messages: enough to recognise the line.
constexpr std::size_t kMaxValueText = 60;

String Shortened(String Text) {
    if (Text.size() <= kMaxValueText) return Text;
    // Text[cut] is the first byte dropped; while it continues a character, the cut moves back to
    // that character's lead byte. A three-byte character at bytes 58 to 60 moves it from 60 to 58,
    // leaving bytes 0 to 57 before the dots.
    std::size_t cut = kMaxValueText;
    // Never between the bytes of one UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80)
        --cut;
    return Text.substr(0, cut) + "...";
}
} // namespace

String ValueText(const TPropValue& v) {
    switch (v.Kind) {
    case TPropValue::Type::Integer:
        return std::to_string(v.Int);
    case TPropValue::Type::Float: {
        char text[32];
        // %g keeps six significant digits, so 1234567 reads 1.23457e+06 and the result always fits
        // the buffer.
        std::snprintf(text, sizeof text, "%g", v.Float);
        return text;
    }
    case TPropValue::Type::String:
        return Shortened(QuotedText(v.Str));
    case TPropValue::Type::Ident:
        return v.Str;
    case TPropValue::Type::Set:
        return Shortened(String("[").append(NameList(v.Items)).append("]"));
    case TPropValue::Type::List: {
        String all = "(";
        // Before the first item the text is just "(", of size 1, so a space goes between items but
        // not in front of the first.
        for (const String& item : v.Items)
            all.append(all.size() > 1 ? " " : "").append(QuotedText(item));
        return Shortened(all.append(")"));
    }
    case TPropValue::Type::Resource:
        return Shortened(String("resource(").append(QuotedText(v.Str)).append(")"));
    }
    return {};
}

String NameList(const std::vector<String>& Names) {
    String all;
    for (const String& n : Names)
        all += (all.empty() ? "" : ", ") + n;
    return all;
}

int AsInt(const TPropValue& v, const String& Name, TIntRange Range) {
    // A Float is refused even when it is whole; nothing is rounded.
    if (v.Kind != TPropValue::Type::Integer)
        throw EPropertyValue(Name + " " + ValueText(v) + " is not an integer");
    if (v.Int < Range.Min || v.Int > Range.Max)
        throw EPropertyValue(Name + " " + std::to_string(v.Int) + " is outside the range " +
                             std::to_string(Range.Min) + ".." + std::to_string(Range.Max));
    // The range was tested before narrowing, so the value survives the cast as long as Range
    // itself lies within int.
    return static_cast<int>(v.Int);
}

bool AsBool(const TPropValue& v, const String& Name) {
    // Only the two identifiers pass, in any case; the integers 0 and 1 are refused.
    if (v.Kind == TPropValue::Type::Ident) {
        if (SameText(v.Str, "True")) return true;
        if (SameText(v.Str, "False")) return false;
    }
    throw EPropertyValue(Name + " " + ValueText(v) + " is not True or False");
}

const String& AsString(const TPropValue& v, const String& Name) {
    if (v.Kind != TPropValue::Type::String)
        throw EPropertyValue(Name + " " + ValueText(v) + " is not a string in single quotes");
    // Refers into v, so the result is valid only while v lives and is unchanged.
    return v.Str;
}

const String& AsString(const TPropValue& v, const String& Name, std::size_t MaxLength) {
    const String& s = AsString(v, Name);
    // Characters, not bytes: UTF-8 continuation bytes begin none.
    const auto length = static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (length > MaxLength)
        throw EPropertyValue(Name + " is " + std::to_string(length) +
                             " characters long; it may have at most " + std::to_string(MaxLength));
    return s;
}

namespace {
int EnumIndex(const String& Item, const std::vector<String>& Names) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], Item)) return static_cast<int>(i);
    return -1;
}
} // namespace

int AsEnum(const TPropValue& v, const std::vector<String>& Names, const String& Name) {
    // The result is a position in Names, so their order must match the numbering the caller
    // expects. A wrong kind and an unknown name both become -1 and share one message.
    const int i = v.Kind == TPropValue::Type::Ident ? EnumIndex(v.Str, Names) : -1;
    if (i < 0)
        throw EPropertyValue(Name + " " + ValueText(v) + " is not one of " + NameList(Names));
    return i;
}

std::uint32_t AsSet(const TPropValue& v, const std::vector<String>& Names, const String& Name) {
    if (v.Kind != TPropValue::Type::Set)
        throw EPropertyValue(Name + " " + ValueText(v) + " is not a set in brackets, such as [" +
                             Names.front() + "] or []");
    std::uint32_t bits = 0;
    for (const String& item : v.Items) {
        const int i = EnumIndex(item, Names);
        if (i < 0)
            throw EPropertyValue(Name + " " + ValueText(v) + ": " + item + " is not one of " +
                                 NameList(Names));
        // Bit i stands for Names[i]: with names A, B, C the set [A, C] gives 1 + 4 = 5, and []
        // gives 0. A repeated item changes nothing. Names may hold at most 32 entries, since the
        // shift must stay below 32.
        bits |= 1u << i;
    }
    return bits;
}

String BoolText(bool v) {
    return v ? "True" : "False";
}

String ColorText(TColor v) {
    // The first name with this value wins; a colour without one is written as a number.
    for (const auto& [n, c] : kColorNames)
        if (c == v) return n;
    return IntToStr(v);
}

TColor AsColor(const TPropValue& v, const String& Name) {
    // A colour is 32 bits, written as $00BBGGRR or as a signed number.
    if (v.Kind == TPropValue::Type::Integer) {
        if (v.Int < INT32_MIN || v.Int > UINT32_MAX)
            throw EPropertyValue(Name + " " + std::to_string(v.Int) +
                                 " is outside the range $00000000..$FFFFFFFF");
        // Going through 32 unsigned bits makes both spellings agree: $FFFFFFFF and -1 yield the
        // same colour.
        return static_cast<TColor>(static_cast<std::uint32_t>(v.Int));
    }
    if (v.Kind == TPropValue::Type::Ident)
        for (const auto& [n, c] : kColorNames)
            if (SameText(n, v.Str)) return c;
    // Unknown names and values of other kinds both end here, with the accepted names listed from
    // the same table that ColorText reads.
    std::vector<String> names;
    for (const auto& [n, c] : kColorNames)
        names.push_back(n);
    throw EPropertyValue(Name + " " + ValueText(v) + " is not a colour: one of " + NameList(names) +
                         ", or a number $00BBGGRR");
}
} // namespace props
