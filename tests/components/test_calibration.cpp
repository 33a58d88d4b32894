// The support component's timer: the help window's first tick and the calibration cycle, with
// ticks delivered to the hidden window directly instead of waited for.
#include "tests/support/SetupSupporterFixture.h"

#include "platform/objects/TypeInfo.h"
#include "platform/stdctrls/StdCtrls.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const String kTotalFailureText = "Total A/D failure. The card may not be installed, or it may be "
                                 "installed at a different base address.";
const String kNoHandlerText = "Error: calibration begun, but OnGetCalibString isn't assigned.";

// One call of the channel handler, with the flag as the handler found it. The defaulted comparison
// lets a test compare the whole sequence of calls at once.
struct TCalibCall {
    unsigned Channel;
    bool FlagOnEntry;
    bool operator==(const TCalibCall&) const = default;
};

class CalibrationTest : public SupporterTest {
  protected:
    // Overriding SetUp replaces the base's, so it is called by hand before anything here uses Main
    // or Sup. The rest makes one channel view of a memo, a run button and a panel that a
    // calibration step hides.
    void SetUp() override {
        SupporterTest::SetUp();
        auto* memo = new TMemo(Main.get());
        memo->SetParent(Main.get());
        // A step writes to lines that exist and adds none, so the memo needs one line for each of
        // the eight default channels.
        for (int i = 0; i < 8; ++i)
            memo->Lines()->Add("");
        ViewLines = memo->Lines();
        RunButton = new TButton(Main.get());
        RunButton->SetParent(Main.get());
        RunButton->SetCaption("Start");
        Hidden = new TPanel(Main.get());
        Hidden->SetParent(Main.get());
        // The view takes the addresses of pointer variables, not the objects themselves, so the
        // types must match exactly; that is why Hidden is declared as a TControl pointer though it
        // holds a panel.
        Sup->AddChannelView({&ViewLines, &RunButton, &Hidden});
        Sup->OnStartButtonClick = [this](TObject*) { ++StartClicks; };
        Sup->OnStopButtonClick = [this](TObject*) { ++StopClicks; };
    }

    // The message is handled before this returns, so a test can check the outcome on the next
    // line.
    void Tick() { SendMessageTo(Sup->TimerWindow(), WM_TIMER, 1, 0); }

    // A handler that reports every channel bad unless told which one is good.
    void RecordCalls(int GoodChannel = -1) {
        // The default of -1 matches no channel, since an unsigned byte widened to int is never
        // negative; without a good channel the flag stays as the component passed it.
        Sup->OnGetCalibString = [this, GoodChannel](TObject* Sender, std::uint8_t Channel,
                                                    bool& ItsAllBad) {
            EXPECT_EQ(Sender, Sup);
            // Recorded before the flag may be cleared, so the good channel's own entry still shows
            // the value it was given.
            Calls.push_back({Channel, ItsAllBad});
            if (Channel == GoodChannel) ItsAllBad = false;
            return "value " + IntToStr(Channel);
        };
    }

    TStrings* ViewLines = nullptr;
    TButton* RunButton = nullptr;
    TControl* Hidden = nullptr;
    std::vector<TCalibCall> Calls;
    int StartClicks = 0;
    int StopClicks = 0;
};

} // namespace

// Building the interface leaves the help pending and the timer on. The tick uses up the pending
// help and, with no run going, turns the timer off; it neither begins a calibration nor opens a
// message box.
TEST_F(CalibrationTest, FirstTickShowsHelpAndStopsTheTimer) {
    int begins = 0;
    Sup->SetOnBeginCalib([&](TObject*) { ++begins; });
    Sup->BuildInterface();
    EXPECT_TRUE(Sup->TimerActive());
    EXPECT_FALSE(Sup->HelpForm()->Visible());
    Tick();
    EXPECT_TRUE(Sup->HelpForm()->Visible());
    EXPECT_FALSE(Sup->HelpPending());
    EXPECT_FALSE(Sup->TimerActive());
    EXPECT_EQ(begins, 0);
    EXPECT_TRUE(Boxes.empty());
}

// The one test here that waits for the real timer. The loop pumps messages until the help shows or
// five seconds pass, so a timer that never fires fails the test instead of hanging it.
TEST_F(CalibrationTest, HelpOpensByItselfShortlyAfterTheBuild) {
    Sup->BuildInterface();
    // Read after the build has already set the timer, so the time measured can fall a little short
    // of the timer's interval; the lower bound below has to allow for that.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(5);
    while (!Sup->HelpForm()->Visible() && std::chrono::steady_clock::now() < deadline) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Sup->HelpForm()->Visible());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    EXPECT_FALSE(Sup->TimerActive());
}

// Pending help takes a tick for itself, even during a run: the first tick asks no channel, and the
// second makes the first calibration step.
TEST_F(CalibrationTest, TickWithHelpPendingDuringARunShowsHelpOnly) {
    int begins = 0;
    Sup->SetOnBeginCalib([&](TObject*) { ++begins; });
    RecordCalls();
    Sup->BuildInterface();
    Sup->StartCalibration();
    Tick();
    EXPECT_TRUE(Sup->HelpForm()->Visible());
    EXPECT_EQ(begins, 0);
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Sup->Running());
    EXPECT_TRUE(Sup->TimerActive()) << "the run keeps the timer going";

    // Each channel is bad in this step, so it ends in the failure box, which needs an answer;
    // retry keeps the run going.
    Answer = [](const String&, const String&, unsigned) { return IDRETRY; };
    Tick();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(Calls.size(), 8u);
}

TEST_F(CalibrationTest, StartGivesRunButtonsTheirStopRole) {
    Sup->StartCalibration();
    EXPECT_TRUE(Sup->Running());
    EXPECT_TRUE(Sup->TimerActive());
    EXPECT_EQ(RunButton->Caption(), "Stop");
    RunButton->Click();
    EXPECT_EQ(StopClicks, 1);

    // Stopped while ChangeButtons is still true, so the button gets its start caption back. Turned
    // off first, it would keep "Stop", and the check below would fail.
    Sup->StopCalibration(Sup);
    Sup->ChangeButtons = false;
    Sup->StartCalibration("Halt");
    EXPECT_EQ(RunButton->Caption(), "Start") << "buttons left alone without ChangeButtons";
}

// One flag is passed from channel to channel: it starts true, channel 5 is still handed true and
// clears it, and channels 6 and 7 find it false. A single clearing is therefore enough to avoid
// the failure box.
TEST_F(CalibrationTest, StepAsksEveryChannelInOrderAndWritesItsLine) {
    int begins = 0;
    Sup->SetOnBeginCalib([&](TObject* Sender) {
        EXPECT_EQ(Sender, Sup);
        EXPECT_TRUE(Hidden->Visible()) << "begin comes before the views are prepared";
        ++begins;
    });
    RecordCalls(5);
    Sup->StartCalibration();
    Tick();

    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(Hidden->Visible());
    const std::vector<TCalibCall> expected = {{0, true}, {1, true}, {2, true},  {3, true},
                                              {4, true}, {5, true}, {6, false}, {7, false}};
    EXPECT_EQ(Calls, expected);
    ASSERT_EQ(ViewLines->Count(), 8);
    EXPECT_EQ(ViewLines->Strings(3), "Channel 3\tvalue 3");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ViewLines->Strings(i), "Channel " + IntToStr(i) + "\tvalue " + IntToStr(i));
    EXPECT_TRUE(Boxes.empty()) << "one good channel is enough";
    EXPECT_TRUE(Sup->Running());
    EXPECT_TRUE(Sup->TimerActive());
}

// A view may lack the object behind a pointer, the pointer itself, or lines for the higher
// channels. With 12 channels each is still asked, but the two memos keep their 2 and 8 lines.
// Channel 0 is good, so no box interferes.
TEST_F(CalibrationTest, ViewsWithoutTheLineOrObjectAreSkippedNotGrown) {
    auto* shortMemo = new TMemo(Main.get());
    shortMemo->Lines()->Add("a");
    shortMemo->Lines()->Add("b");
    TStrings* shortLines = shortMemo->Lines();
    TStrings* noLines = nullptr;
    TButton* noButton = nullptr;
    TControl* noControl = nullptr;
    Sup->AddChannelView({&shortLines, &noButton, &noControl});
    Sup->AddChannelView({&noLines, nullptr, nullptr});
    Sup->Channels = 12;
    RecordCalls(0);
    Sup->StartCalibration();
    Tick();

    EXPECT_EQ(Calls.size(), 12u);
    ASSERT_EQ(shortLines->Count(), 2);
    EXPECT_EQ(shortLines->Strings(1), "Channel 1\tvalue 1");
    ASSERT_EQ(ViewLines->Count(), 8);
    EXPECT_EQ(ViewLines->Strings(7), "Channel 7\tvalue 7");
    EXPECT_TRUE(Boxes.empty());
}

// When no channel clears the flag, the run and its timer are stopped before the box opens, so no
// tick can come while it waits. Retry then starts both again; any other outcome tried here leaves
// them off, and ChangeButtons decides whether the button gets its start role back.
TEST_F(CalibrationTest, TotalFailureStopsTheTimerAndOffersRetry) {
    struct TCase {
        const char* Name;
        int Answer;
        bool ChangeButtons;
        bool RunningAfter;
        const char* CaptionAfter;
    };
    for (const TCase& c : {TCase{"retry", IDRETRY, true, true, "Stop"},
                           TCase{"cancel", IDCANCEL, true, false, "Start"},
                           TCase{"cancel, buttons kept", IDCANCEL, false, false, "Stop"}}) {
        SCOPED_TRACE(c.Name);
        // Stopping with ChangeButtons on brings the button back to "Start" whatever the previous
        // case left behind; the case's own setting may be applied only after that.
        Sup->ChangeButtons = true;
        Sup->StopCalibration(Sup);
        Sup->ChangeButtons = c.ChangeButtons;
        Boxes.clear();
        Calls.clear();
        StartClicks = StopClicks = 0;
        RecordCalls();
        Sup->StartCalibration();
        // Without ChangeButtons the start leaves the button alone, so the test gives it the stop
        // role itself; otherwise a caption left unchanged by cancelling would look the same as one
        // set back.
        if (!c.ChangeButtons) {
            RunButton->SetCaption("Stop");
            RunButton->OnClick = Sup->OnStopButtonClick;
        }
        // Both begin as true, so the false expected later can come only from the answer handler
        // having run while the box was open.
        bool runningInBox = true, timerInBox = true;
        Answer = [&](const String&, const String&, unsigned) {
            runningInBox = Sup->Running();
            timerInBox = Sup->TimerActive();
            return c.Answer;
        };
        Tick();

        EXPECT_EQ(Calls.size(), 8u);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, kTotalFailureText);
        EXPECT_EQ(Boxes[0].Caption, "Total A/D failure");
        EXPECT_EQ(Boxes[0].Flags, 0x00050135u);
        EXPECT_FALSE(runningInBox);
        EXPECT_FALSE(timerInBox);
        EXPECT_EQ(Sup->Running(), c.RunningAfter);
        EXPECT_EQ(Sup->TimerActive(), c.RunningAfter);
        EXPECT_EQ(RunButton->Caption(), c.CaptionAfter);
        // The caption alone does not prove the role: the click shows that the handler behind the
        // button changed, or stayed, along with it.
        RunButton->Click();
        EXPECT_EQ(StartClicks, String(c.CaptionAfter) == "Start" ? 1 : 0);
        EXPECT_EQ(StopClicks, String(c.CaptionAfter) == "Stop" ? 1 : 0);
    }
}

// Retry resumes the run and leaves the asking to the next tick, so two ticks make 2 x 8 = 16 calls
// and two boxes. Repeating within the same tick would never end with an answer that is always
// retry.
TEST_F(CalibrationTest, RetryRepeatsTheStepAtTheNextTick) {
    RecordCalls();
    Answer = [](const String&, const String&, unsigned) { return IDRETRY; };
    Sup->StartCalibration();
    Tick();
    Tick();
    EXPECT_EQ(Calls.size(), 16u);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(Sup->Running());
}

// The flag starts true and there is no channel to clear it, so an empty range ends as a failure,
// not as a success. No line is written either.
TEST_F(CalibrationTest, NoChannelsMeansTotalFailure) {
    Sup->Channels = 0;
    RecordCalls();
    Sup->StartCalibration();
    Tick();
    EXPECT_TRUE(Calls.empty());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, kTotalFailureText);
    EXPECT_EQ(ViewLines->Strings(0), "");
}

// Views are just places to write to: with none, the default eight channels are still asked. This
// handler leaves the flag alone, so the step ends in the failure box.
TEST_F(CalibrationTest, EmptyViewListStillAsksEveryChannelAndReports) {
    TOwned<TSetupSupporter> bare(new TSetupSupporter(nullptr));
    int asked = 0;
    bare->OnGetCalibString = [&](TObject*, std::uint8_t, bool&) {
        ++asked;
        return String("x");
    };
    bare->StartCalibration();
    SendMessageTo(bare->TimerWindow(), WM_TIMER, 1, 0);
    EXPECT_EQ(asked, 8);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Total A/D failure");
    EXPECT_FALSE(bare->Running());
}

// The fixture assigns no channel handler. The begin event still fires first; then the run is
// ended, the button set back and the box shown, in a step that never reaches the views.
TEST_F(CalibrationTest, MissingCalibHandlerEndsTheRun) {
    int begins = 0;
    Sup->SetOnBeginCalib([&](TObject*) { ++begins; });
    Sup->StartCalibration();
    bool runningInBox = true, timerInBox = true;
    Answer = [&](const String&, const String&, unsigned) {
        runningInBox = Sup->Running();
        timerInBox = Sup->TimerActive();
        return IDOK;
    };
    Tick();
    EXPECT_EQ(begins, 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, kNoHandlerText);
    EXPECT_EQ(Boxes[0].Caption, "OnGetCalibString Not Assigned");
    EXPECT_EQ(Boxes[0].Flags, 0x00050030u);
    EXPECT_FALSE(runningInBox);
    EXPECT_FALSE(timerInBox);
    EXPECT_FALSE(Sup->Running());
    EXPECT_EQ(RunButton->Caption(), "Start");
    EXPECT_TRUE(Hidden->Visible()) << "the step ended before preparing the views";
}

// The flag is set before the timer is asked for, so a refusal leaves Running true without a timer.
// Setting the same value again then does nothing, and UpdateTimer is what gets the timer going
// once timers can be had.
TEST_F(CalibrationTest, RefusedTimerRaisesAndKeepsTheFlag) {
    Services().RefuseTimers = true;
    try {
        Sup->SetRunning(true);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    EXPECT_TRUE(Sup->Running());
    EXPECT_FALSE(Sup->TimerActive());
    EXPECT_NO_THROW(Sup->SetRunning(true)) << "an unchanged value does not touch the timer";

    Services().RefuseTimers = false;
    Sup->UpdateTimer();
    EXPECT_TRUE(Sup->TimerActive());
}

TEST_F(CalibrationTest, AssigningOnBeginCalibRestartsOnlyARunningTimer) {
    Sup->SetOnBeginCalib([](TObject*) {});
    EXPECT_FALSE(Sup->TimerActive());

    Sup->SetRunning(true);
    // Clearing the handler goes through the same restart as setting one, and the run keeps its
    // timer.
    Sup->SetOnBeginCalib(nullptr);
    EXPECT_TRUE(Sup->TimerActive());

    // The published property goes through the same writer: a refused restart shows it.
    Services().RefuseTimers = true;
    const TPropInfo* prop = FindPropInfo("TSetupSupporter", "OnBeginCalib");
    ASSERT_NE(prop, nullptr);
    int begins = 0;
    // The lambda is wrapped in TNotifyEvent because std::any keeps the exact type it is given. The
    // exception shows that a restart was tried; the checks after it show that the new handler was
    // stored before that, and that the old timer was already gone when the new one was refused.
    EXPECT_THROW(prop->WriteEvent(Sup, std::any(TNotifyEvent([&](TObject*) { ++begins; }))),
                 EOutOfResources);
    ASSERT_TRUE(Sup->OnBeginCalib());
    Sup->OnBeginCalib()(Sup);
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(Sup->TimerActive());
}

// The exception does not leave the tick: it ends that step and becomes a box with its message.
// Unlike a total failure or a missing handler, it does not stop the run, so the second tick fails
// and reports again.
TEST_F(CalibrationTest, ErrorInATickIsReportedAndTheTimerGoesOn) {
    Sup->OnGetCalibString = [](TObject*, std::uint8_t, bool&) -> String {
        throw Exception("A/D read failed");
    };
    Sup->StartCalibration();
    Tick();
    Tick();
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "A/D read failed");
    EXPECT_EQ(Boxes[1].Text, "A/D read failed");
    EXPECT_TRUE(Sup->Running());
    EXPECT_TRUE(Sup->TimerActive());
}

// A report is open while messages are still delivered, so a tick can arrive inside it. That inner
// tick must do nothing: the step count read after it is still 1, and 2 in the second round, with
// one box each time.
TEST_F(CalibrationTest, NoTickRunsInsideATicksOwnErrorReport) {
    int steps = 0;
    Sup->OnGetCalibString = [&](TObject*, std::uint8_t, bool&) -> String {
        ++steps;
        throw Exception("A/D read failed");
    };
    int depth = 0;
    std::vector<int> stepsSeenInReport;
    Answer = [&](const String& Text, const String&, unsigned) {
        // The depth keeps this handler from sending a further tick should the inner one run and
        // report too, so a failure here shows up in the counts instead of as endless recursion.
        if (Text == "A/D read failed" && depth == 0) {
            ++depth;
            // The report's message loop delivers the next expiry.
            Tick();
            stepsSeenInReport.push_back(steps);
            --depth;
        }
        return IDOK;
    };
    Sup->StartCalibration();
    Tick();
    EXPECT_EQ(stepsSeenInReport, std::vector<int>{1});
    EXPECT_EQ(Boxes.size(), 1u);

    Tick();
    EXPECT_EQ(steps, 2) << "ticks go on once the report is closed";
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(stepsSeenInReport, (std::vector<int>{1, 2}));
}

// The component's hidden window acts on timer messages; another message returns 0 and asks no
// channel.
TEST_F(CalibrationTest, OtherMessagesDoNotTick) {
    RecordCalls();
    Sup->StartCalibration();
    EXPECT_EQ(SendMessageTo(Sup->TimerWindow(), WM_USER + 5, 1, 2), 0);
    EXPECT_TRUE(Calls.empty());
}

TEST_F(CalibrationTest, DestroyingTheComponentRemovesItsTimerWindow) {
    RecordCalls();
    Sup->StartCalibration();
    // The handle has to be taken while the component still exists, since it is used below after
    // Free.
    const HWND window = Sup->TimerWindow();
    Sup->Free();
    // Free has ended the object, so the fixture's pointer is cleared rather than left dangling.
    Sup = nullptr;
    SendMessageTo(window, WM_TIMER, 1, 0);
    EXPECT_TRUE(Calls.empty());
    // A false result means that no timer with this id is left on the old handle, so nothing can
    // tick into the destroyed component.
    EXPECT_FALSE(KillTimer(window, 1));
}
