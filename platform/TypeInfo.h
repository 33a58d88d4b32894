#pragma once
// Published properties: each class declares its properties with type and declared default in
// one table; the form-data reader writes them by name.
#include "platform/Classes.h"

#include <optional>
#include <vector>

enum class TPropKind { Integer, Boolean, Enum, Set, String, Color, Strings, Picture, Object, Reference, Event };

// A value as form data writes it.
struct TPropValue {
    enum class Type { Integer, Float, String, Ident, Set, List, Resource };
    Type Kind = Type::Integer;
    long long Int = 0;
    double Float = 0;
    String Str;                 // String, Ident, Resource
    std::vector<String> Items;  // Set (identifiers), List (strings)
};

struct TPropInfo {
    String Name;
    TPropKind Kind = TPropKind::Integer;
    // The declared default as form data would write it; empty when there is none.
    String Default;
    std::vector<String> EnumNames;
    std::function<void(TObject*, const TPropValue&)> Write;
    std::function<TPersistent*(TObject*)> SubObject;                 // Object
    std::function<bool(TObject*, TComponent*)> WriteReference;       // Reference
    std::function<bool(TObject*, const std::any&)> WriteEvent;       // Event
};

struct TClassInfo {
    String Name;
    String Parent;
    std::function<TComponent*(TComponent* Owner)> Create; // empty for classes not streamed
    std::vector<TPropInfo> Props;
};

void RegisterClassInfo(TClassInfo Info);
const TClassInfo* FindClassInfo(const String& ClassName);
// Looks the property up in the class and its ancestors, case-insensitively.
const TPropInfo* FindPropInfo(const String& ClassName, const String& PropName);

// Raised by a property writer for a value of the wrong form.
class EPropertyValue : public Exception { using Exception::Exception; };

// Builders for property tables; C is the class that publishes the property.
namespace props {
int AsInt(const TPropValue& v);
bool AsBool(const TPropValue& v);
const String& AsString(const TPropValue& v);
int AsEnum(const TPropValue& v, const std::vector<String>& Names);
std::uint32_t AsSet(const TPropValue& v, const std::vector<String>& Names);
TColor AsColor(const TPropValue& v);

template <class C, class F> TPropInfo Int(const char* Name, String Default, F set) {
    TPropInfo p{Name, TPropKind::Integer, std::move(Default), {}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) { set(*static_cast<C*>(o), AsInt(v)); };
    return p;
}
template <class C, class F> TPropInfo Bool(const char* Name, String Default, F set) {
    TPropInfo p{Name, TPropKind::Boolean, std::move(Default), {"False", "True"}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) { set(*static_cast<C*>(o), AsBool(v)); };
    return p;
}
template <class C, class E, class F>
TPropInfo Enum(const char* Name, String Default, std::vector<String> Names, F set) {
    TPropInfo p{Name, TPropKind::Enum, std::move(Default), Names, {}, {}, {}, {}};
    p.Write = [set, Names](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), static_cast<E>(AsEnum(v, Names)));
    };
    return p;
}
template <class C, class S, class F>
TPropInfo Set(const char* Name, String Default, std::vector<String> Names, F set) {
    TPropInfo p{Name, TPropKind::Set, std::move(Default), Names, {}, {}, {}, {}};
    p.Write = [set, Names](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), S::FromBits(AsSet(v, Names)));
    };
    return p;
}
template <class C, class F> TPropInfo Str(const char* Name, String Default, F set) {
    TPropInfo p{Name, TPropKind::String, std::move(Default), {}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) { set(*static_cast<C*>(o), AsString(v)); };
    return p;
}
template <class C, class F> TPropInfo Color(const char* Name, String Default, F set) {
    TPropInfo p{Name, TPropKind::Color, std::move(Default), {}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) { set(*static_cast<C*>(o), AsColor(v)); };
    return p;
}
// A string list written as ( 'line' 'line' ).
template <class C, class F> TPropInfo Lines(const char* Name, F set) {
    TPropInfo p{Name, TPropKind::Strings, "", {}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) {
        if (v.Kind != TPropValue::Type::List) throw EPropertyValue("a list of strings is expected");
        TStringList l;
        for (const String& s : v.Items) l.Add(s);
        set(*static_cast<C*>(o), l);
    };
    return p;
}
// A nested object whose own properties are written with dots (Font.Name).
template <class C, class F> TPropInfo Object(const char* Name, F get) {
    TPropInfo p{Name, TPropKind::Object, "", {}, {}, {}, {}, {}};
    p.SubObject = [get](TObject* o) -> TPersistent* { return get(*static_cast<C*>(o)); };
    return p;
}
// A picture read from an embedded resource: resource('board.jpg'); set gets the name.
template <class C, class F> TPropInfo Picture(const char* Name, F set) {
    TPropInfo p{Name, TPropKind::Picture, "", {}, {}, {}, {}, {}};
    p.Write = [set](TObject* o, const TPropValue& v) { set(*static_cast<C*>(o), v.Str); };
    return p;
}
// A reference to another component of the form, resolved after every object exists.
template <class C, class T, class F> TPropInfo Ref(const char* Name, F set) {
    TPropInfo p{Name, TPropKind::Reference, "", {}, {}, {}, {}, {}};
    p.WriteReference = [set](TObject* o, TComponent* c) {
        T* t = c ? dynamic_cast<T*>(c) : nullptr;
        if (c && !t) return false;
        set(*static_cast<C*>(o), t);
        return true;
    };
    return p;
}
// An event handler bound by the name of a method that the form registered.
template <class C, class Ev, class F> TPropInfo Event(const char* Name, F set) {
    TPropInfo p{Name, TPropKind::Event, "", {}, {}, {}, {}, {}};
    p.WriteEvent = [set](TObject* o, const std::any& h) {
        const Ev* e = std::any_cast<Ev>(&h);
        if (!e) return false;
        set(*static_cast<C*>(o), *e);
        return true;
    };
    return p;
}
} // namespace props

// Registers a class at start-up.
struct TClassRegistrar {
    explicit TClassRegistrar(TClassInfo Info) { RegisterClassInfo(std::move(Info)); }
};
template <class T> std::function<TComponent*(TComponent*)> Creator() {
    return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
}
