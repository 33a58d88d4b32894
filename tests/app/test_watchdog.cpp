// The watchdog that bounds every run reading a card, and the watch that stops it once the
// program has started. Each case runs in a child process, since a watchdog that fires ends the
// whole process.
#include "app/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

class WatchdogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A child ends by exit() with the toolkit up, as the program does when its watchdog
        // fires: what the toolkit holds then is the system's to take back, not a leak.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    }
};

TEST_F(WatchdogTest, EndsARunStuckPastItsLimitWithItsMessage) {
    EXPECT_EXIT(
        {
            TWatchdog dog(200ms, "reading the card did not finish within 1 seconds");
            // Stuck in a computation: nothing else would end it.
            for (;;)
                std::this_thread::sleep_for(1s);
        },
        ::testing::ExitedWithCode(1),
        "Settings: reading the card did not finish within 1 seconds\n");
}

TEST_F(WatchdogTest, StoppedInTimeItLetsTheRunGoOn) {
    EXPECT_EXIT(
        {
            {
                TWatchdog dog(300ms, "too late");
                dog.Stop();
            }
            std::this_thread::sleep_for(600ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs the message loop with a visible main window for a second and a half, the idle work
// pending or not, under a watchdog of half a second that a start watch may stop.
[[noreturn]] void StartAndRun(bool IdleWorkPending) {
    TWatchdog dog(500ms, "the card did not start");
    TOwned<TForm> main(new TForm(nullptr));
    main->SetBounds(0, 0, 200, 100);
    Application->SetMainForm(main.get());
    // Idle work that never unhooks itself, as the supporter's start does once it has run.
    if (IdleWorkPending) Application->OnIdle = [](TObject*, bool&) {};
    TStartWatch watch(dog);
    const HWND end = AllocateHWnd([](TMessage& M) {
        if (M.Msg == WM_TIMER) Application->Terminate();
    });
    SetTimer(end, 1, 1500);
    Application->Run();
    std::exit(0);
}

TEST_F(WatchdogTest, AStartWatchStopsItOnceTheMainWindowIsUpAndIdle) {
    EXPECT_EXIT(StartAndRun(false), ::testing::ExitedWithCode(0), "");
}

TEST_F(WatchdogTest, AStartThatNeverGetsThroughItsIdleWorkIsEnded) {
    EXPECT_EXIT(StartAndRun(true), ::testing::ExitedWithCode(1),
                "Settings: the card did not start\n");
}

} // namespace
