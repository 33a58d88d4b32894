/*
 * Items link to each other by plain pointers that carry no ownership, under a root item that each
 * menu creates and frees itself. Setters, Insert and Remove update the tree first and then call
 * the observers directly, before returning to the caller.
 */
#pragma once
// Menu bars and menu items; a form's menu bar mirrors every change at once.
#include "platform/Classes.h"

#include <vector>

class TMenu;

class TMenuItem : public TComponent {
    PLATFORM_CLASS(TMenuItem, TComponent)
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v);
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);

    int Count() const { return static_cast<int>(FItems.size()); }
    // An index outside 0 to Count() - 1 raises std::out_of_range; a negative one turns into a huge
    // unsigned value and fails the same check.
    TMenuItem* Items(int Index) const { return FItems.at(Index); }
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    void Insert(int Index, TMenuItem* Item);
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    void Remove(TMenuItem* Item);
    // The menu this item belongs to, through its parents.
    TMenu* GetParentMenu() const;

    virtual void Click();
    TNotifyEvent OnClick;

  protected:
    void BeforeDestruction() override;

  private:
    friend class TMenu;
    void Changed();
    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    // Set only on a menu's root item; other items find their menu through GetParentMenu.
    TMenu* FMenu = nullptr;
};

// Observes a menu's structure; the binding's menu bar is one.
class TMenuObserver {
  public:
    virtual ~TMenuObserver() = default;
    virtual void ItemChanged(TMenuItem* Item) = 0;
    // Index is the final position, after clamping and after the item left its former parent.
    virtual void ItemInserted(TMenuItem* Parent, int Index, TMenuItem* Item) = 0;
    // Item is already unlinked here, so its Parent() is null and the former parent comes as an
    // argument.
    virtual void ItemRemoved(TMenuItem* Parent, TMenuItem* Item) = 0;
};

class TMenu : public TComponent {
    PLATFORM_CLASS(TMenu, TComponent)
  public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The invisible root whose children are the top-level items.
    TMenuItem* Items() const { return FItems; }
    // The menu does not own O, so an observer must remove itself before it is destroyed.
    void AddObserver(TMenuObserver* O);
    void RemoveObserver(TMenuObserver* O);

  private:
    friend class TMenuItem;
    // Created without an owner, so the menu's destructor has to free it.
    TMenuItem* FItems;
    std::vector<TMenuObserver*> FObservers;
};

class TMainMenu : public TMenu {
    PLATFORM_CLASS(TMainMenu, TMenu)
  public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
    PLATFORM_CLASS(TPopupMenu, TMenu)
  public:
    using TMenu::TMenu;
};
