/*
 * Keeps menu items in a tree and tells a menu's observers of changes. An item reaches its menu by
 * climbing to the root, the one item whose FMenu is set, so items outside a menu change silently.
 * Items unlink themselves from parent and children before they die, which keeps dead pointers out
 * of the tree.
 */
#include "platform/Menus.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    for (TMenuItem* c : FItems)
        c->FParent = nullptr;
}

// Free calls this while the item is still whole, so observers told by Remove can still query it.
// Children are unlinked, not freed.
void TMenuItem::BeforeDestruction() {
    TComponent::BeforeDestruction();
    if (FParent) FParent->Remove(this);
    for (TMenuItem* c : FItems)
        c->FParent = nullptr;
    FItems.clear();
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->FParent)
        i = i->FParent;
    return i->FMenu;
}

void TMenuItem::Changed() {
    // Loops over a copy, so an observer may add or remove observers during the call.
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemChanged(this);
}

void TMenuItem::SetCaption(const String& v) {
    if (v == FCaption) return;
    FCaption = v;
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
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item || Item == this) throw EInvalidOperation("A menu item cannot be inserted there");
    // Unlinking comes before the clamp because it can shrink this very list. Moving the first of
    // three children to index 3 leaves two, so the index becomes 2 and the item lands last.
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemInserted(this, Index, Item);
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int i = IndexOf(Item);
    if (i < 0) return;
    FItems.erase(FItems.begin() + i);
    Item->FParent = nullptr;
    if (TMenu* m = GetParentMenu())
        for (TMenuObserver* o : std::vector<TMenuObserver*>(m->FObservers))
            o->ItemRemoved(this, Item);
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // Calls a copy, so a handler may reassign OnClick while it runs.
    if (const TNotifyEvent handler = OnClick) handler(this);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    FObservers.clear();
    FItems->Free();
}

void TMenu::AddObserver(TMenuObserver* O) {
    FObservers.push_back(O);
}
void TMenu::RemoveObserver(TMenuObserver* O) {
    // Drops every entry for O, even if it was added twice.
    std::erase(FObservers, O);
}
