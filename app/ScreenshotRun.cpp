#include "app/ScreenshotRun.h"

#include "SetupCtrls/BoardImage.h"
#include "app/RunLimits.h"
#include "platform/ExitStatus.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
constexpr unsigned kTimerId = 1;
constexpr unsigned kTimerPeriodMs = 10;
constexpr std::chrono::milliseconds kActivationWait{1000};

long long Seconds(std::chrono::milliseconds Ms) {
    return std::chrono::duration_cast<std::chrono::seconds>(Ms).count();
}
} // namespace

TScreenshotRun::TScreenshotRun(String Dir, std::chrono::milliseconds Limit, bool WithPopup)
    : FDir(std::move(Dir)), FWithPopup(WithPopup), FLimit(Limit),
      FDeadline(std::chrono::steady_clock::now() + Limit) {
    FWatchdog = std::thread([this, Limit] {
        std::unique_lock lock(FWatchLock);
        if (FWatchWake.wait_until(lock, FDeadline + kScreenshotWriteGrace,
                                  [this] { return FWatchStop; }))
            return;
        std::fprintf(stderr, "Settings: --screenshot did not finish within %lld seconds\n",
                     Seconds(Limit) + kScreenshotWriteGrace.count());
        std::_Exit(kExitFailure);
    });
    Application->OnException = [this](TObject*, const Exception& E) { ReportError(E); };
    FWnd = AllocateHWnd([this](TMessage& M) {
        if (M.Msg == WM_TIMER) Tick();
    });
    SetTimer(FWnd, kTimerId, kTimerPeriodMs);
}

TScreenshotRun::~TScreenshotRun() {
    KillTimer(FWnd, kTimerId);
    DeallocateHWnd(FWnd);
    if (Application) Application->OnException = nullptr;
    {
        const std::lock_guard lock(FWatchLock);
        FWatchStop = true;
    }
    FWatchWake.notify_one();
    FWatchdog.join();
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
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Name() == "HelpForm" && Screen->Forms(i)->Visible())
            help = Screen->Forms(i);
    const bool helpShown = help != nullptr;
    const auto now = std::chrono::steady_clock::now();
    const bool late = now >= FDeadline;
    // Writing a window renders it afresh, so the help window need not have painted yet.
    if (!helpShown && !late && !FFailed) return;
    // The help window takes the focus as it opens, a little later than it shows; the pictures
    // wait for that, so that every run shows the same window active. A desktop may keep the
    // focus elsewhere, so not for long.
    if (helpShown && !help->Active() && !late && !FFailed) {
        if (!FHelpShownAt) FHelpShownAt = now;
        if (now - *FHelpShownAt < kActivationWait) return;
    }
    if (helpShown && FWithPopup && !FPopupOpened && !late && !FFailed) {
        // As Start does, but the help window stays: the picture shows both.
        FPopupOpened = true;
        if (TForm* main = Application->MainForm())
            for (int i = 0; i < main->ControlCount(); ++i)
                if (main->Controls(i)->ClassNameIs("TBoardImage")) {
                    main->Controls(i)->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
                    break;
                }
        return;
    }
    if (late && !helpShown && !FFailed) {
        std::fprintf(stderr, "Settings: the help window did not open within %lld seconds\n",
                     Seconds(FLimit));
        FResult = kExitFailure;
    }
    WriteWindowsAndEnd();
}

void TScreenshotRun::WriteWindowsAndEnd() {
    FDone = true;
    KillTimer(FWnd, kTimerId);
    std::vector<TFormPicture> pictures;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* f = Screen->Forms(i);
        if (!f->Visible()) continue;
        const String name = f->Name().empty() ? "Form" + IntToStr(i) : f->Name();
        pictures.push_back({f, FDir + "/" + name + ".png"});
    }
    for (const String& file : SaveScreenPictures(pictures, FDir + "/Screen.png")) {
        std::fprintf(stderr, "Settings: could not write %s\n", file.c_str());
        FResult = kExitFailure;
    }
    Application->Terminate();
}
