/*
 * Keeps the registered classes with their published properties and turns parsed values into typed
 * ones. Look-ups ignore case and climb from a class to its parent by name, so the nearest
 * declaration is found first. They return pointers into one shared list, so registration should be
 * finished before such pointers are kept. The conversion functions throw EPropertyValue when a
 * value has the wrong kind or does not fit.
 */
#include "platform/TypeInfo.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {
std::vector<TClassInfo>& Registry() {
    // Built on the first call, so constants in other source files can register before this file's
    // own globals are set up.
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
            // Replaces the whole entry under that name; the properties of the earlier one are not
            // merged in.
            c = std::move(Info);
            return;
        }
    // Growth may move the entries, which makes pointers handed out earlier invalid.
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
    // Works on a copy, so the new default holds for the publishing class and the ancestor's
    // declaration stays as it is.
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
    // The class's own properties come first, then those of each ancestor. An unknown class gives
    // an empty list, and an unregistered parent ends the walk.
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
    for (const TClassInfo* c = FindClassInfo(ClassName); c; c = FindClassInfo(c->Parent)) {
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, PropName)) return &p;
        if (c->Parent.empty()) break;
    }
    return nullptr;
}

namespace props {
int AsInt(const TPropValue& v, const String& Name, TIntRange Range) {
    if (v.Kind != TPropValue::Type::Integer) throw EPropertyValue("an integer is expected");
    if (v.Int < Range.Min || v.Int > Range.Max)
        throw EPropertyValue(Name + " " + std::to_string(v.Int) + " is outside the range " +
                             std::to_string(Range.Min) + ".." + std::to_string(Range.Max));
    // The cast keeps the value only because the range was checked in the wider type, so Range
    // itself must lie within int.
    return static_cast<int>(v.Int);
}

bool AsBool(const TPropValue& v) {
    // Only a bare identifier counts; a quoted 'True' is a string and is refused.
    if (v.Kind == TPropValue::Type::Ident) {
        if (SameText(v.Str, "True")) return true;
        if (SameText(v.Str, "False")) return false;
    }
    throw EPropertyValue("True or False is expected");
}

const String& AsString(const TPropValue& v) {
    if (v.Kind != TPropValue::Type::String) throw EPropertyValue("a quoted string is expected");
    return v.Str;
}

const String& AsString(const TPropValue& v, const String& Name, std::size_t MaxLength) {
    const String& s = AsString(v);
    // Characters, not bytes: UTF-8 continuation bytes begin none.
    const auto length = static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // With a limit of 3, "äöü" passes although it takes six bytes in UTF-8.
    if (length > MaxLength)
        throw EPropertyValue(Name + " is " + std::to_string(length) +
                             " characters long; it may have at most " + std::to_string(MaxLength));
    return s;
}

int AsEnum(const TPropValue& v, const std::vector<String>& Names) {
    if (v.Kind == TPropValue::Type::Ident)
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (SameText(Names[i], v.Str)) return static_cast<int>(i);
    // Reached for a value of the wrong kind as well as for an unknown name, so either error lists
    // the choices.
    String all;
    for (const String& n : Names)
        all += (all.empty() ? "" : ", ") + n;
    throw EPropertyValue("one of " + all + " is expected");
}

std::uint32_t AsSet(const TPropValue& v, const std::vector<String>& Names) {
    if (v.Kind != TPropValue::Type::Set) throw EPropertyValue("a set in brackets is expected");
    std::uint32_t bits = 0;
    for (const String& item : v.Items) {
        TPropValue one;
        one.Kind = TPropValue::Type::Ident;
        one.Str = item;
        // Reuses AsEnum for matching and errors. With the anchor names, [akLeft, akRight] gives 1
        // + 4 = 5, and a repeated item changes nothing. A list may hold at most 32 names, one for
        // each bit.
        bits |= 1u << AsEnum(one, Names);
    }
    return bits;
}

String BoolText(bool v) {
    return v ? "True" : "False";
}

String ColorText(TColor v) {
    // The first name with this value wins, so names that share a colour come back as the one
    // listed earlier; other colours become numbers.
    for (const auto& [n, c] : kColorNames)
        if (c == v) return n;
    return IntToStr(v);
}

TColor AsColor(const TPropValue& v) {
    // A colour is 32 bits, written as $00BBGGRR or as a signed number.
    if (v.Kind == TPropValue::Type::Integer) {
        if (v.Int < INT32_MIN || v.Int > UINT32_MAX)
            throw EPropertyValue("the colour " + std::to_string(v.Int) +
                                 " is outside the range $00000000..$FFFFFFFF");
        // Passing through 32 unsigned bits makes both spellings meet: -16777211 and $FF000005 give
        // the same colour.
        return static_cast<TColor>(static_cast<std::uint32_t>(v.Int));
    }
    if (v.Kind == TPropValue::Type::Ident)
        for (const auto& [n, c] : kColorNames)
            if (SameText(n, v.Str)) return c;
    throw EPropertyValue("a colour name or a number is expected");
}
} // namespace props
