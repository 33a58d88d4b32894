/*
 * Runs the program without a user and turns its windows into picture files. A timer calls Tick
 * every 10 ms; it moves from waiting for the help window, through opening a popup when one is
 * asked for, to WriteWindowsAndEnd, which ends the message loop. An error or the deadline cuts the
 * waiting short but still leads to the writing. FResult gathers the exit status on the way, and
 * Finish hands it out after the loop.
 */
#include "app/ScreenshotRun.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
constexpr unsigned kTimerId = 1;
constexpr unsigned kTimerPeriodMs = 10;
constexpr std::chrono::milliseconds kActivationWait{1000};

// Drops the fraction: 1500 ms gives 1.
long long Seconds(std::chrono::milliseconds Ms) {
    return std::chrono::duration_cast<std::chrono::seconds>(Ms).count();
}
} // namespace

// The watchdog is declared last in the class, so it starts after the other members are set. It
// gets the limit plus the grace for writing: with 15 seconds it acts at 20, and the message says
// 20.
TScreenshotRun::TScreenshotRun(String Dir, std::chrono::milliseconds Limit,
                               TScreenshotOptions Options)
    : FDir(std::move(Dir)), FOptions(std::move(Options)), FLimit(Limit),
      FDeadline(std::chrono::steady_clock::now() + Limit),
      FWatchdog(Limit + kScreenshotWriteGrace,
                "--screenshot did not finish within " +
                    std::to_string(Seconds(Limit) + kScreenshotWriteGrace.count()) +
                    " seconds (--time-limit SECONDS allows longer)") {
    // This handler and the window's below capture this object, so it must not be moved, and the
    // destructor takes both away.
    Application->OnException = [this](TObject*, const Exception& E) { ReportError(E); };
    FWnd = AllocateHWnd([this](TMessage& M) {
        if (M.Msg == WM_TIMER) Tick();
    });
    SetTimer(FWnd, kTimerId, kTimerPeriodMs);
}

TScreenshotRun::~TScreenshotRun() {
    // The timer goes before the window it belongs to, and the handler is cleared only if the
    // application object still exists.
    KillTimer(FWnd, kTimerId);
    DeallocateHWnd(FWnd);
    if (Application) Application->OnException = nullptr;
}

int TScreenshotRun::Finish() {
    FWatchdog.Stop();
    // Without FDone the loop ended by some other way than WriteWindowsAndEnd, so neither case has
    // been reported yet. With it, Tick and the writing have already set FResult.
    if (!FHelpOpened && !FDone) {
        std::fprintf(stderr, "Settings: the program ended before its help window opened\n");
        FResult = kExitFailure;
    } else if (!FDone) {
        std::fprintf(stderr, "Settings: the program ended before its windows were written\n");
        FResult = kExitFailure;
    }
    return FResult;
}

void TScreenshotRun::ReportError(const Exception& E) {
    FResult = kExitFailure;
    // Painting may fail the same way at every paint; say it once.
    if (FReported.insert(E.Message()).second)
        std::fprintf(stderr, "Settings: %s\n", E.Message().c_str());
    // Ended from the timer, not from inside the failing paint or handler.
    FFailed = true;
}

void TScreenshotRun::Tick() {
    if (FDone) return;
    TForm* help = nullptr;
    // Looked up afresh at every tick, so no pointer to a window that has since been closed is
    // kept.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Name() == "HelpForm" && Screen->Forms(i)->Visible())
            help = Screen->Forms(i);
    FHelpOpened = FHelpOpened || help;
    const auto now = std::chrono::steady_clock::now();
    const bool late = now >= FDeadline;
    // Once the time is up or an error was reported, this wait and the popup are skipped and the
    // run goes on to write what is visible.
    if (!FHelpSeen && !late && !FFailed) {
        // Writing a window renders it afresh, so the help window need not have painted yet.
        if (!help) return;
        // The help window takes the focus as it opens, a little later than it shows; the
        // pictures wait for that, so that every run shows the same window active. A desktop may
        // keep the focus elsewhere, so not for long.
        if (!help->Active()) {
            // The second of waiting for the focus counts from the first tick that finds the window
            // shown but not active.
            if (!FHelpShownAt) FHelpShownAt = now;
            if (now - *FHelpShownAt < kActivationWait) return;
        }
        FHelpSeen = true;
        if (FOptions.NoHelp) help->Hide();
    }
    if (FHelpSeen && FOptions.WithPopup && !FPopupOpened && !late && !FFailed) {
        // As Start does; the help window stays unless asked to close.
        FPopupOpened = true;
        OpenPopup();
        return;
    }
    // After an error the reason is already on stderr. A help window that had shown but was still
    // waiting for the focus at the deadline counts as opened.
    if (!FHelpOpened && !FFailed) {
        std::fprintf(stderr, "Settings: the help window did not open within %lld seconds\n",
                     Seconds(FLimit));
        FResult = kExitFailure;
    }
    WriteWindowsAndEnd();
}

namespace {
TBoardHighlight* CircleNamed(const TForm& Main, const String& Name) {
    return AsExactly<TBoardHighlight>(Main.FindComponent(Name));
}
} // namespace

String TScreenshotRun::PopupCircleProblem(const TForm& Main) const {
    if (!FOptions.WithPopup || FOptions.PopupCircle.empty() ||
        CircleNamed(Main, FOptions.PopupCircle))
        return {};
    std::vector<String> circles;
    // Collects the names for the message: circles A and B end it with "the circles are A, B".
    for (int i = 0; i < Main.ComponentCount(); ++i)
        if (auto* h = As<TBoardHighlight>(Main.Components(i))) circles.push_back(h->Name());
    String list;
    for (const String& n : circles)
        list += (list.empty() ? "" : ", ") + n;
    return "--with-popup: there is no circle named " + FOptions.PopupCircle +
           (circles.empty() ? String("; the card has no circles") : "; the circles are " + list);
}

void TScreenshotRun::OpenPopup() {
    TForm* main = Application->MainForm();
    if (!main) return;
    if (FOptions.PopupCircle.empty()) {
        for (int i = 0; i < main->ControlCount(); ++i)
            if (IsExactly<TBoardImage>(main->Controls(i))) {
                main->Controls(i)->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
                return;
            }
        return;
    }
    // What the board does for its First circle, for this one.
    if (TBoardHighlight* circle = CircleNamed(*main, FOptions.PopupCircle)) {
        // The enter is paired with a leave, so the circle is not left as if the mouse were still
        // over it.
        circle->Perform(CM_MOUSEENTER, 0, 0);
        circle->Click();
        circle->Perform(CM_MOUSELEAVE, 0, 0);
    }
}

String TScreenshotRun::PictureName(const TForm& Window, int Index) {
    // The popup of IENHighlight gives "Popup-IENHighlight.png"; a window without a name at index 2
    // gives "Form2.png".
    if (const auto* popup = As<TPopupForm>(&Window); popup && popup->Highlight())
        return "Popup-" + popup->Highlight()->Name() + ".png";
    return (Window.Name().empty() ? "Form" + IntToStr(Index) : Window.Name()) + ".png";
}

void TScreenshotRun::WriteWindowsAndEnd() {
    // Set first, so a tick that still arrives returns at once and nothing is written twice.
    FDone = true;
    KillTimer(FWnd, kTimerId);
    std::vector<TFormPicture> pictures;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* f = Screen->Forms(i);
        if (!f->Visible()) continue;
        pictures.push_back({f, FDir + "/" + PictureName(*f, i)});
    }
    // The list returned holds the files that could not be written; each one is named, and a single
    // one is enough to make the run fail.
    for (const String& file : SaveScreenPictures(pictures, FDir + "/Screen.png")) {
        std::fprintf(stderr, "Settings: could not write %s\n", file.c_str());
        FResult = kExitFailure;
    }
    Application->Terminate();
}
