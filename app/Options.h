#pragma once
// The command line: what a run is asked to do, read from its arguments.
#include "app/ScreenshotRun.h"
#include "app/Watchdog.h"

#include <chrono>

struct TOptions {
    // --card DIR or --check DIR: the card folder; empty for the built-in card.
    String CardDir;
    // --check: read the card and run its start without a window, then report.
    bool Check = false;
    // --strict: with --check, a warning fails the check too.
    bool Strict = false;
    // --screenshot DIR: start on an offscreen screen and write the windows there.
    String ScreenshotDir;
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
    double Scale = 1.0;
    TScreenshotOptions Shot;
    // --time-limit: how long reading a card and starting may take.
    std::chrono::seconds TimeLimit = kDefaultTimeLimit;
};

// Reads the arguments. --help and --version print their text and end the program with 0; a
// mistake is reported with the usage text and ends it with 2.
TOptions ParseOptions(int argc, char** argv);
