#include "app/CardSession.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "app/CardCheck.h"
#include "app/MainForm.h"
#include "platform/controls/FileWatcher.h"
#include "platform/controls/Timers.h"
#include "platform/stdctrls/Memo.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// The description's own entry in a snapshot; pictures go by the names the description gives.
const String kDescription;
constexpr int kProblemsHeight = 120;
constexpr unsigned kRetryMs = 250;
constexpr TColor kProblemsColor = RGB(255, 228, 228);

// Names that stay inside the folder; others are refused on every reading, so only a change of
// the description can mend them.
bool InsideName(const String& Name) {
    const fs::path p(Name);
    if (Name.empty() || p.is_absolute()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}
} // namespace

TCardSession::TCardSession(String Dir, TMode Mode) : FDir(std::move(Dir)), FMode(Mode) {}

TCardSession::~TCardSession() {
    // The designer lies over the form and goes first.
    FDesigner.reset();
}

TOwned<TMainForm> TCardSession::Build(TCardDescription Card, TSnapshot& Used) {
    Used[kDescription] = Card.Text;
    const TResourceReader inner = Card.Resources;
    Card.Resources = [inner, &Used](const String& Name, String& Bytes, String& Error) {
        const bool ok = inner(Name, Bytes, Error);
        if (InsideName(Name)) Used[Name] = ok ? std::optional<String>(Bytes) : std::nullopt;
        return ok;
    };
    // Unowned until it replaces the old card: the two must not meet under one owner, where
    // both would be named MainForm.
    TCardReport report;
    TOwned<TMainForm> form(new TMainForm(nullptr, Card, &report));
    AddCardWarnings(*form, report);
    PrintWarnings(Card, report);
    return form;
}

TCardSession::TSnapshot TCardSession::ReadAgain(const TSnapshot& Files) const {
    TSnapshot now;
    const TResourceReader pictures = CardFolderResources(FDir);
    for (const auto& [name, bytes] : Files) {
        (void)bytes;
        String data, error;
        if (name == kDescription) {
            TCardDescription card;
            now[name] =
                ReadCardFolder(FDir, card, error) ? std::optional<String>(card.Text) : std::nullopt;
        } else {
            now[name] = pictures(name, data, error) ? std::optional<String>(data) : std::nullopt;
        }
    }
    return now;
}

void TCardSession::Start(const TCardDescription& Card) {
    TSnapshot used;
    TOwned<TMainForm> form = Build(Card, used);
    Application->InsertComponent(form.get());
    FForm = form.release();
    FGood = used;
    Application->SetMainForm(FForm);
    MainForm = FForm;
    if (FMode == TMode::Design)
        FDesigner = std::make_unique<TDesignWindow>(
            *FForm, Card, TDesignWindow::TView{},
            [this](const String& Before, const String& After) { Saved(Before, After); });
    FWatcher.reset(new TFileWatcher(nullptr));
    FWatcher->OnChange = [this](TObject*) { Reload(); };
    Watch();
}

void TCardSession::Watch() {
    std::vector<String> files;
    auto add = [&](const TSnapshot& S) {
        for (const auto& [name, bytes] : S) {
            (void)bytes;
            files.push_back((fs::path(FDir) / (name == kDescription ? "MainForm.form" : name))
                                .lexically_normal()
                                .string());
        }
    };
    add(FGood);
    if (FFailed) add(*FFailed);
    if (FWatcher) FWatcher->Watch(files);
}

void TCardSession::Reload() {
    // A message box of the card (or of the designer) runs its own loop: replacing the card now
    // would free what is waiting for the answer.
    if (Application->MessageBoxOpen()) {
        if (!FRetry) {
            FRetry.reset(new TTimer(nullptr));
            FRetry->SetInterval(kRetryMs);
            FRetry->OnTimer = [this](TObject*) {
                FRetry->SetEnabled(false);
                Reload();
            };
        }
        FRetry->SetEnabled(true);
        return;
    }
    // A broken state already on show, and the card on screen still the folder's: nothing to do.
    if (FFailed && ReadAgain(*FFailed) == *FFailed) return;
    if (ReadAgain(FGood) == FGood) {
        FFailed.reset();
        HideProblems();
        Watch();
        return;
    }
    TCardDescription card;
    String error;
    if (!ReadCardFolder(FDir, card, error)) {
        FFailed = TSnapshot{{kDescription, std::nullopt}};
        ShowProblems(error);
        Watch();
        return;
    }
    TSnapshot used;
    TOwned<TMainForm> fresh;
    // The old card's own idle start, should it still be waiting, must not run on the new one.
    const TIdleEvent waiting = Application->OnIdle;
    Application->OnIdle = nullptr;
    try {
        fresh = Build(card, used);
    } catch (const EFormDataError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = card.SourceName + ": " + e.what();
    }
    if (!fresh) {
        Application->OnIdle = waiting;
        FFailed = used;
        ShowProblems(error);
        Watch();
        return;
    }
    FGood = used;
    FFailed.reset();
    Replace(std::move(fresh), card);
    Watch();
}

void TCardSession::Replace(TOwned<TMainForm> Fresh, const TCardDescription& Card) {
    TMainForm* form = Fresh.get();
    TMainForm* old = FForm;
    // What the user had open: the popups (by their circles) and the help window.
    std::vector<String> popups;
    bool help = false;
    if (old) {
        for (int i = 0; i < old->ComponentCount(); ++i) {
            auto* h = As<TBoardHighlight>(old->Components(i));
            if (h && h->Popup() && h->Popup()->Visible()) popups.push_back(h->Name());
        }
        help = old->SetSup && old->SetSup->HelpForm() && old->SetSup->HelpForm()->Visible();
    }
    const bool run = FMode == TMode::Run;
    form->SetSup->ShowHelpAtStart = run && help;

    std::optional<TDesignModel> model;
    TDesignWindow::TView view;
    if (FDesigner) {
        model = FDesigner->Model();
        view = FDesigner->View();
        FDesigner.reset();
    }
    // The new window takes the old one's place.
    if (old && form->Align() != alClient) {
        form->SetPosition(poDesigned);
        form->SetBounds(old->Left(), old->Top(), old->Width(), old->Height());
    }
    FProblemsView = nullptr;
    FProblems.clear();
    FForm = form;
    Application->SetMainForm(form);
    MainForm = form;

    // Once the new card has built its header and windows, its popups open again.
    const TIdleEvent start = Application->OnIdle;
    Application->OnIdle = [start, popups, run](TObject* Sender, bool& Done) {
        Application->OnIdle = nullptr;
        if (start) start(Sender, Done);
        if (!run || !MainForm) return;
        for (const String& name : popups) {
            auto* h = As<TBoardHighlight>(MainForm->FindComponent(name));
            if (!h || !h->CreatePopup()) continue;
            h->Perform(CM_MOUSEENTER, 0, 0);
            h->Click();
        }
    };
    if (FMode == TMode::Design) {
        FDesigner = std::make_unique<TDesignWindow>(
            *form, Card, view,
            [this](const String& Before, const String& After) { Saved(Before, After); });
        if (model) {
            FDesigner->Model().TakeOver(*model);
            FDesigner->PlaceControls();
        }
    }
    form->Show();
    if (old) old->Free();
    Application->InsertComponent(Fresh.release());
}

void TCardSession::ShowProblems(const String& Text) {
    FProblems = Text;
    std::fprintf(stderr, "%s\n", Text.c_str());
    if (!FForm) return;
    if (!FProblemsView) {
        FProblemsView = new TMemo(FForm);
        FProblemsView->SetParent(FForm);
        FProblemsView->SetAlign(alBottom);
        FProblemsView->SetHeight(kProblemsHeight);
        FProblemsView->SetReadOnly(true);
        FProblemsView->SetScrollBars(ssVertical);
        FProblemsView->SetWordWrap(false);
        FProblemsView->SetColor(kProblemsColor);
    }
    FProblemsView->SetText("The description has problems, so the card on screen is the last one "
                           "read without any. Save the description again once they are "
                           "mended:\n" +
                           Text);
}

void TCardSession::HideProblems() {
    FProblems.clear();
    if (!FProblemsView) return;
    FProblemsView->Free();
    FProblemsView = nullptr;
}

void TCardSession::Saved(const String& Before, const String& After) {
    // The designer changed only bounds, within the ranges the reader takes: from the text on
    // screen that gives the card on screen, which the watcher need not read again. From any
    // other text the watcher reads the result as it reads an outside edit.
    const auto it = FGood.find(kDescription);
    if (it != FGood.end() && it->second == Before) it->second = After;
}
