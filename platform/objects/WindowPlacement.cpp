#include "platform/objects/WindowPlacement.h"

void TWindowPlacement::Requested(TPoint Place, TPoint Frame, long long NowMs) {
    FPlace = Place;
    FRequestedFrame = Frame;
    FAskedAgain = 0;
    FSettleUntil = NowMs + kSettleMs;
}

void TWindowPlacement::LeaveToWindowManager() {
    FPlace.reset();
    FAskedAgain = 0;
    FSettleUntil = -1;
}

void TWindowPlacement::Reframed(long long NowMs) {
    FAskedAgain = 0;
    FSettleUntil = NowMs + kSettleMs;
}

TWindowPlacement::TVerdict TWindowPlacement::Reported(TPoint At, TPoint Frame, long long NowMs) {
    // A window the window manager placed: where it put it is its place from now on.
    if (!FPlace) {
        FPlace = At;
        return TVerdict::Agreed;
    }
    const bool settling = NowMs < FSettleUntil;
    if (At == *FPlace) {
        FAskedAgain = 0;
        return TVerdict::Agreed;
    }
    const TPoint requestedFrame = FRequestedFrame.value_or(Frame);
    // Asked again, the client area goes inside the frame known now.
    FRequestedFrame = Frame;
    if (settling) {
        if (FAskedAgain >= kMaxAskAgain) return TVerdict::Refused;
        ++FAskedAgain;
        return TVerdict::AskAgain;
    }
    // A window moved by exactly its frame, or by what its real frame differs from the one its
    // client area was placed by (the client area where it was asked for), is the window
    // manager's doing, whenever it comes: a hand does not drag a window by that much to the
    // pixel.
    const int dx = At.X - FPlace->X, dy = At.Y - FPlace->Y;
    const bool byFrame = (Frame.X != 0 || Frame.Y != 0) &&
                         ((dx == Frame.X && dy == Frame.Y) || (dx == -Frame.X && dy == -Frame.Y));
    const bool byFrameChange = dx == requestedFrame.X - Frame.X && dy == requestedFrame.Y - Frame.Y;
    if (byFrame || byFrameChange) {
        FAskedAgain = 1;
        FSettleUntil = NowMs + kSettleMs;
        return TVerdict::AskAgain;
    }
    FPlace = At;
    FAskedAgain = 0;
    return TVerdict::MovedByUser;
}
