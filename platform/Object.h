#pragma once
// The root of every class, and persistent objects that can take the state of another.
#include "platform/Types.h"

#include <functional>
#include <memory>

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
    // Kind test: the class name, letters compared without regard to case.
    bool ClassNameIs(const String& Name) const { return SameText(ClassName(), Name); }

    // Runs the last steps that still need the whole object, then deletes it.
    void Free();

  protected:
    virtual void BeforeDestruction() {}
};

class TPersistent : public TObject {
  public:
    static const char* StaticClassName() { return "TPersistent"; }
    const char* ClassName() const override { return "TPersistent"; }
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
