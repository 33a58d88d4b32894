#pragma once
// Whether a pointer that has left a circle is on its way to the circle's popup, judged as desktop
// menus judge a pointer heading for a submenu: it stays within the "safe triangle" from where
// it left to the popup's near edge and keeps coming closer. Judged again at every motion; a
// pointer that pauses, strays or takes too long loses the benefit of the doubt.
#include "platform/objects/Types.h"

#include <optional>
#include <vector>

class THoverIntent {
  public:
    // How long the popup waits for the next motion of a pointer on its way; for one that has
    // left the way or turned back; and at most for the whole way. A careful hand crosses the
    // few hundred pixels between a circle and its popup in up to two seconds.
    static constexpr int kPauseMs = 500;
    static constexpr int kStrayMs = 300;
    static constexpr int kWholeWayMs = 3000;
    // How far, in pixels, a hand may wander sideways or back without leaving its way.
    static constexpr int kSlack = 10;

    // The pointer left the circle at From, for the popup whose outer rectangle is Popup; both
    // in the client coordinates of the window that holds the circle. Without the popup's
    // place (the compositor placed it and does not tell) no way can be judged: every motion
    // counts as one on the way.
    THoverIntent(TPoint From, std::optional<TRect> Popup);

    // The pointer moved to At, ElapsedMs after it left the circle. Returns how much longer the
    // popup waits for it (0: no longer).
    int Moved(TPoint At, int ElapsedMs);
    // How much longer the popup waits at ElapsedMs, with no motion since the last one.
    int Remaining(int ElapsedMs) const;
    // Within the triangle from the leave point to the popup's near edge, or on the popup.
    bool OnTheWay(TPoint At) const;

  private:
    struct TVec {
        double X = 0, Y = 0;
    };
    std::optional<TRect> FPopup;
    // The convex hull of the leave point and the popup's corners, counter-clockwise.
    std::vector<TVec> FHull;
    double FClosest = 0;
    int FDeadline = kPauseMs;
};
