#pragma once
// Objects, components with ownership and names, and string lists.
#include "platform/Types.h"

#include <any>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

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

enum TComponentStateFlag { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateFlag>;

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TPersistent {
    PLATFORM_CLASS(TComponent, TPersistent)
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    // Must be a valid identifier, unique among the owner's components (case-insensitive).
    virtual void SetName(const String& NewName);
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index); }
    // Looks only at directly owned components, case-insensitively.
    TComponent* FindComponent(const String& AName) const;

    TComponentState ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    void SetDesigning(bool Value, bool IncludeOwned = true);
    void SetLoadingState(bool Value);
    virtual void Loaded();

    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    // Event handlers that form data may bind by name, published by the class that has them.
    // Needs names the published fields the handler's code uses: form data that binds the
    // handler must supply them.
    void RegisterMethod(const String& MethodName, std::any Handler, std::vector<String> Needs = {});
    const std::any* FindMethod(const String& MethodName) const;
    const std::vector<String>* MethodNeeds(const String& MethodName) const;
    // A published field that form data fills with the component of the same name.
    template <class T> void RegisterField(const String& FieldName, T*& Slot) {
        T** slot = &Slot;
        FFields.push_back({FieldName, T::StaticClassName(),
                           [slot](TComponent* c) {
                               *slot = dynamic_cast<T*>(c);
                               return *slot != nullptr;
                           },
                           [slot] { return *slot != nullptr; }, false});
    }
    // Fills the field of that name; false when there is one and the component does not fit.
    bool BindField(const String& FieldName, TComponent* C);
    // Marks a registered field that the class's own code always uses.
    void RequireField(const String& FieldName);
    // The fields (name and class) that are required, or that Needs names, and still empty.
    std::vector<std::pair<String, String>> MissingFields(const std::vector<String>& Needs) const;

    void InsertComponent(TComponent* C);
    void RemoveComponent(TComponent* C);
    // Frees every owned component, last created first.
    void DestroyComponents();

  protected:
    void BeforeDestruction() override;

  private:
    TComponent* FOwner = nullptr;
    String FName;
    std::vector<TComponent*> FComponents;
    // Owned components by name folded to lower case, so that looking up and checking names
    // stays fast however many components a form has.
    std::unordered_map<String, TComponent*> FNameIndex;
    TComponentState FComponentState;
    int FTag = 0;
    struct MethodEntry {
        String Name;
        std::any Handler;
        std::vector<String> Needs;
    };
    struct FieldEntry {
        String Name;
        String ClassName;
        std::function<bool(TComponent*)> Bind;
        std::function<bool()> IsSet;
        bool Required;
    };
    std::vector<MethodEntry> FMethods;
    std::vector<FieldEntry> FFields;
};

bool IsValidIdent(const String& Ident);

// Frees a component that has no owner when it goes out of scope.
struct TFreeDeleter {
    void operator()(TObject* o) const {
        if (o) o->Free();
    }
};
template <class T> using TOwned = std::unique_ptr<T, TFreeDeleter>;

class TStrings : public TPersistent {
  public:
    static const char* StaticClassName() { return "TStrings"; }
    const char* ClassName() const override { return "TStrings"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    const String& Strings(int Index) const { return FItems.at(Index); }
    void SetStrings(int Index, const String& S);
    void Add(const String& S);
    // Appends all lines with one change notification, so a view redraws once, not per line.
    void AddStrings(const std::vector<String>& Lines);
    void Insert(int Index, const String& S);
    void Delete(int Index);
    void Clear();
    // Lines joined with CR LF, each line ended by one; setting splits at CR LF, LF or CR.
    String Text() const;
    void SetText(const String& Value);
    void Assign(const TPersistent& Source) override;
    const std::vector<String>& Items() const { return FItems; }
    bool operator==(const TStrings& o) const { return FItems == o.FItems; }

    TNotifyEvent OnChange;

  private:
    void Changed();
    std::vector<String> FItems;
};

class TStringList : public TStrings {
  public:
    static const char* StaticClassName() { return "TStringList"; }
    const char* ClassName() const override { return "TStringList"; }
};

// Embedded resources, registered at start-up from the compiled-in files.
void RegisterResource(const String& Name, const unsigned char* Data, std::size_t Size);
bool FindResourceData(const String& Name, const unsigned char*& Data, std::size_t& Size);
