#include "platform/TypeInfo.h"

#include <map>

namespace {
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
            c = std::move(Info);
            return;
        }
    Registry().push_back(std::move(Info));
}

const TClassInfo* FindClassInfo(const String& ClassName) {
    for (const TClassInfo& c : Registry())
        if (SameText(c.Name, ClassName)) return &c;
    return nullptr;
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
int AsInt(const TPropValue& v) {
    if (v.Kind != TPropValue::Type::Integer) throw EPropertyValue("an integer is expected");
    if (v.Int < INT32_MIN || v.Int > INT32_MAX) throw EPropertyValue("the integer is out of range");
    return static_cast<int>(v.Int);
}

bool AsBool(const TPropValue& v) {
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

int AsEnum(const TPropValue& v, const std::vector<String>& Names) {
    if (v.Kind == TPropValue::Type::Ident)
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (SameText(Names[i], v.Str)) return static_cast<int>(i);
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
        bits |= 1u << AsEnum(one, Names);
    }
    return bits;
}

TColor AsColor(const TPropValue& v) {
    if (v.Kind == TPropValue::Type::Integer) return static_cast<TColor>(v.Int);
    if (v.Kind == TPropValue::Type::Ident)
        for (const auto& [n, c] : kColorNames)
            if (SameText(n, v.Str)) return c;
    throw EPropertyValue("a colour name or a number is expected");
}
} // namespace props
