// Program entry: the application object, the main window from its form data, the loop.
#include "app/CardCheck.h"
#include "app/CardSession.h"
#include "app/MainForm.h"
#include "app/NewCard.h"
#include "app/ScreenshotRun.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

void RegisterEmbeddedResources();

namespace {
const char* kUsage =
    "Usage: Settings [--card DIR | --check DIR [--strict] | --design DIR]\n"
    "                [--new-card DIR --photo FILE.jpg [--name NAME]]\n"
    "                [--screenshot DIR [--screen WxH] [--scale F] [--with-popup [NAME]]\n"
    "                                  [--no-help]]\n"
    "                [--help] [--version]\n"
    "Helps you set the option jumpers of the Tarn-8812 digital I/O card.\n"
    "\n"
    "  --card DIR        show the card described in DIR/MainForm.form instead of the\n"
    "                    built-in one\n"
    "  --check DIR       read the card description in DIR without opening a window,\n"
    "                    report every problem as FILE:LINE: message, exit 0 when sound\n"
    "                    (warnings, FILE:LINE: warning: message, included)\n"
    "  --strict          with --check: a warning, too, makes the exit status 1\n"
    "  --design DIR      show that card with a designer over it: drag circles, panels and\n"
    "                    their controls into place, Ctrl+S writes their bounds back\n"
    "                    (--card and --design read the card again when its files change)\n"
    "  --new-card DIR    make a card folder to start from around a photograph:\n"
    "  --photo FILE.jpg  the photograph (JPEG); --name NAME the card's name (default: DIR)\n"
    "  --screenshot DIR  start without a display, wait until the help window has opened,\n"
    "                    write every visible window to DIR/<name>.png (a circle's popup\n"
    "                    to DIR/Popup-<circle>.png) and the whole screen to\n"
    "                    DIR/Screen.png, and exit; an error, or 15 seconds without the\n"
    "                    help window, ends it with status 1\n"
    "  --screen WxH      the size of that screen in pixels (default 1920x1080)\n"
    "  --scale F         scale the windows by F, as on a high-density screen (default 1)\n"
    "  --with-popup [NAME]  also open the popup of the circle NAME (without NAME, the\n"
    "                    board's first circle), as the help window's Start does\n"
    "  --no-help         close the help window again before the pictures are taken\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n";

// "1920x1080" into its two numbers, each within what a screen can be.
bool ParseScreenSize(const char* Text, int& Width, int& Height) {
    char rest = 0;
    return std::sscanf(Text, "%dx%d%c", &Width, &Height, &rest) == 2 && Width >= 320 &&
           Height >= 240 && Width <= 16384 && Height <= 16384;
}
// The whole --screenshot run, start-up included.
constexpr std::chrono::seconds kScreenshotLimit{15};

// `--new-card`: reads the photograph (which needs the toolkit, but no display) and writes the
// folder.
int MakeNewCardRun(int& argc, char** argv, const String& Dir, const String& Photo, String Name) {
    if (Name.empty()) Name = std::filesystem::absolute(Dir).lexically_normal().filename().string();
    if (Name.empty()) Name = "New card";
    UseNoDisplay();
    InitPlatform(argc, argv);
    String report, error;
    const bool made = MakeNewCard(Dir, Photo, Name, report, error);
    ShutdownPlatform();
    if (!made) {
        std::fprintf(stderr, "Settings: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    return 0;
}

// Every problem of a description, one FILE:LINE line each.
void ReportDescriptionErrors(const EFormDataError& E) {
    std::fprintf(stderr, "%s\n", E.what());
}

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
} // namespace

int main(int argc, char** argv) {
    String screenshotDir;
    int screenWidth = 1920, screenHeight = 1080;
    double scale = 1.0;
    TScreenshotOptions shotOptions;
    bool screenOptions = false;
    String cardDir;
    bool checkOnly = false, strict = false;
    bool design = false;
    String newCardDir, photo, cardName;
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
        if (a == "--card" || a == "--check" || a == "--design") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Settings: %s needs a folder\n%s", a.c_str(), kUsage);
                return 2;
            }
            if (!cardDir.empty()) {
                std::fprintf(stderr, "Settings: give one --card, --check or --design folder\n%s",
                             kUsage);
                return 2;
            }
            checkOnly = a == "--check";
            design = a == "--design";
            cardDir = argv[++i];
            continue;
        }
        if (a == "--new-card" || a == "--photo" || a == "--name") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "Settings: %s needs %s\n%s", a.c_str(),
                             a == "--new-card" ? "a folder"
                             : a == "--photo"  ? "a JPEG file"
                                               : "the card's name",
                             kUsage);
                return 2;
            }
            (a == "--new-card" ? newCardDir : a == "--photo" ? photo : cardName) = argv[++i];
            continue;
        }
        if (a == "--screenshot") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Settings: --screenshot needs a folder\n%s", kUsage);
                return 2;
            }
            screenshotDir = argv[++i];
            continue;
        }
        if (a == "--screen" || a == "--scale") {
            const char* value = i + 1 < argc ? argv[++i] : nullptr;
            char* end = nullptr;
            const bool ok =
                value &&
                (a == "--screen" ? ParseScreenSize(value, screenWidth, screenHeight)
                                 : ((scale = std::strtod(value, &end)),
                                    end != value && *end == 0 && scale >= 0.5 && scale <= 4));
            if (!ok) {
                std::fprintf(stderr, "Settings: %s needs %s\n%s", a.c_str(),
                             a == "--screen" ? "a size such as 1920x1080"
                                             : "a factor from 0.5 to 4",
                             kUsage);
                return 2;
            }
            screenOptions = true;
            continue;
        }
        if (a == "--with-popup") {
            shotOptions.WithPopup = screenOptions = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                shotOptions.PopupCircle = argv[++i];
                if (!IsValidIdent(shotOptions.PopupCircle)) {
                    std::fprintf(stderr,
                                 "Settings: --with-popup needs a circle's name, not '%s'\n%s",
                                 argv[i], kUsage);
                    return 2;
                }
            }
            continue;
        }
        if (a == "--no-help") {
            shotOptions.NoHelp = screenOptions = true;
            continue;
        }
        if (a == "--strict") {
            strict = true;
            continue;
        }
        std::fprintf(stderr, "Settings: unknown argument '%s'\n%s", argv[i], kUsage);
        return 2;
    }

    if (screenOptions && screenshotDir.empty()) {
        std::fprintf(
            stderr,
            "Settings: --screen, --scale, --with-popup and --no-help go with --screenshot\n%s",
            kUsage);
        return 2;
    }
    if (strict && !checkOnly) {
        std::fprintf(stderr, "Settings: --strict goes with --check\n%s", kUsage);
        return 2;
    }
    if (!newCardDir.empty() || !photo.empty() || !cardName.empty()) {
        const char* problem = newCardDir.empty() ? "--photo and --name go with --new-card DIR"
                              : photo.empty()    ? "--new-card needs --photo FILE.jpg"
                              : !cardDir.empty() || !screenshotDir.empty()
                                  ? "--new-card goes without --card, --check, --design and "
                                    "--screenshot"
                                  : nullptr;
        if (problem) {
            std::fprintf(stderr, "Settings: %s\n%s", problem, kUsage);
            return 2;
        }
        return MakeNewCardRun(argc, argv, newCardDir, photo, cardName);
    }
    if (design && !screenshotDir.empty()) {
        std::fprintf(stderr, "Settings: --design needs a desktop; it goes without --screenshot\n%s",
                     kUsage);
        return 2;
    }
    std::optional<TCardDescription> card;
    String cardError;
    if (!cardDir.empty()) {
        card.emplace();
        if (!ReadCardFolder(cardDir, *card, cardError)) {
            std::fprintf(stderr, "%s\n", cardError.c_str());
            // On a desktop a message box says so too, once the window system is up.
            if (checkOnly || !screenshotDir.empty() || !DisplayNamed()) return 1;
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
    int result = 0;
    if (!cardError.empty()) {
        Application->Initialize();
        ShowStartError(cardError, cardDir);
        ShutdownPlatform();
        return 1;
    }
    if (checkOnly) {
        Application->Initialize();
        result = CheckCard(*card, strict);
        ShutdownPlatform();
        return result;
    }
    {
        std::optional<TScreenshotRun> shot;
        if (!screenshotDir.empty()) shot.emplace(screenshotDir, kScreenshotLimit, shotOptions);
        // On a desktop a card from a folder follows its files.
        std::optional<TCardSession> session;
        if (card && !shot)
            session.emplace(cardDir,
                            design ? TCardSession::TMode::Design : TCardSession::TMode::Run);
        try {
            Application->Initialize();
            if (session) {
                session->Start(*card);
            } else {
                TCardReport report;
                MainForm = card ? Application->CreateForm<TMainForm>(*card, &report)
                                : Application->CreateForm<TMainForm>();
                if (card) {
                    AddCardWarnings(*MainForm, report);
                    PrintWarnings(*card, report);
                }
            }
            const String popupProblem = shot ? shot->PopupCircleProblem(*MainForm) : String();
            if (popupProblem.empty()) {
                Application->Run();
            } else {
                std::fprintf(stderr, "Settings: %s\n", popupProblem.c_str());
                result = 2;
            }
        } catch (const EFormDataError& e) {
            ReportDescriptionErrors(e);
            if (!shot) ShowStartError(e.what(), cardDir);
            result = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Settings: %s\n", e.what());
            if (!shot) ShowStartError(e.what(), cardDir);
            result = 1;
        }
        if (result == 0 && shot) result = shot->Result();
    }
    ShutdownPlatform();
    return result;
}
