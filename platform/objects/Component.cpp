/*
 * Keeps a tree of components in which an owner frees what it owns, and finds owned components by
 * name regardless of case. FComponents holds the owned ones in creation order, while FNameIndex
 * maps the lower-case form of each non-empty name to its component. Inserting, removing and
 * renaming must update both together. Separate tables hold registered methods, reserved names and
 * bindable fields, searched in order with SameText.
 */
#include "platform/objects/Component.h"

#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <cctype>
#include <iterator>

bool IsIdentChar(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

// "Button1" passes; "1Button" and the empty string do not.
bool IsValidIdent(const String& Ident) {
    if (Ident.empty() || (Ident[0] >= '0' && Ident[0] <= '9')) return false;
    return std::all_of(Ident.begin(), Ident.end(), IsIdentChar);
}

namespace {
// Names compare as SameText does.
String NameKey(const String& Name) {
    String Key = Name;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    for (char& c : Key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Key;
}
} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Objects deleted without Free still release what they own.
    DestroyComponents();
    // Without this the owner would keep a dangling pointer and free the component a second time.
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
    // The flag is raised first, so it is already set while the owned components are being freed.
    FComponentState.Include(csDestroying);
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Unlinking before Free clears the child's FOwner, so its destructor does not call back
        // into this list. The loop reads back() afresh each time, as a destructor may change the
        // list.
        RemoveComponent(last);
        last->Free();
    }
}

// The duplicate check comes before any change, so a throw leaves the list, the index and C's owner
// as they were.
void TComponent::InsertComponent(TComponent* C) {
    if (!C->FName.empty() && FindComponent(C->FName))
        throw EComponentError("A component named " + C->FName + " already exists");
    FComponents.push_back(C);
    if (!C->FName.empty()) FNameIndex.emplace(NameKey(C->FName), C);
    C->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* C) {
    // Freeing goes last created first, so the search from the back is short.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), C);
    if (it != FComponents.rend()) {
        // A reverse iterator's base() lies one element past the one it refers to; stepping on
        // first makes it point at C itself.
        FComponents.erase(std::next(it).base());
        if (!C->FName.empty()) {
            FNameIndex.erase(NameKey(C->FName));
            ForgetTakenNames();
        }
    }
    C->FOwner = nullptr;
}

void TComponent::SetName(const String& NewName) {
    if (NewName == FName) return;
    // An empty name is allowed: it takes the component out of the index, and FindComponent no
    // longer finds it.
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("\"" + NewName + "\" is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        // Finding itself is no conflict, so a rename that changes only case, such as "button1" to
        // "Button1", goes through.
        if (other && other != this)
            throw EComponentError("A component named " + NewName + " already exists");
    }
    if (FOwner) {
        if (!FName.empty()) {
            // The old key goes before the new one is added: in a rename by case alone both are the
            // same key, and the reverse order would drop the new entry. FName is still needed
            // here, so it is updated last.
            FOwner->FNameIndex.erase(NameKey(FName));
            FOwner->ForgetTakenNames();
        }
        if (!NewName.empty()) FOwner->FNameIndex[NameKey(NewName)] = this;
    }
    FName = NewName;
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.empty()) return nullptr;
    const auto it = FNameIndex.find(NameKey(AName));
    return it == FNameIndex.end() ? nullptr : it->second;
}

// Called whenever a name is given up. The remembered numbers promise that all lower ones are
// taken, and a freed "Button1" would break that promise for "Button".
void TComponent::ForgetTakenNames() {
    // Clearing an emptied table would still wipe all its buckets, once per name given up.
    if (!FTakenBelow.empty()) FTakenBelow.clear();
}

// With "Button1" and "Button2" taken, the stem "Button" gives "Button3" and remembers 3. The name
// is not reserved: until a component takes it, another call returns it again.
String TComponent::UniqueName(const String& Stem) const {
    // Many components made from one stem would each try every number before theirs; the
    // search goes on from where the last one for this stem ended.
    int& from = FTakenBelow.try_emplace(NameKey(Stem), 1).first->second;
    for (int n = from;; ++n) {
        String name = Stem + std::to_string(n);
        if (!FindComponent(name)) {
            // Stores n rather than n + 1, because the caller may never use the name.
            from = n;
            return name;
        }
    }
}

void TComponent::SetDesigning(bool Value, bool IncludeOwned) {
    if (Value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (IncludeOwned)
        for (TComponent* c : FComponents)
            c->SetDesigning(Value, true);
}

void TComponent::SetLoadingState(bool Value) {
    if (Value) {
        FComponentState.Include(csLoading);
        FComponentState.Include(csReading);
    } else {
        FComponentState.Exclude(csLoading);
        FComponentState.Exclude(csReading);
    }
}

void TComponent::Loaded() {
    // Ends csLoading only; csReading stays until SetLoadingState(false) clears both.
    FComponentState.Exclude(csLoading);
}

void TComponent::RegisterMethod(const String& MethodName, std::any Handler,
                                std::vector<String> Needs, std::vector<String> Serves) {
    // Names are not checked for duplicates; the lookups return the first match, so an earlier
    // registration wins.
    FMethods.push_back({MethodName, std::move(Handler), std::move(Needs), std::move(Serves)});
}

const std::any* TComponent::FindMethod(const String& MethodName) const {
    for (const MethodEntry& m : FMethods)
        if (SameText(m.Name, MethodName)) return &m.Handler;
    return nullptr;
}

// A null result means the method is not registered, whereas an empty list means it is registered
// without needs.
const std::vector<String>* TComponent::MethodNeeds(const String& MethodName) const {
    for (const MethodEntry& m : FMethods)
        if (SameText(m.Name, MethodName)) return &m.Needs;
    return nullptr;
}

std::vector<String> TComponent::MethodNames() const {
    std::vector<String> names;
    for (const MethodEntry& m : FMethods)
        names.push_back(m.Name);
    // Sorting by the lower-case key keeps the order independent of letter case.
    std::sort(names.begin(), names.end(),
              [](const String& A, const String& B) { return NameKey(A) < NameKey(B); });
    return names;
}

const std::vector<String>* TComponent::MethodServes(const String& MethodName) const {
    for (const MethodEntry& m : FMethods)
        if (SameText(m.Name, MethodName)) return &m.Serves;
    return nullptr;
}

void TComponent::ReserveName(const String& Name, const String& What) {
    FReservedNames.emplace_back(Name, What);
}

const String* TComponent::ReservedName(const String& Name) const {
    for (const auto& [name, what] : FReservedNames)
        if (SameText(name, Name)) return &what;
    return nullptr;
}

bool TComponent::BindField(const String& FieldName, TComponent* C) {
    for (FieldEntry& f : FFields)
        if (SameText(f.Name, FieldName)) return f.Bind(C);
    // An unknown field name also answers true, so true does not prove that a field was bound.
    return true;
}

void TComponent::RequireField(const String& FieldName) {
    for (FieldEntry& f : FFields)
        if (SameText(f.Name, FieldName)) f.Required = true;
}

std::vector<std::pair<String, String>>
TComponent::MissingFields(const std::vector<String>& Needs) const {
    std::vector<std::pair<String, String>> missing;
    for (const FieldEntry& f : FFields) {
        if (f.IsSet()) continue;
        // An unset field is reported if RequireField marked it or if Needs lists it; the result
        // pairs its name with its class name, in field order.
        bool needed = f.Required;
        for (const String& n : Needs)
            needed = needed || SameText(n, f.Name);
        if (needed) missing.emplace_back(f.Name, f.ClassName);
    }
    return missing;
}

namespace {
const TClassRegistrar kComponent{
    {"TComponent",
     "",
     {},
     {
         props::Int<TComponent>("Tag", "0", kAnyIntRange,
                                [](TComponent& c, int v) { c.SetTag(v); }),
     }}};
} // namespace
