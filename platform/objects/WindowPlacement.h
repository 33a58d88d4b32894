#pragma once
// The place of a window whose place the program keeps, and what to make of the places a window
// manager reports for it. The place is the program's, or the user's once they move the window;
// the window manager's own moves (framing the window at the wrong corner, framing it again
// after it started anew, keeping it on a screen edge) are answered by asking for the place
// again, and never become the place.
#include "platform/objects/Types.h"

#include <optional>

class TWindowPlacement {
  public:
    // How long after a request (or a new frame) the window manager's reports count as its
    // answer to it (a window manager frames a window in several steps, reporting places on
    // the way), and how often, each time it gets the place wrong, the place is asked for again
    // before its answer is left standing.
    static constexpr long long kSettleMs = 1000;
    static constexpr int kMaxAskAgain = 3;

    enum class TVerdict {
        Agreed,     // the window is at its place
        AskAgain,   // the window manager moved it: ask for the place again
        Refused,    // the window manager keeps it elsewhere: leave it there, keep the place
        MovedByUser // the user moved it: that is its place now
    };

    // The program puts the window's outer top-left corner at Place and asks the window system
    // for it, at NowMs, placing the client area inside a frame whose left and top edges it
    // takes to be Frame thick.
    void Requested(TPoint Place, TPoint Frame, long long NowMs);
    // The window manager chooses the place when the window first shows.
    void LeaveToWindowManager();
    // The window manager framed the window anew (it took the window over, as when it starts).
    void Reframed(long long NowMs);
    // The window manager reports the outer top-left corner at At, with a frame whose left and
    // top edges are Frame thick.
    TVerdict Reported(TPoint At, TPoint Frame, long long NowMs);

    const std::optional<TPoint>& Place() const { return FPlace; }

  private:
    std::optional<TPoint> FPlace;
    // The frame the last request placed the client area by.
    std::optional<TPoint> FRequestedFrame;
    long long FSettleUntil = -1;
    int FAskedAgain = 0;
};
