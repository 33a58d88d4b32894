#pragma once
// The root of every class, and persistent objects that can take the state of another.
#include "platform/objects/Types.h"

#include <functional>
#include <memory>
#include <type_traits>

// A class name as kind tests compare it, letters without regard to case. Each distinct name is
// folded once, when its first kind is made; comparing two kinds then compares two numbers.
class TClassKind {
  public:
    explicit TClassKind(const char* Name);
    bool operator==(const TClassKind& Other) const { return FId == Other.FId; }
    bool operator!=(const TClassKind& Other) const { return FId != Other.FId; }

  private:
    int FId;
};

// Gives a class its registered name; kind tests compare that name, not the C++ type.
#define PLATFORM_CLASS(Name, Base)                                                                 \
  public:                                                                                          \
    using inherited = Base;                                                                        \
    using ThisClass = Name;                                                                        \
    static const char* StaticClassName() {                                                         \
        return #Name;                                                                              \
    }                                                                                              \
    const char* ClassName() const override {                                                       \
        return #Name;                                                                              \
    }                                                                                              \
    static const TClassKind& StaticClassKind() {                                                   \
        static const TClassKind kind(#Name);                                                       \
        return kind;                                                                               \
    }                                                                                              \
    const TClassKind& ClassKind() const override {                                                 \
        return StaticClassKind();                                                                  \
    }                                                                                              \
                                                                                                   \
  private:

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    using ThisClass = TObject;
    static const char* StaticClassName() { return "TObject"; }
    virtual const char* ClassName() const { return "TObject"; }
    static const TClassKind& StaticClassKind();
    virtual const TClassKind& ClassKind() const { return StaticClassKind(); }
    // The class name, letters compared without regard to case (a name read from form data);
    // in code, IsExactly<T> below asks the same of a class.
    bool ClassNameIs(const String& Name) const { return SameText(ClassName(), Name); }

    // Runs the last steps that still need the whole object, then deletes it.
    void Free();

  protected:
    virtual void BeforeDestruction() {}
};

class TPersistent : public TObject {
    PLATFORM_CLASS(TPersistent, TObject)
  public:
    virtual void Assign(const TPersistent& Source);
};

// Kind tests, the one way code asks what an object is:
//   Is<T>(p), As<T>(p)        p is a T or of a class derived from T (As gives the T, or
//                             nullptr); nullptr is nothing.
//   IsExactly<T>(p),          p's class is T itself, by its registered name: one comparison
//   AsExactly<T>(p)           of two numbers. A class derived from T under a name of its own
//                             does not pass; form data names classes, and what a component
//                             looks for among the controls it describes goes by that name.
// Each keeps the constness of p.
namespace kind_detail {
template <class T, class U> using Like = std::conditional_t<std::is_const_v<U>, const T, T>;
} // namespace kind_detail

template <class T, class U> kind_detail::Like<T, U>* As(U* Obj) {
    return dynamic_cast<kind_detail::Like<T, U>*>(Obj);
}

template <class T, class U> bool Is(U* Obj) {
    return As<T>(Obj) != nullptr;
}

template <class T, class U> bool IsExactly(U* Obj) {
    static_assert(std::is_same_v<typename T::ThisClass, T>,
                  "an exact kind test needs a class that registers its own name");
    return Obj && Obj->ClassKind() == T::StaticClassKind();
}

template <class T, class U> kind_detail::Like<T, U>* AsExactly(U* Obj) {
    return IsExactly<T>(Obj) ? As<T>(Obj) : nullptr;
}

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Frees a component that has no owner when it goes out of scope.
struct TFreeDeleter {
    void operator()(TObject* o) const {
        if (o) o->Free();
    }
};
template <class T> using TOwned = std::unique_ptr<T, TFreeDeleter>;
