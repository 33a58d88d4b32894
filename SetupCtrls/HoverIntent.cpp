/*
 * Works out how many milliseconds a popup goes on waiting for a pointer that has left its circle.
 * The constructor fixes the region that counts as the way. Moved then tests each position against
 * that region and against the closest approach so far, and shifts a single deadline, which
 * Remaining turns into time left. Times count from the leave, so both methods need the same clock.
 */
#include "SetupCtrls/HoverIntent.h"

#include <algorithm>
#include <cmath>

namespace {
double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Right and Bottom are exclusive: with Right 20 the last column is 19, so X 22 is 3 away. A point
// inside gives 0.
double DistanceTo(const TRect& R, TPoint P) {
    const double dx = std::max({R.Left - P.X, 0, P.X - (R.Right - 1)});
    const double dy = std::max({R.Top - P.Y, 0, P.Y - (R.Bottom - 1)});
    return std::hypot(dx, dy);
}
} // namespace

THoverIntent::THoverIntent(TPoint From, std::optional<TRect> Place) : FPopup(Place) {
    if (!FPopup) return;
    const TRect& Popup = *FPopup;
    std::vector<TVec> points = {{double(From.X), double(From.Y)},
                                {double(Popup.Left), double(Popup.Top)},
                                {double(Popup.Right), double(Popup.Top)},
                                {double(Popup.Right), double(Popup.Bottom)},
                                {double(Popup.Left), double(Popup.Bottom)}};
    std::sort(points.begin(), points.end(),
              [](const TVec& a, const TVec& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    // Andrew's monotone chain: the lower hull, then the upper one.
    auto turn = [](const TVec& o, const TVec& a, const TVec& b) {
        return Cross(a.X - o.X, a.Y - o.Y, b.X - o.X, b.Y - o.Y);
    };
    std::vector<TVec> hull(2 * points.size());
    std::size_t k = 0;
    for (const TVec& p : points) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    FHull = std::move(hull);
    FClosest = DistanceTo(Popup, From);
}

bool THoverIntent::OnTheWay(TPoint At) const {
    if (!FPopup) return true;
    const double x = At.X, y = At.Y;
    for (std::size_t i = 0; i < FHull.size(); ++i) {
        const TVec& a = FHull[i];
        const TVec& b = FHull[(i + 1) % FHull.size()];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (length == 0) continue;
        // Outside this edge by more than the slack: off the way.
        if (Cross(b.X - a.X, b.Y - a.Y, x - a.X, y - a.Y) / length < -kSlack) return false;
    }
    return true;
}

int THoverIntent::Moved(TPoint At, int ElapsedMs) {
    const double distance = FPopup ? DistanceTo(*FPopup, At) : 0;
    if (OnTheWay(At) && distance <= FClosest + kSlack) {
        FClosest = std::min(FClosest, distance);
        // At 2800 ms the cap leaves 200 ms, not 500.
        FDeadline = std::min(ElapsedMs + kPauseMs, kWholeWayMs);
    } else {
        // Straying can only shorten the wait: with a deadline of 900, strays at 500 and 600 both
        // leave it at 800.
        FDeadline = std::min(FDeadline, ElapsedMs + kStrayMs);
    }
    return Remaining(ElapsedMs);
}

int THoverIntent::Remaining(int ElapsedMs) const {
    return std::max(0, FDeadline - ElapsedMs);
}
