#pragma once
// The root of every class, and persistent objects that can take the state of another.
#include "platform/Types.h"

#include <functional>
#include <memory>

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

    static const char* StaticClassName() { return "TObject"; }
    virtual const char* ClassName() const { return "TObject"; }
    static const TClassKind& StaticClassKind();
    virtual const TClassKind& ClassKind() const { return StaticClassKind(); }
    // Kind test: the class name, letters compared without regard to case.
    bool ClassNameIs(const String& Name) const { return SameText(ClassName(), Name); }
    // The same test against a kind made once, for tests that run often.
    bool ClassNameIs(const TClassKind& Kind) const { return ClassKind() == Kind; }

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

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Frees a component that has no owner when it goes out of scope.
struct TFreeDeleter {
    void operator()(TObject* o) const {
        if (o) o->Free();
    }
};
template <class T> using TOwned = std::unique_ptr<T, TFreeDeleter>;
