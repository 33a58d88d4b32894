// Program entry: the application object, the main window from its form data, the loop.
#include "app/MainForm.h"
#include "app/RunLimits.h"
#include "app/ScreenshotRun.h"
#include "platform/ExitStatus.h"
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
const std::string kUsage =
    "Usage: Settings [--card DIR | --check DIR]\n"
    "                [--screenshot DIR [--screen WxH] [--scale F] [--with-popup]]\n"
    "                [--help] [--version]\n"
    "Helps you set the option jumpers of the Tarn-8812 digital I/O card.\n"
    "\n"
    "  --card DIR        show the card described in DIR/MainForm.form instead of the\n"
    "                    built-in one\n"
    "  --check DIR       read the card description in DIR without opening a window,\n"
    "                    report every problem as FILE:LINE: message, exit 0 when sound\n"
    "  --screenshot DIR  start without a display, wait until the help window has opened,\n"
    "                    write every visible window to DIR/<name>.png and the whole\n"
    "                    screen to DIR/Screen.png, and exit; an error, or " +
    std::to_string(kScreenshotLimit.count()) +
    " seconds\n"
    "                    without the help window, ends it with status " +
    std::to_string(kExitFailure) +
    "\n"
    "  --screen WxH      the size of that screen in pixels (default 1920x1080)\n"
    "  --scale F         scale the windows by F, as on a high-density screen (default 1)\n"
    "  --with-popup      also open the first circle's popup, as the help window's Start does\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Exit status: " +
    std::to_string(kExitSuccess) + " when done, " + std::to_string(kExitFailure) +
    " when it could not be done, " + std::to_string(kExitUsage) + " for a wrong command line.\n";

// "1920x1080" into its two numbers, each within what a screen can be.
bool ParseScreenSize(const char* Text, int& Width, int& Height) {
    char rest = 0;
    return std::sscanf(Text, "%dx%d%c", &Width, &Height, &rest) == 2 && Width >= 320 &&
           Height >= 240 && Width <= 16384 && Height <= 16384;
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
} // namespace

int main(int argc, char** argv) {
    String screenshotDir;
    int screenWidth = 1920, screenHeight = 1080;
    double scale = 1.0;
    bool withPopup = false, screenOptions = false;
    String cardDir;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage.c_str(), stdout);
            return kExitSuccess;
        }
        if (a == "--version") {
            std::printf("Settings %s\n%s\n", ProgramVersion(), ProgramLicence());
            return kExitSuccess;
        }
        if (a == "--card" || a == "--check") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Settings: %s needs a folder\n%s", a.c_str(), kUsage.c_str());
                return kExitUsage;
            }
            if (!cardDir.empty()) {
                std::fprintf(stderr, "Settings: give one --card or --check folder\n%s",
                             kUsage.c_str());
                return kExitUsage;
            }
            checkOnly = a == "--check";
            cardDir = argv[++i];
            continue;
        }
        if (a == "--screenshot") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Settings: --screenshot needs a folder\n%s", kUsage.c_str());
                return kExitUsage;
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
                             kUsage.c_str());
                return kExitUsage;
            }
            screenOptions = true;
            continue;
        }
        if (a == "--with-popup") {
            withPopup = screenOptions = true;
            continue;
        }
        std::fprintf(stderr, "Settings: unknown argument '%s'\n%s", argv[i], kUsage.c_str());
        return kExitUsage;
    }

    if (screenOptions && screenshotDir.empty()) {
        std::fprintf(stderr,
                     "Settings: --screen, --scale and --with-popup go with --screenshot\n%s",
                     kUsage.c_str());
        return kExitUsage;
    }
    std::optional<TCardDescription> card;
    if (!cardDir.empty()) {
        card.emplace();
        String error;
        if (!ReadCardFolder(cardDir, *card, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kExitFailure;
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
            return kExitFailure;
        }
        if (!UseOffscreenScreen(screenWidth, screenHeight, scale)) {
            std::fprintf(stderr, "Settings: cannot set up the offscreen screen\n");
            return kExitFailure;
        }
    } else if (!DisplayNamed()) {
        std::fprintf(
            stderr,
            "Settings needs a graphical desktop, and none is available (DISPLAY is not set).\n"
            "To render its windows to pictures without one, run: Settings --screenshot DIR\n");
        return kExitFailure;
    }

    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    SetDesktopIdentity("tarn8812-settings", "tarn8812-settings.png");
    int result = kExitSuccess;
    if (checkOnly) {
        try {
            Application->Initialize();
            TOwned<TMainForm> form(new TMainForm(nullptr, *card));
            std::printf("%s: no problems found\n", card->SourceName.c_str());
        } catch (const EFormDataError& e) {
            ReportDescriptionErrors(e);
            result = kExitFailure;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", card->SourceName.c_str(), e.what());
            result = kExitFailure;
        }
        ShutdownPlatform();
        return result;
    }
    {
        std::optional<TScreenshotRun> shot;
        if (!screenshotDir.empty()) shot.emplace(screenshotDir, kScreenshotLimit, withPopup);
        try {
            Application->Initialize();
            MainForm = CreateMainForm(card);
            Application->Run();
        } catch (const EFormDataError& e) {
            ReportDescriptionErrors(e);
            result = kExitFailure;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Settings: %s\n", e.what());
            // Started from a desktop menu, nobody reads stderr.
            if (!shot)
                Application->MessageBox(String("Settings could not start.\n\n") + e.what(),
                                        "Settings", MB_OK | MB_ICONERROR);
            result = kExitFailure;
        }
        if (result == kExitSuccess && shot) result = shot->Result();
    }
    ShutdownPlatform();
    return result;
}
