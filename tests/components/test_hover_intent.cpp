// Whether a pointer that left a circle is on its way to the popup: evenly timed paths from the
// circle, as a hand moves, judged motion by motion.
#include "SetupCtrls/HoverIntent.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The product's geometry in the main window's client area: the circle's left edge, and the
// popup's outer rectangle below and to the left of it.
constexpr TPoint kLeft{735, 250};
const TRect kPopup = Rect(200, 360, 513, 587);
constexpr TPoint kIntoPopup{400, 470};

struct TLeg {
    TPoint To;
    int Ms;
};

struct TPathCase {
    const char* Name;
    std::vector<TLeg> Legs;
    // When the wait ends: at the motion that ends it, or after the last motion.
    int EndsFrom, EndsBy;
};

// Moves along the legs in steps of 16 ms (a pointer's motion events at 60 per second) and
// returns when the popup stops waiting.
int WaitEnds(const TPathCase& C) {
    THoverIntent intent(kLeft, kPopup);
    TPoint at = kLeft;
    int t = 0;
    for (const TLeg& leg : C.Legs) {
        const int steps = std::max(1, leg.Ms / 16);
        const TPoint from = at;
        const int start = t;
        for (int i = 1; i <= steps; ++i) {
            at = TPoint{from.X + (leg.To.X - from.X) * i / steps,
                        from.Y + (leg.To.Y - from.Y) * i / steps};
            t = start + leg.Ms * i / steps;
            if (intent.Moved(at, t) == 0) return t;
        }
    }
    return t + intent.Remaining(t);
}

class HoverIntentPaths : public ::testing::TestWithParam<TPathCase> {};

TEST_P(HoverIntentPaths, ThePopupWaitsAsLongAsThePointerIsOnItsWay) {
    const TPathCase& c = GetParam();
    const int ends = WaitEnds(c);
    EXPECT_GE(ends, c.EndsFrom);
    EXPECT_LE(ends, c.EndsBy);
}

constexpr int P = THoverIntent::kPauseMs, S = THoverIntent::kStrayMs;

INSTANTIATE_TEST_SUITE_P(
    Hands, HoverIntentPaths,
    ::testing::Values(
        // Straight into the popup at any pace up to about two seconds: the popup is still
        // waiting when the pointer gets there (its enter ends the wait).
        TPathCase{"Quick", {{kIntoPopup, 300}}, 300 + P, 300 + P},
        TPathCase{"Careful", {{kIntoPopup, 1000}}, 1000 + P, 1000 + P},
        TPathCase{"Slow", {{kIntoPopup, 1800}}, 1800 + P, 1800 + P},
        // A hand that curves a little, sideways within its slack, on the way.
        TPathCase{"Curving", {{{600, 330}, 500}, {kIntoPopup, 800}}, 1300 + P, 1300 + P},
        // Aiming at the popup's far corner is still aiming at the popup.
        TPathCase{"ToTheFarCorner", {{{210, 580}, 1200}}, 1200 + P, 1200 + P},
        // Halfway, then a rest on the way: the wait ends a pause after the last motion.
        TPathCase{"RestsOnTheWay", {{{570, 360}, 400}}, 400 + P, 400 + P},
        // Down past the popup's right side, then a rest over the card: off the way.
        TPathCase{"RestsOffTheWay", {{{760, 560}, 300}}, 0, 300 + S},
        // Towards the popup, then back up towards where it came from.
        TPathCase{"TurnsBack", {{{560, 360}, 300}, {{700, 270}, 600}}, 300 + S, 300 + 150 + S},
        // Away to the right, at once.
        TPathCase{"GoesTheOtherWay", {{{1000, 250}, 600}}, S, S + 48},
        // Creeping along the way takes longer than any hand: the wait has an end.
        TPathCase{"Creeps",
                  {{{700, 272}, 1400}, {{665, 294}, 1400}, {{630, 316}, 1400}},
                  THoverIntent::kWholeWayMs,
                  THoverIntent::kWholeWayMs + 16}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HoverIntent, TheTriangleRunsFromTheLeavePointToThePopupsNearEdge) {
    const THoverIntent intent(kLeft, kPopup);
    struct Case {
        TPoint At;
        bool OnTheWay;
    } const cases[] = {
        {kLeft, true},       {{470, 420}, true},  {{600, 300}, true},  {{513, 586}, true},
        {{700, 250}, true},  {{740, 240}, true},  {{760, 250}, false}, {{735, 200}, false},
        {{600, 250}, false}, {{700, 500}, false}, {{150, 470}, false}, {{518, 592}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intent.OnTheWay(c.At), c.OnTheWay) << c.At.X << "," << c.At.Y;
}

TEST(HoverIntent, ALeavePointOnThePopupKeepsEveryPointOfThePopupOnTheWay) {
    const THoverIntent intent(TPoint{300, 400}, kPopup);
    EXPECT_TRUE(intent.OnTheWay(TPoint{205, 365}));
    EXPECT_TRUE(intent.OnTheWay(TPoint{510, 580}));
    EXPECT_FALSE(intent.OnTheWay(TPoint{600, 400}));
}

// Where the compositor places the popup and does not say where (native Wayland), no way can be
// judged: any motion keeps the popup waiting, a rest ends the wait, and so does the whole way's
// limit.
TEST(HoverIntent, WithoutThePopupsPlaceEveryMotionCountsAsOnTheWay) {
    THoverIntent intent(kLeft, std::nullopt);
    EXPECT_EQ(intent.Moved(TPoint{1000, 250}, 100), THoverIntent::kPauseMs);
    EXPECT_EQ(intent.Moved(TPoint{100, 900}, 700), THoverIntent::kPauseMs);
    EXPECT_EQ(intent.Remaining(700 + THoverIntent::kPauseMs), 0);
    THoverIntent slow(kLeft, std::nullopt);
    EXPECT_EQ(slow.Moved(TPoint{700, 260}, THoverIntent::kWholeWayMs - 100), 100);
}

} // namespace
