// The setup supporter's timer: its first tick opens the help window; during a calibration run
// each tick asks the handler for every channel's text and writes it into the views.
#include "SetupCtrls/SetupSupporter.h"

namespace {
constexpr unsigned kTimerId = 1;
// Sets the pace of a run to about ten steps a second at most: WM_TIMER messages do not pile up, so
// slow handlers lower the rate instead of queuing ticks.
constexpr unsigned kTimerPeriodMs = 100;

constexpr unsigned kNoCalibHandlerFlags = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
// The second button, Cancel, is the default, so pressing Enter ends the run instead of retrying
// it.
constexpr unsigned kTotalFailureFlags =
    MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST;
} // namespace

void TSetupSupporter::KillTickTimer() {
    KillTimer(FTimerWindow, kTimerId);
    FTimerActive = false;
}

// Restarts the timer whenever a run or the pending help needs it, and leaves it off otherwise.
// FTimerActive turns true only once SetTimer has succeeded, so it stays false when the exception
// is thrown.
void TSetupSupporter::UpdateTimer() {
    KillTickTimer();
    if (!FRunning && !FHelpPending) return;
    if (!SetTimer(FTimerWindow, kTimerId, kTimerPeriodMs))
        throw EOutOfResources("Not enough timers available");
    FTimerActive = true;
}

void TSetupSupporter::SetRunning(bool Value) {
    // Setting the same value again must not restart the period and so put off the next tick.
    if (Value == FRunning) return;
    FRunning = Value;
    UpdateTimer();
}

void TSetupSupporter::TimerWndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FTimerWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // The report's own message loop keeps delivering ticks; a tick inside it would fail again
    // and stack report upon report.
    if (FInTickReport) return;
    try {
        TimerTick();
    } catch (...) {
        // Without an Application nothing can report the error, so it is dropped here.
        if (!Application) return;
        struct TReportOpen {
            bool& Flag;
            explicit TReportOpen(bool& F) : Flag(F) { Flag = true; }
            ~TReportOpen() { Flag = false; }
        } open(FInTickReport);
        Application->HandleException(this);
    }
}

void TSetupSupporter::TimerTick() {
    // The help takes a whole tick for itself. The flag is cleared before UpdateTimer, which then
    // keeps the timer only if a run is on; that run's first step comes one period later.
    if (FHelpPending) {
        if (FHelpForm) {
            FHelpForm->Show();
            FHelpForm->BringToFront();
        }
        FHelpPending = false;
        UpdateTimer();
        return;
    }

    // Copies: a handler may replace itself while it runs.
    if (const TNotifyEvent begin = FOnBeginCalib) begin(this);
    const TCalibEvent calibString = OnGetCalibString;
    if (!calibString) {
        // Stopped before the box opens: its message loop would otherwise deliver further ticks,
        // each opening another box.
        SetRunning(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned", kNoCalibHandlerFlags);
        StopCalibration(this);
        return;
    }
    for (const TChannelView& view : FChannelViews)
        if (view.HiddenControl && *view.HiddenControl) (*view.HiddenControl)->Hide();
    // One flag serves all channels, and its value after the last call decides. It starts true, so
    // a handler has to clear it to report a working channel; with Channels at 0 it stays true.
    bool itsAllBad = true;
    for (unsigned channel = 0; channel < Channels; ++channel) {
        const auto c = static_cast<std::uint8_t>(channel);
        const String text = calibString(this, c, itsAllBad);
        ShowChannelText(c, text);
    }
    if (!itsAllBad) return;
    SetRunning(false);
    const int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a "
        "different base address.",
        "Total A/D failure", kTotalFailureFlags);
    // Retry only restarts the timer, since the buttons still have their running role; any other
    // answer gives them back their Start role.
    if (answer == IDRETRY)
        SetRunning(true);
    else
        StopCalibration(this);
}

void TSetupSupporter::ShowChannelText(std::uint8_t Channel, const String& Text) {
    const String line = "Channel " + IntToStr(Channel) + "\t" + Text;
    for (const TChannelView& view : FChannelViews) {
        TStrings* lines = view.TextView ? *view.TextView : nullptr;
        // Channels count from 0, so a view with 3 lines shows channels 0 to 2 and skips channel 3.
        if (!lines || Channel >= lines->Count()) continue;
        lines->SetStrings(Channel, line);
    }
}

void TSetupSupporter::StopCalibration(TObject*) {
    if (ChangeButtons) {
        for (const TChannelView& view : FChannelViews) {
            TButton* button = view.RunButton ? *view.RunButton : nullptr;
            if (!button) continue;
            button->OnClick = OnStartButtonClick;
            button->SetCaption("Start");
        }
    }
    SetRunning(false);
}

void TSetupSupporter::StartCalibration(const String& StopCaption) {
    // Comes before the buttons change: if no timer can be had, the exception leaves them in their
    // Start role.
    SetRunning(true);
    if (!ChangeButtons) return;
    for (const TChannelView& view : FChannelViews) {
        TButton* button = view.RunButton ? *view.RunButton : nullptr;
        if (!button) continue;
        button->OnClick = OnStopButtonClick;
        button->SetCaption(StopCaption);
    }
}

void TSetupSupporter::AddChannelView(const TChannelView& View) {
    // Only the pointers are copied, so the places they name must stay valid for as long as ticks,
    // starts or stops can occur.
    FChannelViews.push_back(View);
}
