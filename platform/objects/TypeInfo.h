#pragma once
// Published properties: each class registers, beside its definition, the properties it
// publishes with type, declared default and (for integers) the range of values it accepts; the
// form-data reader writes them by name and refuses every other name.
#include "platform/objects/Classes.h"

#include <cstdint>
#include <optional>
#include <vector>

class TPicture;

enum class TPropKind {
    Integer,
    Boolean,
    Enum,
    Set,
    String,
    Color,
    Strings,
    Picture,
    Document,
    Object,
    Reference,
    Event
};

// A value as form data writes it.
struct TPropValue {
    enum class Type { Integer, Float, String, Ident, Set, List, Resource };
    Type Kind = Type::Integer;
    long long Int = 0;
    double Float = 0;
    String Str;                // String, Ident, Resource
    std::vector<String> Items; // Set (identifiers), List (strings)
};

// The values an integer property accepts, both ends included.
struct TIntRange {
    long long Min = INT32_MIN;
    long long Max = INT32_MAX;
};
// Positions and sizes are 16-bit coordinates: every form datum fits them, and sums such as
// Left + Width stay far from overflowing an int.
inline constexpr TIntRange kCoordinateRange{INT16_MIN, INT16_MAX};
inline constexpr TIntRange kExtentRange{0, INT16_MAX};
// A control that keeps bitmaps of its own size is at most 2048 pixels wide and high.
inline constexpr TIntRange kBitmapExtentRange{0, 2048};
inline constexpr TIntRange kAnyIntRange{INT32_MIN, INT32_MAX};

struct TPropInfo {
    String Name;
    TPropKind Kind = TPropKind::Integer;
    // The declared default as form data would write it; empty when there is none.
    String Default;
    std::vector<String> EnumNames;
    TIntRange Range; // Integer
    std::function<void(TObject*, const TPropValue&)> Write;
    std::function<TPersistent*(TObject*)> SubObject;             // Object
    std::function<bool(TObject*, TComponent*)> WriteReference;   // Reference
    std::function<bool(TObject*, const std::any&)> WriteEvent;   // Event
    std::function<void(TObject*, const TPicture&)> WritePicture; // Picture
    // Document: the whole file that resource('NAME') names; the writer refuses a file that is
    // not of its kind with EPropertyValue.
    std::function<void(TObject*, const String& Name, const String& Bytes)> WriteDocument;
    String RefClass;                                // Reference: the class it expects
    std::function<bool(const std::any&)> EventFits; // Event: whether a handler fits
};

struct TClassInfo {
    String Name;
    String Parent;
    std::function<TComponent*(TComponent* Owner)> Create; // empty for classes not streamed
    std::vector<TPropInfo> Props;
};

void RegisterClassInfo(TClassInfo Info);
// Every registered class, in registration order.
std::vector<const TClassInfo*> RegisteredClasses();
const TClassInfo* FindClassInfo(const String& ClassName);
// Every property the class publishes, its own and its ancestors', most derived first.
std::vector<const TPropInfo*> PublishedProperties(const String& ClassName);
// Looks the property up in the class and its ancestors, case-insensitively.
const TPropInfo* FindPropInfo(const String& ClassName, const String& PropName);

// Raised by a property writer for a value of the wrong form.
class EPropertyValue : public Exception {
    using Exception::Exception;
};

// Properties a class declares without publishing them; a descendant publishes the ones it
// wants by name, possibly with its own declared default, as a class library keeps such
// properties protected until a descendant lists them.
class TPropCatalog {
  public:
    explicit TPropCatalog(std::vector<TPropInfo> Props) : FProps(std::move(Props)) {}
    TPropInfo Publish(const char* Name) const;
    TPropInfo Publish(const char* Name, String Default) const;

  private:
    std::vector<TPropInfo> FProps;
};

// Builders for property tables; C is the class that publishes the property.
namespace props {
// A value as form data writes it, for messages: a long one is cut short, and a character that
// is not printable is written as its #code.
String ValueText(const TPropValue& v);
// The names joined by ", ".
String NameList(const std::vector<String>& Names);
// The value of its kind; otherwise EPropertyValue whose message names the property (Name) and
// the value it got, and says what it takes.
int AsInt(const TPropValue& v, const String& Name, TIntRange Range);
bool AsBool(const TPropValue& v, const String& Name);
const String& AsString(const TPropValue& v, const String& Name);
// The string, or EPropertyValue naming the property when it has more than MaxLength characters.
const String& AsString(const TPropValue& v, const String& Name, std::size_t MaxLength);
int AsEnum(const TPropValue& v, const std::vector<String>& Names, const String& Name);
std::uint32_t AsSet(const TPropValue& v, const std::vector<String>& Names, const String& Name);
TColor AsColor(const TPropValue& v, const String& Name);
// A value as form data spells it, so that a declared default can be written from the constant
// the class itself starts with.
String BoolText(bool v);
String ColorText(TColor v);

inline TPropInfo MakeProp(const char* Name, TPropKind Kind, String Default,
                          std::vector<String> EnumNames = {}) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = Kind;
    p.Default = std::move(Default);
    p.EnumNames = std::move(EnumNames);
    return p;
}

template <class C, class F>
TPropInfo Int(const char* Name, String Default, TIntRange Range, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Integer, std::move(Default));
    p.Range = Range;
    p.Write = [set, Range, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), AsInt(v, n, Range));
    };
    return p;
}
template <class C, class F> TPropInfo Int(const char* Name, String Default, F set) {
    return Int<C>(Name, std::move(Default), kAnyIntRange, set);
}
template <class C, class F> TPropInfo Bool(const char* Name, String Default, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Boolean, std::move(Default), {"False", "True"});
    p.Write = [set, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), AsBool(v, n));
    };
    return p;
}
template <class C, class E, class F>
TPropInfo Enum(const char* Name, String Default, std::vector<String> Names, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Enum, std::move(Default), Names);
    p.Write = [set, Names, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), static_cast<E>(AsEnum(v, Names, n)));
    };
    return p;
}
template <class C, class S, class F>
TPropInfo Set(const char* Name, String Default, std::vector<String> Names, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Set, std::move(Default), Names);
    p.Write = [set, Names, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), S::FromBits(AsSet(v, Names, n)));
    };
    return p;
}
template <class C, class F> TPropInfo Str(const char* Name, String Default, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::String, std::move(Default));
    p.Write = [set, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), AsString(v, n));
    };
    return p;
}
// A string of at most MaxLength characters, such as a caption a menu shows on one line.
template <class C, class F>
TPropInfo Str(const char* Name, String Default, std::size_t MaxLength, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::String, std::move(Default));
    p.Write = [set, MaxLength, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), AsString(v, n, MaxLength));
    };
    return p;
}
// The most characters of a caption that a menu shows: no screen is wider, and a megabyte of
// text would keep the menu busy for seconds.
inline constexpr std::size_t kMaxMenuCaptionLength = 1000;
template <class C, class F> TPropInfo Color(const char* Name, String Default, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Color, std::move(Default));
    p.Write = [set, n = String(Name)](TObject* o, const TPropValue& v) {
        set(*static_cast<C*>(o), AsColor(v, n));
    };
    return p;
}
// A string list written as ( 'line' 'line' ).
template <class C, class F> TPropInfo Lines(const char* Name, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Strings, "");
    p.Write = [set, n = String(Name)](TObject* o, const TPropValue& v) {
        if (v.Kind != TPropValue::Type::List)
            throw EPropertyValue(n + " " + ValueText(v) +
                                 " is not a list of strings in parentheses, such as "
                                 "('line 1' 'line 2')");
        TStringList l;
        for (const String& s : v.Items)
            l.Add(s);
        set(*static_cast<C*>(o), l);
    };
    return p;
}
// A nested object whose own properties are written with dots (Font.Name).
template <class C, class F> TPropInfo Object(const char* Name, F get) {
    TPropInfo p = MakeProp(Name, TPropKind::Object, "");
    p.SubObject = [get](TObject* o) -> TPersistent* { return get(*static_cast<C*>(o)); };
    return p;
}
// A picture written resource('board.jpg'): the reader finds and decodes the file, set gets
// the picture.
template <class C, class F> TPropInfo Picture(const char* Name, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Picture, "");
    p.WritePicture = [set](TObject* o, const TPicture& v) { set(*static_cast<C*>(o), v); };
    return p;
}
// A file of the card's folder read whole, written resource('help.rtf'): the reader finds the
// file, set gets its name and bytes and may refuse them with EPropertyValue.
template <class C, class F> TPropInfo Document(const char* Name, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Document, "");
    p.WriteDocument = [set](TObject* o, const String& File, const String& Bytes) {
        set(*static_cast<C*>(o), File, Bytes);
    };
    return p;
}
// A reference to another component of the form, resolved after every object exists.
template <class C, class T, class F> TPropInfo Ref(const char* Name, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Reference, "");
    p.RefClass = T::StaticClassName();
    p.WriteReference = [set](TObject* o, TComponent* c) {
        T* t = c ? As<T>(c) : nullptr;
        if (c && !t) return false;
        set(*static_cast<C*>(o), t);
        return true;
    };
    return p;
}
// An event handler bound by the name of a method that the form registered.
template <class C, class Ev, class F> TPropInfo Event(const char* Name, F set) {
    TPropInfo p = MakeProp(Name, TPropKind::Event, "");
    p.EventFits = [](const std::any& h) { return std::any_cast<Ev>(&h) != nullptr; };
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
