#pragma once
// Menu bars and menu items; a form's menu bar mirrors every change at once.
#include "platform/objects/Classes.h"

#include <unordered_map>
#include <vector>

class TMenu;

// A key with its modifiers, as form data stores it: the key's code in the low byte (letters and
// digits as their upper-case characters, F1 to F12 as $70 to $7B), plus $2000 for Shift,
// $4000 for Ctrl and $8000 for Alt.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut VK_F1 = 0x70;

// The short cut written as text: modifiers Shift+, Ctrl+ and Alt+ in any order, then a letter,
// a digit, F1 to F12 or Space, without regard to case ("Ctrl+Q", "F1", "shift+f1"). False for
// any other text.
bool TextToShortCut(const String& Text, TShortCut& ShortCut);

class TMenuItem : public TComponent {
    PLATFORM_CLASS(TMenuItem, TComponent)
  public:
    static constexpr bool kDefaultChecked = false;
    static constexpr bool kDefaultEnabled = true;
    static constexpr bool kDefaultVisible = true;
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
    // Shown beside the caption; pressing it in any of the program's windows chooses the item.
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut v);
    // A caption of "-" makes the item a separator line, unless the caption is always text (an
    // entry named after something the user reads, whatever its caption).
    bool IsLine() const { return FCaption == "-" && !FCaptionIsText; }
    void SetCaptionIsText(bool v);

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(Index); }
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    // The first of its items whose caption is exactly Caption, or nullptr.
    TMenuItem* ItemCaptioned(const String& Caption) const;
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
    // A menu ties its invisible root item to itself, which is how items find their menu.
    friend class TMenu;
    void Changed();
    // Numbers the places of the items from First on, after an insertion or removal there.
    void Renumber(std::size_t First);
    void IndexCaption(TMenuItem* Item);
    void UnindexCaption(TMenuItem* Item);
    String FCaption;
    bool FChecked = kDefaultChecked;
    bool FEnabled = kDefaultEnabled;
    bool FVisible = kDefaultVisible;
    TShortCut FShortCut = 0;
    bool FCaptionIsText = false;
    std::vector<TMenuItem*> FItems;
    // The items by caption, each list in menu order, so that finding an entry by its caption
    // costs the same however long the menu is.
    std::unordered_map<String, std::vector<TMenuItem*>> FByCaption;
    TMenuItem* FParent = nullptr;
    // Its place among its parent's items.
    std::size_t FIndex = 0;
    TMenu* FMenu = nullptr;
};

// Observes a menu's structure; the binding's menu bar is one.
class TMenuObserver {
  public:
    virtual ~TMenuObserver() = default;
    virtual void ItemChanged(TMenuItem* Item) = 0;
    virtual void ItemInserted(TMenuItem* Parent, int Index, TMenuItem* Item) = 0;
    virtual void ItemRemoved(TMenuItem* Parent, TMenuItem* Item) = 0;
};

class TMenu : public TComponent {
    PLATFORM_CLASS(TMenu, TComponent)
  public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The invisible root whose children are the top-level items.
    TMenuItem* Items() const { return FItems; }
    void AddObserver(TMenuObserver* O);
    void RemoveObserver(TMenuObserver* O);

  private:
    // Items tell the menu's observers of every change to the tree at once.
    friend class TMenuItem;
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
