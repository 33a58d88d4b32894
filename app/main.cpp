// Program entry: the options, then one of the program's ways to run: check a card, or start
// the main window on a desktop or on an offscreen screen for pictures.
#include "app/CardCheck.h"
#include "app/CardSession.h"
#include "app/EmbeddedResources.h"
#include "app/MainForm.h"
#include "app/NewCard.h"
#include "app/Options.h"
#include "app/ScreenshotRun.h"
#include "app/Watchdog.h"
#include "platform/objects/ExitStatus.h"
#include "platform/seam/Platform.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {
// Started from a desktop menu, nobody reads stderr: a message box says why the program ends,
// with at most the first lines of a long list.
void ShowStartError(const String& Why, const String& CardDir) {
    constexpr int kShownLines = 12;
    String shown;
    int lines = 0, more = 0;
    for (std::size_t start = 0; start <= Why.size();) {
        std::size_t end = Why.find('\n', start);
        if (end == String::npos) end = Why.size();
        if (lines < kShownLines) {
            if (lines++) shown += '\n';
            shown.append(Why, start, end - start);
        } else {
            ++more;
        }
        start = end + 1;
    }
    if (more) {
        shown.append("\n... and ").append(std::to_string(more)).append(" more");
        shown.append(CardDir.empty() ? String(".")
                                     : "; Settings --check " + CardDir + " lists them all.");
    }
    Application->MessageBox(String("Settings could not start.\n\n") + shown, "Settings",
                            MB_OK | MB_ICONERROR);
}

// Chooses the window system for the run: none for --check, an offscreen screen for
// --screenshot, else the desktop. False, with the reason on stderr, when it cannot be had.
bool ChooseDisplay(const TOptions& O) {
    if (O.Check) {
        // Reading the description builds its objects, which needs the toolkit but no display.
        UseNoDisplay();
        return true;
    }
    if (!O.ScreenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(O.ScreenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "Settings: cannot create %s: %s\n", O.ScreenshotDir.c_str(),
                         ec.message().c_str());
            return false;
        }
        if (!UseOffscreenScreen(O.ScreenWidth, O.ScreenHeight, O.Scale)) {
            std::fprintf(stderr, "Settings: cannot set up the offscreen screen\n");
            return false;
        }
        return true;
    }
    if (DisplayNamed()) return true;
    std::fprintf(stderr,
                 "Settings needs a graphical desktop, and none is available (DISPLAY is not set).\n"
                 "To render its windows to pictures without one, run: Settings --screenshot DIR\n");
    return false;
}

// `--new-card`: reads the photograph (which needs the toolkit, but no display) and writes the
// folder.
int MakeNewCardRun(int& argc, char** argv, const TOptions& O) {
    String name = O.CardName;
    if (name.empty())
        name = std::filesystem::absolute(O.NewCardDir).lexically_normal().filename().string();
    if (name.empty()) name = "New card";
    UseNoDisplay();
    InitPlatform(argc, argv);
    String report, error;
    const bool made = MakeNewCard(O.NewCardDir, O.Photo, name, report, error);
    ShutdownPlatform();
    if (!made) {
        std::fprintf(stderr, "Settings: %s\n", error.c_str());
        return kExitFailure;
    }
    std::fputs(report.c_str(), stdout);
    return kExitSuccess;
}

// The main window, from the built-in card or the card's description, and the message loop
// until it closes; on a desktop or, with --screenshot, until its pictures are written. On a
// desktop a card from a folder follows its files.
int RunProgram(const TOptions& O, const std::optional<TCardDescription>& Card,
               std::optional<TWatchdog>& Watchdog) {
    std::optional<TScreenshotRun> shot;
    if (!O.ScreenshotDir.empty()) shot.emplace(O.ScreenshotDir, O.TimeLimit, O.Shot);
    std::optional<TCardSession> session;
    if (Card && !shot)
        session.emplace(O.CardDir,
                        O.Design ? TCardSession::TMode::Design : TCardSession::TMode::Run);
    std::optional<TStartWatch> started;
    if (Watchdog) started.emplace(*Watchdog);
    int result = kExitSuccess;
    try {
        Application->Initialize();
        if (session) {
            session->Start(*Card);
        } else {
            TCardReport report;
            MainForm = Card ? Application->CreateForm<TMainForm>(*Card, &report)
                            : Application->CreateForm<TMainForm>();
            if (Card) {
                AddCardWarnings(*MainForm, report);
                PrintWarnings(*Card, report);
            }
        }
        const String popupProblem = shot ? shot->PopupCircleProblem(*MainForm) : String();
        if (!popupProblem.empty()) {
            std::fprintf(stderr, "Settings: %s\n", popupProblem.c_str());
            return kExitUsage;
        }
        Application->Run();
    } catch (const std::exception& e) {
        // A description's problems are FILE:LINE lines, one each, as they stand.
        std::fprintf(stderr, As<EFormDataError>(&e) ? "%s\n" : "Settings: %s\n", e.what());
        // The start is over; the message waits for the user, however long that takes.
        if (Watchdog) Watchdog->Stop();
        if (!shot) ShowStartError(e.what(), O.CardDir);
        result = kExitFailure;
    }
    if (result == kExitSuccess && shot) result = shot->Finish();
    return result;
}
} // namespace

int main(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);
    if (!options.NewCardDir.empty()) return MakeNewCardRun(argc, argv, options);

    // A card from a folder is outside input: reading it and starting with it are bounded in
    // time, --check's whole run as well as a start until its main window is up. (--screenshot
    // bounds its own run.)
    const String dir = options.CardDir;
    const String allow = " (--time-limit SECONDS allows longer)";
    const String seconds = std::to_string(options.TimeLimit.count()) + " seconds";
    std::optional<TWatchdog> watchdog;
    if (options.Check)
        watchdog.emplace(options.TimeLimit,
                         "checking " + dir + " did not finish within " + seconds + allow);
    else if (!dir.empty() && options.ScreenshotDir.empty())
        watchdog.emplace(options.TimeLimit,
                         "the card in " + dir + " did not start within " + seconds + allow);

    std::optional<TCardDescription> card;
    String cardError;
    if (!dir.empty()) {
        card.emplace();
        if (!ReadCardFolder(dir, *card, cardError)) {
            std::fprintf(stderr, "%s\n", cardError.c_str());
            // On a desktop a message box says so too, once the window system is up.
            if (options.Check || !options.ScreenshotDir.empty() || !DisplayNamed())
                return kExitFailure;
        }
    }
    if (!ChooseDisplay(options)) return kExitFailure;

    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    SetDesktopIdentity("tarn8812-settings", "tarn8812-settings.png");
    int result = kExitFailure;
    if (!cardError.empty()) {
        if (watchdog) watchdog->Stop();
        Application->Initialize();
        ShowStartError(cardError, dir);
    } else if (options.Check) {
        Application->Initialize();
        result = CheckCard(*card, options.Strict);
    } else {
        result = RunProgram(options, card, watchdog);
    }
    ShutdownPlatform();
    return result;
}
