// A highlight's entry in the category menus of the main menu bar, and the popup's Previous,
// Next and Done buttons that walk the entries of one category.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"

#include <algorithm>
#include <vector>

namespace {
struct TCategory {
    const char* Caption;
    const char* Stem;
    // A new category menu goes before the first of these top-level items, so that the
    // categories line up as Settings, Calibration, Options whatever order they come in.
    std::vector<String> Before;
};

const TCategory& CategoryOf(THighlightType Type) {
    static const TCategory kOptions{"&Options", "Options", {"&Help"}};
    static const TCategory kSettings{
        "&Settings", "Settings", {"&Calibration", "&Options", "&Help"}};
    static const TCategory kCalibration{"&Calibration", "Calibration", {"&Options", "&Help"}};
    switch (Type) {
    case htOptions:
        return kOptions;
    case htCalibration:
        return kCalibration;
    default:
        return kSettings;
    }
}

// A title without letters or "_" reduces to nothing; its entry still needs an identifier.
constexpr const char* kFallbackEntryStem = "MenuEntry";

TMenuItem* FindItem(const TMenuItem* Parent, const String& Caption) {
    return Parent->ItemCaptioned(Caption);
}
} // namespace

void TBoardHighlight::BuildMenuEntry() {
    if (!FMainMenu) return;
    const TCategory& category = CategoryOf(FHighlightType);
    TMenuItem* bar = FMainMenu->Items();
    // Menu items are owned by the menu's owner (the form); a menu without one keeps its
    // items itself so that they are still freed.
    TComponent* owner =
        FMainMenu->Owner() ? FMainMenu->Owner() : static_cast<TComponent*>(FMainMenu);
    const String stem = FMenuName.empty() ? String(kFallbackEntryStem) : FMenuName;
    auto addEntry = [&](TMenuItem* Category) {
        auto* entry = new TMenuItem(owner);
        // A title of "-" names a circle like any other.
        entry->SetCaptionIsText(true);
        entry->SetCaption(FTitle);
        entry->SetName(owner->UniqueName(stem));
        entry->OnClick = [this](TObject* Sender) { MenuEntryClick(Sender); };
        Category->Add(entry);
    };

    const int n = bar->Count();
    if (TMenuItem* existing = FindItem(bar, category.Caption)) {
        // Linked highlights, and any with the same title in this category, share one entry.
        if (FindItem(existing, FTitle) || FTitle.empty()) return;
        addEntry(existing);
        return;
    }
    auto* menu = new TMenuItem(owner);
    menu->SetCaption(category.Caption);
    menu->SetName(owner->UniqueName(category.Stem));
    int p = 0;
    while (p < n && std::find(category.Before.begin(), category.Before.end(),
                              bar->Items(p)->Caption()) == category.Before.end())
        ++p;
    bar->Insert(p, menu);
    if (FTitle.empty()) return;
    addEntry(menu);
}

void TBoardHighlight::MenuEntryClick(TObject* Sender) {
    auto* item = AsExactly<TMenuItem>(Sender);
    if (item && item->Checked()) {
        if (FPopup) {
            // Minimised on its own by the window system, the popup is still open: the entry
            // brings it back rather than closing what the user cannot see.
            if (FPopup->Visible() && FPopup->Minimized()) {
                FPopup->Show();
                FPopup->SetFocus();
                return;
            }
            FPopup->Close();
            return;
        }
        // The entry belongs to the member attached first; the popup may be another's.
        VisitLinked([Sender](TBoardHighlight* h) {
            if (h->FPopup) h->MenuEntryClick(Sender);
        });
        return;
    }
    Perform(CM_MOUSEENTER, 0, 0);
    PinPopup();
    Perform(CM_MOUSELEAVE, 0, 0);
}

TMenuItem* TBoardHighlight::OwnEntry() const {
    if (!FMainMenu) return nullptr;
    const String caption = CategoryOf(FHighlightType).Caption;
    TMenuItem* bar = FMainMenu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* category = bar->Items(i);
        if (category->Caption() != caption) continue;
        if (TMenuItem* entry = FindItem(category, FTitle)) return entry;
    }
    return nullptr;
}

void TBoardHighlight::CheckMenuEntry(bool Value) {
    TMenuItem* entry = OwnEntry();
    // The entry ticked last may carry an earlier title: clear it too, or it would stay
    // ticked and choosing it would only ever try to close the popup.
    TMenuItem* ticked = nullptr;
    if (!FCheckedEntryName.empty() && FMainMenu && FMainMenu->Owner())
        ticked = As<TMenuItem>(FMainMenu->Owner()->FindComponent(FCheckedEntryName));
    if (!Value && ticked && ticked != entry) ticked->SetChecked(false);
    if (entry) entry->SetChecked(Value);
    FCheckedEntryName = Value && entry ? entry->Name() : String();
}

std::unordered_map<const TMenuItem*, bool> TBoardHighlight::EntriesThatCanShowPopups() const {
    std::unordered_map<const TMenuItem*, bool> entries;
    const TComponent* owner = FMainMenu ? FMainMenu->Owner() : nullptr;
    if (!owner) return entries;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const auto* h = As<TBoardHighlight>(owner->Components(i));
        if (!h || h->FMainMenu != FMainMenu) continue;
        if (const TMenuItem* e = h->OwnEntry()) entries[e] |= h->FCreatePopup || h->FPopup;
    }
    return entries;
}

void TBoardHighlight::Navigate(bool Forward) {
    TMenuItem* entry = OwnEntry();
    if (!entry) return;
    TMenuItem* category = entry->Parent();
    const int m = category->Count();
    // Entries that a designer placed without a handler, and circles that can make no popup
    // (CreatePopup off throughout their set), have nothing to open: walk on past them. Back at
    // this highlight's own entry, that entry reopens the popup as a lone entry would; when
    // not even it has a handler the popup stays open. An entry that no circle shares was
    // placed by a designer; its handler decides.
    const std::unordered_map<const TMenuItem*, bool> circles = EntriesThatCanShowPopups();
    auto canShowPopup = [&circles](const TMenuItem* Entry) {
        const auto it = circles.find(Entry);
        return it == circles.end() || it->second;
    };
    int t = category->IndexOf(entry);
    TNotifyEvent handler;
    for (int step = 0; step < m && !handler; ++step) {
        t = Forward ? (t == m - 1 ? 0 : t + 1) : (t == 0 ? m - 1 : t - 1);
        const TMenuItem* target = category->Items(t);
        if (target != entry && !canShowPopup(target)) continue;
        handler = target->OnClick;
    }
    if (!handler) return;
    if (FPopup) FPopup->Close();
    handler(this);
    // The walk goes on from the button that made it: pressing it again walks on.
    if (auto* opened = As<TPopupForm>(Screen ? Screen->ActiveForm() : nullptr))
        opened->FocusWalkButton(Forward);
}

void TBoardHighlight::PreviousClick(TObject*) {
    Navigate(false);
}

void TBoardHighlight::NextClick(TObject*) {
    Navigate(true);
}

void TBoardHighlight::DoneClick(TObject*) {
    if (FPopup) FPopup->Close();
}
