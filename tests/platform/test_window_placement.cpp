// A window's place against what a window manager reports: its own moves are answered by asking
// for the place again and never become the place; the user's moves do.
#include "platform/objects/WindowPlacement.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using TVerdict = TWindowPlacement::TVerdict;

constexpr TPoint kPlace{400, 300};
// The frame's left and top edges, as a typical window manager draws them, and as the program
// took them to be when it asked for the place, before the window manager said.
constexpr TPoint kFrame{1, 20};
constexpr TPoint kAssumedFrame{4, 19};

struct TReport {
    long long AtMs;
    TPoint Outer;
    TVerdict Expected;
};

struct TPlacementCase {
    const char* Name;
    // Requested at time 0; a reframe at ReframedAtMs when not negative.
    long long ReframedAtMs;
    std::vector<TReport> Reports;
    TPoint PlaceAfter;
};

class WindowPlacement : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(WindowPlacement, ReportsAreJudgedByWhoMovedTheWindow) {
    const TPlacementCase& c = GetParam();
    TWindowPlacement p;
    p.Requested(kPlace, kAssumedFrame, 0);
    bool reframed = false;
    for (const TReport& r : c.Reports) {
        if (c.ReframedAtMs >= 0 && !reframed && r.AtMs >= c.ReframedAtMs) {
            p.Reframed(c.ReframedAtMs);
            reframed = true;
        }
        EXPECT_EQ(p.Reported(r.Outer, kFrame, r.AtMs), r.Expected)
            << "report at " << r.AtMs << " ms";
    }
    ASSERT_TRUE(p.Place().has_value());
    EXPECT_EQ(*p.Place(), c.PlaceAfter);
}

constexpr TPoint Off(int Dx, int Dy) {
    return TPoint{kPlace.X + Dx, kPlace.Y + Dy};
}

INSTANTIATE_TEST_SUITE_P(
    Reports, WindowPlacement,
    ::testing::Values(
        TPlacementCase{"FramedWhereAsked", -1, {{30, kPlace, TVerdict::Agreed}}, kPlace},
        // Framed around the client area at first (the frame's corner off the place), then
        // where asked again.
        TPlacementCase{"FramedAroundTheClientArea",
                       -1,
                       {{30, Off(3, -1), TVerdict::AskAgain}, {60, kPlace, TVerdict::Agreed}},
                       kPlace},
        // On the way the window manager reports it where it is not yet (or nowhere).
        TPlacementCase{"PassingReports",
                       -1,
                       {{10, TPoint{-4, -19}, TVerdict::AskAgain},
                        {20, kPlace, TVerdict::Agreed},
                        {30, Off(1, 20), TVerdict::AskAgain},
                        {40, kPlace, TVerdict::Agreed}},
                       kPlace},
        // A window manager that keeps it elsewhere is asked a few times, then left alone;
        // the place stays.
        TPlacementCase{"Insists",
                       -1,
                       {{10, Off(50, 0), TVerdict::AskAgain},
                        {20, Off(50, 0), TVerdict::AskAgain},
                        {30, Off(50, 0), TVerdict::AskAgain},
                        {40, Off(50, 0), TVerdict::Refused}},
                       kPlace},
        // Later, the user drags it: that is its place.
        TPlacementCase{"DraggedByTheUser",
                       -1,
                       {{30, kPlace, TVerdict::Agreed},
                        {2000, Off(37, 12), TVerdict::MovedByUser},
                        {2016, Off(41, 15), TVerdict::MovedByUser}},
                       Off(41, 15)},
        // Moved by exactly its frame, however late: the window manager's doing.
        TPlacementCase{"MovedByItsFrame",
                       -1,
                       {{30, kPlace, TVerdict::Agreed},
                        {5000, Off(kFrame.X, kFrame.Y), TVerdict::AskAgain},
                        {5030, kPlace, TVerdict::Agreed}},
                       kPlace},
        TPlacementCase{
            "MovedBackByItsFrame",
            -1,
            {{30, kPlace, TVerdict::Agreed}, {5000, Off(-kFrame.X, -kFrame.Y), TVerdict::AskAgain}},
            kPlace},
        // Framed around the client area where it was asked for, the frame thinner than the
        // program took it to be, and said late (a loaded machine): still the window manager's.
        TPlacementCase{"FramedAroundTheClientAreaLate",
                       -1,
                       {{1500, Off(3, -1), TVerdict::AskAgain}, {1530, kPlace, TVerdict::Agreed}},
                       kPlace},
        // The window manager started anew and framed the window its own way.
        TPlacementCase{"FramedAnewByARestartedWindowManager",
                       5000,
                       {{30, kPlace, TVerdict::Agreed},
                        {5010, Off(5, 5), TVerdict::AskAgain},
                        {5040, kPlace, TVerdict::Agreed}},
                       kPlace}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(WindowPlacementByTheWindowManager, WhereItFirstPutsTheWindowIsItsPlace) {
    TWindowPlacement p;
    p.Requested(TPoint{0, 0}, kFrame, 0);
    p.LeaveToWindowManager();
    EXPECT_FALSE(p.Place().has_value());
    EXPECT_EQ(p.Reported(TPoint{212, 150}, kFrame, 30), TVerdict::Agreed);
    EXPECT_EQ(*p.Place(), (TPoint{212, 150}));
    // Shown again later, it is asked for there.
    p.Requested(*p.Place(), kFrame, 9000);
    EXPECT_EQ(p.Reported(TPoint{213, 170}, kFrame, 9020), TVerdict::AskAgain);
}

} // namespace
