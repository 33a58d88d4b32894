#pragma once
// Components: ownership, names, loading state, and the methods and fields form data binds.
#include "platform/objects/Object.h"

#include <any>
#include <map>
#include <unordered_map>
#include <vector>

enum TComponentStateFlag { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateFlag>;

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
    // Stem followed by the first decimal number from 1 that no owned component carries.
    String UniqueName(const String& Stem) const;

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
    // handler must supply them. Serves names the events it may be bound to (OnClick...), when
    // not every event of its type: one bound elsewhere would run at a moment its code is not
    // written for, such as while the program starts.
    void RegisterMethod(const String& MethodName, std::any Handler, std::vector<String> Needs = {},
                        std::vector<String> Serves = {});
    const std::any* FindMethod(const String& MethodName) const;
    const std::vector<String>* MethodNeeds(const String& MethodName) const;
    // The names of the registered methods, sorted without regard to case.
    std::vector<String> MethodNames() const;
    // Empty when the method serves every event of its type.
    const std::vector<String>* MethodServes(const String& MethodName) const;
    // A name that the class's own code gives to a component it makes on this one at run time,
    // or to a file it writes, with what that is: form data may not give it to an object.
    void ReserveName(const String& Name, const String& What);
    // What the name is reserved for, or null.
    const String* ReservedName(const String& Name) const;
    // A published field that form data fills with the component of the same name.
    template <class T> void RegisterField(const String& FieldName, T*& Slot) {
        T** slot = &Slot;
        FFields.push_back({FieldName, T::StaticClassName(),
                           [slot](TComponent* c) {
                               *slot = As<T>(c);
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
    // Per folded stem, the number below which UniqueName found every name taken; forgotten
    // whenever a name is given up, since a lower number may then be free again.
    mutable std::unordered_map<String, int> FTakenBelow;
    void ForgetTakenNames();
    TComponentState FComponentState;
    int FTag = 0;
    struct MethodEntry {
        String Name;
        std::any Handler;
        std::vector<String> Needs;
        std::vector<String> Serves;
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
    std::vector<std::pair<String, String>> FReservedNames;
};

// A letter, digit or underscore (ASCII): a character an identifier may hold.
bool IsIdentChar(char C);
// Identifier characters, the first of them not a digit.
bool IsValidIdent(const String& Ident);
