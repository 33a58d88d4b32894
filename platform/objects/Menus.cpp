/*
 * Keeps menus as trees of items and tells a menu's observers about changes as they are made. An
 * item finds its menu by climbing to the root, the one item that holds a menu pointer, so a tree
 * without a menu changes silently. Parent link, place number and caption index are brought into
 * agreement before observers are called. Parents do not own their children: removing an item or
 * destroying its parent only detaches it. The property tables at the end let form data set
 * captions, flags and short cuts through the same setters.
 */
#include "platform/objects/Menus.h"

#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <cctype>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// ShortCut is written only on success. "Ctrl+Shift+F1" loses Ctrl+ in the first pass and Shift+ in
// the second, giving $4000 + $2000 + $70 = $6070.
bool TextToShortCut(const String& Text, TShortCut& ShortCut) {
    const std::pair<const char*, TShortCut> modifiers[] = {
        {"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    TShortCut mods = 0;
    String rest = Text;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [name, bit] : modifiers) {
            const std::size_t n = std::char_traits<char>::length(name);
            // A modifier counts once and must leave something after it, so "Ctrl+Ctrl+Q" and
            // "Ctrl+" keep a rest that is no key and fail below.
            if (rest.size() > n && SameText(rest.substr(0, n), name) && !(mods & bit)) {
                mods |= bit;
                rest = rest.substr(n);
                found = true;
            }
        }
    }
    TShortCut key = 0;
    const auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        key = static_cast<TShortCut>(upper(rest[0]));
    else if (SameText(rest, "Space"))
        key = ' ';
    else if (rest.size() >= 2 && upper(rest[0]) == 'F')
        for (int f = 1; f <= 12; ++f)
            if (rest.substr(1) == std::to_string(f)) key = static_cast<TShortCut>(VK_F1 + f - 1);
    if (!key) return false;
    ShortCut = static_cast<TShortCut>(key | mods);
    return true;
}

// Finds nothing left to detach once BeforeDestruction has run, since that clears the parent link
// and the list.
TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    for (TMenuItem* c : FItems)
        c->FParent = nullptr;
}

// Leaves the parent while the item is still whole, because Remove passes it to the observers. The
// children are then orphaned without an ItemRemoved call for each.
void TMenuItem::BeforeDestruction() {
    TComponent::BeforeDestruction();
    if (FParent) FParent->Remove(this);
    for (TMenuItem* c : FItems)
        c->FParent = nullptr;
    FItems.clear();
    FByCaption.clear();
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->FParent)
        i = i->FParent;
    return i->FMenu;
}

void TMenuItem::Changed() {
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemChanged(this);
}

void TMenuItem::SetCaption(const String& v) {
    if (v == FCaption) return;
    // The index is searched by the current caption, so the item must leave it before the caption
    // changes, or its old entry would stay behind.
    if (FParent) FParent->UnindexCaption(this);
    FCaption = v;
    if (FParent) FParent->IndexCaption(this);
    Changed();
}

void TMenuItem::SetCaptionIsText(bool v) {
    if (v == FCaptionIsText) return;
    FCaptionIsText = v;
    Changed();
}

void TMenuItem::SetChecked(bool v) {
    if (v == FChecked) return;
    FChecked = v;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut v) {
    if (v == FShortCut) return;
    FShortCut = v;
    Changed();
}

void TMenuItem::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Changed();
}

void TMenuItem::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    return Item && Item->FParent == this ? static_cast<int>(Item->FIndex) : -1;
}

TMenuItem* TMenuItem::ItemCaptioned(const String& Caption) const {
    const auto it = FByCaption.find(Caption);
    return it == FByCaption.end() || it->second.empty() ? nullptr : it->second.front();
}

void TMenuItem::Renumber(std::size_t First) {
    for (std::size_t i = First; i < FItems.size(); ++i)
        FItems[i]->FIndex = i;
}

namespace {
// Both items must have the same parent and valid place numbers, which fixes when the caption index
// may be touched in Insert and Remove.
bool EarlierInMenu(const TMenuItem* a, const TMenuItem* b) {
    return a->Parent()->IndexOf(a) < b->Parent()->IndexOf(b);
}
} // namespace

void TMenuItem::IndexCaption(TMenuItem* Item) {
    // Each list keeps the menu's order, which renumbering never changes.
    std::vector<TMenuItem*>& same = FByCaption[Item->FCaption];
    same.insert(std::upper_bound(same.begin(), same.end(), Item, EarlierInMenu), Item);
}

void TMenuItem::UnindexCaption(TMenuItem* Item) {
    const auto it = FByCaption.find(Item->FCaption);
    if (it == FByCaption.end()) return;
    std::vector<TMenuItem*>& same = it->second;
    // Places are distinct, so the binary search lands on the item itself even among many equal
    // captions.
    const auto at = std::lower_bound(same.begin(), same.end(), Item, EarlierInMenu);
    if (at != same.end() && *at == Item) same.erase(at);
    if (same.empty()) FByCaption.erase(it);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item || Item == this) throw EInvalidOperation("A menu item cannot be inserted there");
    // Detaching comes first, so Index counts places without the item: with A, B, C, Insert(3, A)
    // finds two items left, clamps to 2 and yields B, C, A. Observers of the old menu see a
    // removal before the insertion.
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Renumber(static_cast<std::size_t>(Index));
    IndexCaption(Item);
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemInserted(this, Index, Item);
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int i = IndexOf(Item);
    if (i < 0) return;
    // Needs the item's parent and old place, so it precedes the erasure and renumbering.
    UnindexCaption(Item);
    FItems.erase(FItems.begin() + i);
    Renumber(static_cast<std::size_t>(i));
    Item->FParent = nullptr;
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemRemoved(this, Item);
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // Runs a copy, so a handler that replaces OnClick or frees this item does not destroy the
    // function being executed.
    if (const TNotifyEvent handler = OnClick) handler(this);
}

// The root has no owner, so the menu's destructor must free it.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // Emptied first, so that no observer is called while the menu is being torn down.
    FObservers.clear();
    FItems->Free();
}

void TMenu::AddObserver(TMenuObserver* O) {
    FObservers.push_back(O);
}
// Drops every entry for O, even if it was added more than once.
void TMenu::RemoveObserver(TMenuObserver* O) {
    std::erase(FObservers, O);
}

// ---------------------------------------------------------------------------------------------
namespace {
using namespace props;

// A key with its modifier bits, as the platform keeps it in 16 bits, or the key as text.
TPropInfo ShortCutProperty() {
    constexpr TIntRange range{0, 0xFFFF};
    TPropInfo p = MakeProp("ShortCut", TPropKind::Integer, "0");
    p.Range = range;
    // Both spellings end in the same setter: 'Ctrl+Q' and 16465 ($4000 + $51) are the same short
    // cut.
    p.Write = [range](TObject* o, const TPropValue& v) {
        auto& item = *static_cast<TMenuItem*>(o);
        if (v.Kind == TPropValue::Type::Integer) {
            item.SetShortCut(static_cast<TShortCut>(AsInt(v, "ShortCut", range)));
            return;
        }
        TShortCut key = 0;
        if (v.Kind != TPropValue::Type::String || !TextToShortCut(v.Str, key))
            throw EPropertyValue("ShortCut " + ValueText(v) +
                                 " is not a key: write a number or a key such as 'Ctrl+Q', 'F1' "
                                 "or 'Shift+F1' (A to Z, 0 to 9, F1 to F12 or Space, after any "
                                 "of Shift+, Ctrl+, Alt+)");
        item.SetShortCut(key);
    };
    return p;
}

const TClassRegistrar kMenuItem{
    {"TMenuItem",
     "TComponent",
     Creator<TMenuItem>(),
     {
         Str<TMenuItem>("Caption", "", kMaxMenuCaptionLength,
                        [](TMenuItem& c, const String& v) { c.SetCaption(v); }),
         Bool<TMenuItem>("Checked", BoolText(TMenuItem::kDefaultChecked),
                         [](TMenuItem& c, bool v) { c.SetChecked(v); }),
         Bool<TMenuItem>("Enabled", BoolText(TMenuItem::kDefaultEnabled),
                         [](TMenuItem& c, bool v) { c.SetEnabled(v); }),
         Bool<TMenuItem>("Visible", BoolText(TMenuItem::kDefaultVisible),
                         [](TMenuItem& c, bool v) { c.SetVisible(v); }),
         ShortCutProperty(),
         Event<TMenuItem, TNotifyEvent>("OnClick",
                                        [](TMenuItem& c, TNotifyEvent e) { c.OnClick = e; }),
     }}};
// Registered without a creator; it serves as the parent class of the two menus below.
const TClassRegistrar kMenu{{"TMenu", "TComponent", {}, {}}};
const TClassRegistrar kMainMenu{{"TMainMenu", "TMenu", Creator<TMainMenu>(), {}}};
const TClassRegistrar kPopupMenu{{"TPopupMenu", "TMenu", Creator<TPopupMenu>(), {}}};
} // namespace
