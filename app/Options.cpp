/*
 * Turns the command line into a TOptions, or ends the program with a message. ParseOptions works
 * in two passes: the loop takes the arguments one by one, checks each value by itself and notes
 * each option's name, and the tests after it judge which options may stand together. The order of
 * the options therefore does not matter for these combinations. A mistake goes through UsageError,
 * which does not return, so a caller that gets a TOptions back has a consistent one.
 */
#include "app/Options.h"

#include "app/AboutForm.h"
#include "platform/objects/ExitStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {
// The exit statuses and time limits are joined in from their constants and follow them. The
// default screen size and the pixel limit are typed by hand, so they have to be changed here
// together with TOptions and kMaxScreenPixels.
const std::string kUsage =
    "Usage: Settings [--card DIR] [--screenshot DIR [--screen WxH] [--scale F]\n"
    "                [--with-popup [NAME]] [--no-help]] [--time-limit SECONDS]\n"
    "       Settings --check DIR [--strict] [--time-limit SECONDS]\n"
    "       Settings --design DIR [--time-limit SECONDS]\n"
    "       Settings --new-card DIR --photo FILE.jpg [--name NAME]\n"
    "       Settings --help | --version\n"
    "Helps you set the option jumpers of the Tarn-8812 digital I/O card.\n"
    "\n"
    "  --card DIR        show the card described in DIR/MainForm.form instead of the\n"
    "                    built-in one\n"
    "  --check DIR       read the card description in DIR and run its start without\n"
    "                    opening a window, report every problem as FILE:LINE: message,\n"
    "                    exit " +
    std::to_string(kExitSuccess) +
    " when sound (warnings, FILE:LINE: warning: message,\n"
    "                    included)\n"
    "  --strict          with --check: a warning, too, makes the exit status " +
    std::to_string(kExitFailure) +
    "\n"
    "  --screenshot DIR  start without a display, wait until the help window has opened,\n"
    "                    write every visible window to DIR/<name>.png (a circle's popup\n"
    "                    to DIR/Popup-<circle>.png) and the whole screen to\n"
    "                    DIR/Screen.png, and exit; an error, or the time limit passing\n"
    "                    without the help window, ends it with status " +
    std::to_string(kExitFailure) +
    "\n"
    "  --screen WxH      the size of that screen in pixels (default 1920x1080, at most\n"
    "                    16777216 pixels, such as 4096x4096)\n"
    "  --scale F         scale the windows by F, as on a high-density screen (default 1)\n"
    "  --with-popup [NAME]  also open the popup of the circle NAME (without NAME, the\n"
    "                    board's first circle), as the help window's Start does\n"
    "  --no-help         close the help window again before the pictures are taken\n"
    "  --time-limit S    how long --check, --card, --design and --screenshot may take to read\n"
    "                    the card and start (default " +
    std::to_string(kDefaultTimeLimit.count()) + " seconds, at most " +
    std::to_string(kMaxTimeLimit.count()) +
    "); longer for\n"
    "                    slow runs such as under valgrind\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Exit status: " +
    std::to_string(kExitSuccess) + " when done, " + std::to_string(kExitFailure) +
    " when it could not be done, " + std::to_string(kExitUsage) + " for a wrong command line.\n";

// The most pixels a picture of the screen may have, as for any bitmap: 64 MB, written within
// the time a run has left to write its windows.
constexpr long long kMaxScreenPixels = kMaxBitmapPixels;

// Being noreturn, it lets the checks in ParseOptions run one after another with no else: the code
// after a failed check is not reached. The reason comes first, then the whole usage text, both on
// stderr.
[[noreturn]] void UsageError(const std::string& What) {
    std::fprintf(stderr, "Settings: %s\n%s", What.c_str(), kUsage.c_str());
    std::exit(kExitUsage);
}

// "1920x1080" into its two numbers, each within what a screen can be.
bool ParseScreenSize(const char* Text, int& Width, int& Height) {
    // Catches whatever follows the height: "1920x1080" fills two fields and passes, "1920x1080p"
    // fills three and is refused.
    char rest = 0;
    // Both the sides and the area are limited: 16384x16384 keeps within the side limit but has
    // 268435456 pixels, far above the 16777216 that the usage text names. Width and Height may
    // already be overwritten when this returns false; the caller ends the program then.
    return std::sscanf(Text, "%dx%d%c", &Width, &Height, &rest) == 2 && Width >= 320 &&
           Height >= 240 && Width <= 16384 && Height <= 16384 &&
           static_cast<long long>(Width) * Height <= kMaxScreenPixels;
}

bool ParseScale(const char* Text, double& Scale) {
    char* end = nullptr;
    Scale = std::strtod(Text, &end);
    // The first test refuses text with no number in it, the second a number with something after
    // it, such as "2x". "nan" is read as a number but fails the range comparisons, and "inf" fails
    // the upper one.
    return end != Text && *end == 0 && Scale >= 0.5 && Scale <= 4;
}

// Whole seconds from 1 to kMaxTimeLimit.
bool ParseSeconds(const char* Text, std::chrono::seconds& Limit) {
    char* end = nullptr;
    // strtol sets errno when a number overflows but does not clear it on success, so a value left
    // from an earlier call would make a good number look wrong.
    errno = 0;
    const long v = std::strtol(Text, &end, 10);
    // With a maximum of 3600, "3600" passes while "0", "3601", "15s" and empty text do not. Limit
    // is written only after this test, so a refused text leaves it unchanged.
    if (end == Text || *end != 0 || errno != 0 || v < 1 || v > kMaxTimeLimit.count()) return false;
    Limit = std::chrono::seconds(v);
    return true;
}
} // namespace

TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    // The names of the options met so far. It finds repeats, and it tells an option that was given
    // from a field that merely has its default value.
    std::set<std::string> given;
    const auto has = [&](const char* Option) { return given.count(Option) != 0; };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Acts as soon as it is reached: before a mistake it prints the help and ends with
        // success, after one the mistake is reported first. Where an option expects a value,
        // "--help" is taken as that value instead.
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage.c_str(), stdout);
            std::exit(kExitSuccess);
        }
        if (a == "--version") {
            std::printf("Settings %s\n%s\n", ProgramVersion(), ProgramLicence());
            std::exit(kExitSuccess);
        }
        // A new option has to be listed here and also handled below. One that takes a value needs
        // its own branch, since the last branch treats whatever is left as --scale.
        const bool known = a == "--card" || a == "--check" || a == "--design" || a == "--strict" ||
                           a == "--screenshot" || a == "--screen" || a == "--scale" ||
                           a == "--with-popup" || a == "--no-help" || a == "--time-limit" ||
                           a == "--new-card" || a == "--photo" || a == "--name";
        if (!known) UsageError("unknown argument " + QuotedText(argv[i]));
        // insert reports false for a name already in the set, so "--card A --card B" is refused
        // instead of the last one winning.
        if (!given.insert(a).second) UsageError(a + " is given twice");
        // The options without a value of their own are dealt with before the line that consumes
        // the next argument.
        if (a == "--strict") {
            o.Strict = true;
            continue;
        }
        if (a == "--no-help") {
            o.Shot.NoHelp = true;
            continue;
        }
        // The next argument is the circle's name unless it starts with a dash: "--with-popup
        // --no-help" leaves the name empty and --no-help is read as an option in the next round.
        if (a == "--with-popup") {
            o.Shot.WithPopup = true;
            // The circle's name is optional: without one, the board's first circle.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                o.Shot.PopupCircle = argv[++i];
                if (!IsValidIdent(o.Shot.PopupCircle))
                    UsageError("--with-popup needs a circle's name, not " +
                               QuotedText(o.Shot.PopupCircle));
            }
            continue;
        }
        // Takes the next argument whatever it starts with, so a name or folder may begin with a
        // dash. At the end of the line it is null, and each branch below tests for that.
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (a == "--card" || a == "--check" || a == "--design" || a == "--screenshot" ||
            a == "--new-card") {
            // An empty value is refused because the tests after the loop read an empty folder
            // field as "not given".
            if (!value || !*value) UsageError(a + " needs a folder");
            (a == "--screenshot" ? o.ScreenshotDir
             : a == "--new-card" ? o.NewCardDir
                                 : o.CardDir) = value;
            // --card, --check and --design share CardDir; Check and Design keep which of them it
            // was. The or keeps a flag set by an earlier option when a later one, such as
            // --screenshot, comes through here.
            o.Check = o.Check || a == "--check";
            o.Design = o.Design || a == "--design";
        } else if (a == "--photo" || a == "--name") {
            if (!value || !*value)
                UsageError(a + " needs " + (a == "--photo" ? "a JPEG file" : "the card's name"));
            (a == "--photo" ? o.Photo : o.CardName) = value;
        } else if (a == "--time-limit") {
            if (!value || !ParseSeconds(value, o.TimeLimit))
                UsageError("--time-limit needs a number of seconds from 1 to " +
                           std::to_string(kMaxTimeLimit.count()));
        } else if (a == "--screen") {
            if (!value || !ParseScreenSize(value, o.ScreenWidth, o.ScreenHeight))
                UsageError("--screen needs a size such as 1920x1080, from 320x240 up to " +
                           std::to_string(kMaxScreenPixels) + " pixels");
        } else if (!value || !ParseScale(value, o.Scale)) {
            UsageError("--scale needs a factor from 0.5 to 4");
        }
    }

    // Asked by name, not by value: "--screen 1920x1080" equals the default, yet it still has to be
    // refused without --screenshot.
    const bool screenOptions =
        has("--screen") || has("--scale") || has("--with-popup") || has("--no-help");
    // Each has() counts as 0 or 1, so --card together with --check adds up to 2.
    if (has("--card") + has("--check") + has("--design") > 1)
        UsageError("give one of --card, --check and --design");
    // Making a card is a mode of its own and returns from here, so the tests further down hold for
    // the other modes only. A non-empty CardDir stands for --card, --check and --design alike.
    if (!o.NewCardDir.empty()) {
        if (o.Photo.empty()) UsageError("--new-card needs --photo FILE.jpg");
        if (!o.CardDir.empty() || !o.ScreenshotDir.empty() || screenOptions ||
            has("--time-limit") || o.Strict)
            UsageError("--new-card goes with --photo and --name only");
        return o;
    }
    if (has("--photo") || has("--name")) UsageError("--photo and --name go with --new-card DIR");
    if (o.Design && !o.ScreenshotDir.empty())
        UsageError("--design needs a desktop; it goes without --screenshot");
    if (o.Check && (has("--card") || has("--screenshot") || screenOptions))
        UsageError("--check reads a card and shows nothing: it goes with no other mode");
    if (screenOptions && o.ScreenshotDir.empty())
        UsageError("--screen, --scale, --with-popup and --no-help go with --screenshot");
    if (o.Strict && !o.Check) UsageError("--strict goes with --check");
    // CardDir covers --card, --check and --design, so what is refused here is a time limit for a
    // plain start with the built-in card.
    if (has("--time-limit") && o.CardDir.empty() && o.ScreenshotDir.empty())
        UsageError("--time-limit goes with --check, --card, --design or --screenshot");
    return o;
}
