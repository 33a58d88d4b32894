// Program entry: the application object, the main window from its form data, the loop.
#include "app/MainForm.h"
#include "app/ScreenshotRun.h"
#include "app/Watchdog.h"
#include "platform/Platform.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

void RegisterEmbeddedResources();

namespace {
const char* kUsage =
    "Usage: Settings [--card DIR] [--screenshot DIR [--screen WxH] [--scale F] [--with-popup]]\n"
    "                [--time-limit SECONDS]\n"
    "       Settings --check DIR [--time-limit SECONDS]\n"
    "       Settings --help | --version\n"
    "Helps you set the option jumpers of the Tarn-8812 digital I/O card.\n"
    "\n"
    "  --card DIR        show the card described in DIR/MainForm.form instead of the\n"
    "                    built-in one\n"
    "  --check DIR       read the card description in DIR and run its start without opening a\n"
    "                    window, report every problem as FILE:LINE: message, exit 0 when sound\n"
    "  --screenshot DIR  start without a display, wait until the help window has opened,\n"
    "                    write every visible window to DIR/<name>.png and the whole\n"
    "                    screen to DIR/Screen.png, and exit; an error, or the time limit\n"
    "                    passing without the help window, ends it with status 1\n"
    "  --screen WxH      the size of that screen in pixels (default 1920x1080, at most\n"
    "                    16777216 pixels, such as 4096x4096)\n"
    "  --scale F         scale the windows by F, as on a high-density screen (default 1)\n"
    "  --with-popup      also open the first circle's popup, as the help window's Start does\n"
    "  --time-limit S    how long --check, --card and --screenshot may take to read the card\n"
    "                    and start (default 15 seconds, at most 3600); longer for slow runs\n"
    "                    such as under valgrind\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n";

// The most pixels a picture of the screen may have, as for any bitmap: 64 MB, written within
// the time a run has left to write its windows.
constexpr long long kMaxScreenPixels = kMaxBitmapPixels;

// "1920x1080" into its two numbers, each within what a screen can be.
bool ParseScreenSize(const char* Text, int& Width, int& Height) {
    char rest = 0;
    return std::sscanf(Text, "%dx%d%c", &Width, &Height, &rest) == 2 && Width >= 320 &&
           Height >= 240 && Width <= 16384 && Height <= 16384 &&
           static_cast<long long>(Width) * Height <= kMaxScreenPixels;
}

// Whole seconds from 1 to kMaxTimeLimit.
bool ParseSeconds(const char* Text, std::chrono::seconds& Limit) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(Text, &end, 10);
    if (end == Text || *end != 0 || errno != 0 || v < 1 || v > kMaxTimeLimit.count()) return false;
    Limit = std::chrono::seconds(v);
    return true;
}

[[noreturn]] void UsageError(const std::string& What) {
    std::fprintf(stderr, "Settings: %s\n%s", What.c_str(), kUsage);
    std::exit(2);
}

// Builds the main window from the built-in card or from the card folder.
TMainForm* CreateMainForm(const std::optional<TCardDescription>& Card) {
    if (Card) return Application->CreateForm<TMainForm>(*Card);
    return Application->CreateForm<TMainForm>();
}

// Every problem of a description, one FILE:LINE line each.
void ReportDescriptionErrors(const EFormDataError& E) {
    std::fprintf(stderr, "%s\n", E.what());
}

// --check: the description is read and the start run as far as it goes without a window: the
// form's OnCreate, then the work of the first idle moment (the header, the help, support and
// card-list windows). Whatever would stop a start is reported; 0 when nothing did.
int CheckCard(const TCardDescription& Card) {
    int result = 0;
    try {
        Application->Initialize();
        TOwned<TMainForm> form(new TMainForm(nullptr, Card));
        Application->SetMainForm(form.get());
        MainForm = form.get();
        Application->OnException = [&](TObject*, const Exception& E) {
            std::fprintf(stderr, "%s: %s\n", Card.SourceName.c_str(), E.Message().c_str());
            result = 1;
        };
        Application->Idle();
        Application->OnException = nullptr;
        Application->OnIdle = nullptr;
        Application->SetMainForm(nullptr);
        MainForm = nullptr;
    } catch (const EFormDataError& e) {
        ReportDescriptionErrors(e);
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Card.SourceName.c_str(), e.what());
        result = 1;
    }
    if (result == 0) std::printf("%s: no problems found\n", Card.SourceName.c_str());
    return result;
}
} // namespace

int main(int argc, char** argv) {
    String screenshotDir;
    int screenWidth = 1920, screenHeight = 1080;
    double scale = 1.0;
    bool withPopup = false, screenOptions = false;
    String cardDir;
    bool checkOnly = false, timeLimitGiven = false;
    std::chrono::seconds timeLimit = kDefaultTimeLimit;
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("Settings %s\n%s\n", ProgramVersion(), ProgramLicence());
            return 0;
        }
        const bool known = a == "--card" || a == "--check" || a == "--screenshot" ||
                           a == "--screen" || a == "--scale" || a == "--with-popup" ||
                           a == "--time-limit";
        if (!known) UsageError("unknown argument " + QuotedText(argv[i]));
        if (!given.insert(a).second) UsageError(a + " is given twice");
        if (a == "--with-popup") {
            withPopup = screenOptions = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (a == "--card" || a == "--check" || a == "--screenshot") {
            if (!value || !*value) UsageError(a + " needs a folder");
            (a == "--screenshot" ? screenshotDir : cardDir) = value;
            checkOnly = checkOnly || a == "--check";
            continue;
        }
        if (a == "--time-limit") {
            if (!value || !ParseSeconds(value, timeLimit))
                UsageError("--time-limit needs a number of seconds from 1 to " +
                           std::to_string(kMaxTimeLimit.count()));
            timeLimitGiven = true;
            continue;
        }
        char* end = nullptr;
        const bool ok =
            value && (a == "--screen" ? ParseScreenSize(value, screenWidth, screenHeight)
                                      : ((scale = std::strtod(value, &end)),
                                         end != value && *end == 0 && scale >= 0.5 && scale <= 4));
        if (!ok)
            UsageError(a + " needs " +
                       (a == "--screen" ? "a size such as 1920x1080, from 320x240 up to " +
                                              std::to_string(kMaxScreenPixels) + " pixels"
                                        : std::string("a factor from 0.5 to 4")));
        screenOptions = true;
    }

    if (checkOnly && (given.count("--card") || given.count("--screenshot") || screenOptions))
        UsageError("--check reads a card and shows nothing: it goes with no other mode");
    if (screenOptions && screenshotDir.empty())
        UsageError("--screen, --scale and --with-popup go with --screenshot");
    if (timeLimitGiven && cardDir.empty() && screenshotDir.empty())
        UsageError("--time-limit goes with --check, --card or --screenshot");

    // A card from a folder is outside input: reading it and starting with it are bounded in
    // time, --check's whole run as well as a start until its main window is up. (--screenshot
    // bounds its own run.)
    const String seconds = std::to_string(timeLimit.count()) + " seconds";
    std::optional<TWatchdog> watchdog;
    if (checkOnly)
        watchdog.emplace(timeLimit, "checking " + cardDir + " did not finish within " + seconds +
                                        " (--time-limit SECONDS allows longer)");
    else if (!cardDir.empty() && screenshotDir.empty())
        watchdog.emplace(timeLimit, "the card in " + cardDir + " did not start within " + seconds +
                                        " (--time-limit SECONDS allows longer)");
    std::optional<TCardDescription> card;
    if (!cardDir.empty()) {
        card.emplace();
        String error;
        if (!ReadCardFolder(cardDir, *card, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (checkOnly) {
        // Reading the description builds its objects, which needs the toolkit but no display.
        UseNoDisplay();
    } else if (!screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "Settings: cannot create %s: %s\n", screenshotDir.c_str(),
                         ec.message().c_str());
            return 1;
        }
        if (!UseOffscreenScreen(screenWidth, screenHeight, scale)) {
            std::fprintf(stderr, "Settings: cannot set up the offscreen screen\n");
            return 1;
        }
    } else if (!DisplayNamed()) {
        std::fprintf(
            stderr,
            "Settings needs a graphical desktop, and none is available (DISPLAY is not set).\n"
            "To render its windows to pictures without one, run: Settings --screenshot DIR\n");
        return 1;
    }

    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    SetDesktopIdentity("tarn8812-settings", "tarn8812-settings.png");
    if (checkOnly) {
        const int result = CheckCard(*card);
        ShutdownPlatform();
        return result;
    }
    int result = 0;
    {
        std::optional<TScreenshotRun> shot;
        if (!screenshotDir.empty()) shot.emplace(screenshotDir, timeLimit, withPopup);
        std::optional<TStartWatch> started;
        if (watchdog) started.emplace(*watchdog);
        try {
            Application->Initialize();
            MainForm = CreateMainForm(card);
            Application->Run();
        } catch (const EFormDataError& e) {
            ReportDescriptionErrors(e);
            result = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Settings: %s\n", e.what());
            // The start is over; the message waits for the user, however long that takes.
            if (watchdog) watchdog->Stop();
            // Started from a desktop menu, nobody reads stderr.
            if (!shot)
                Application->MessageBox(String("Settings could not start.\n\n") + e.what(),
                                        "Settings", MB_OK | MB_ICONERROR);
            result = 1;
        }
        if (result == 0 && shot) result = shot->Finish();
    }
    ShutdownPlatform();
    return result;
}
