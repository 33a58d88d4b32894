#pragma once
// `Settings --screenshot DIR`: the normal start-up, with nobody at the screen. Once the help
// window has opened by itself (and, when asked, has closed again, and a circle's popup has
// opened after it), every visible window is written to DIR/<its name>.png (a popup to
// Popup-<its circle's name>.png), the whole screen to DIR/Screen.png, and the message loop ends.
// Nobody could answer a message box here, so an error that would be reported in one goes to stderr
// instead and ends the run with what it has; so does a run that outlasts its time limit. A run
// stuck where no timer can fire is ended by a watchdog.
#include "app/Watchdog.h"
#include "platform/controls/Forms.h"
#include "platform/objects/ExitStatus.h"

#include <chrono>
#include <optional>
#include <set>

// What the pictures show beyond the start-up.
struct TScreenshotOptions {
    // Open a circle's popup as the help window's Start does: the circle named PopupCircle, or
    // the board's First circle when that is empty.
    bool WithPopup = false;
    String PopupCircle;
    // Close the help window again once it has opened, so that it covers nothing.
    bool NoHelp = false;
};

class TScreenshotRun {
  public:
    // Starts the clock, the watchdog and the timer that watches for the help window; call
    // before the main form is created so that its errors are caught too.
    TScreenshotRun(String Dir, std::chrono::milliseconds Limit, TScreenshotOptions Options = {});
    ~TScreenshotRun();
    TScreenshotRun(const TScreenshotRun&) = delete;
    TScreenshotRun& operator=(const TScreenshotRun&) = delete;

    // After the message loop: 0 when the help window opened and every window was written
    // without an error; else 1, and a run that ended before that (its main window closed as
    // it opened, say) says so.
    int Finish();
    // Empty when the popup asked for can be opened in the main window Main; otherwise what is
    // wrong, with the names of the circles there are.
    String PopupCircleProblem(const TForm& Main) const;
    // The file a window's picture goes to, without the folder: its name, a popup after its
    // circle; Index stands in for a window without a name.
    static String PictureName(const TForm& Window, int Index);

  private:
    void Tick();
    void OpenPopup();
    void ReportError(const Exception& E);
    void WriteWindowsAndEnd();

    String FDir;
    TScreenshotOptions FOptions;
    bool FHelpOpened = false; // it showed, at any time
    bool FHelpSeen = false;   // it showed and took the focus, or could not in time
    bool FPopupOpened = false;
    std::chrono::milliseconds FLimit;
    std::chrono::steady_clock::time_point FDeadline;
    std::optional<std::chrono::steady_clock::time_point> FHelpShownAt;
    HWND FWnd = 0;
    int FResult = kExitSuccess;
    bool FFailed = false;
    bool FDone = false;
    std::set<String> FReported;
    TWatchdog FWatchdog;
};
