#pragma once
// The command line: what a run is asked to do, read from its arguments.
#include "app/ScreenshotRun.h"
#include "app/Watchdog.h"

#include <chrono>

struct TOptions {
    // --card, --check or --design DIR: the card folder; empty for the built-in card.
    String CardDir;
    // --check: read the card and run its start without a window, then report.
    bool Check = false;
    // --design: show the card with the designer over it.
    bool Design = false;
    // --strict: with --check, a warning fails the check too.
    bool Strict = false;
    // --screenshot DIR: start on an offscreen screen and write the windows there.
    String ScreenshotDir;
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
    double Scale = 1.0;
    TScreenshotOptions Shot;
    // --new-card DIR --photo FILE.jpg [--name NAME]: make a card folder around a photograph.
    String NewCardDir;
    String Photo;
    String CardName;
    // --time-limit: how long reading a card and starting may take.
    std::chrono::seconds TimeLimit = kDefaultTimeLimit;
};

// Reads the arguments. --help and --version print their text and end the program with 0; a
// mistake is reported with the usage text and ends it with 2.
TOptions ParseOptions(int argc, char** argv);
