// What a jumper picture tells screen readers and its tooltip: the label that names it on its
// panel, where its cap sits as the picture shows it, and where a click moves the cap.
#include "SetupCtrls/ThreeJumper.h"

#include "platform/StdCtrls.h"

#include <algorithm>
#include <cctype>

namespace {
// Gap between two spans on one axis; negative when they overlap.
int Gap(int FromEnd, int ToStart) {
    return ToStart - FromEnd;
}

// The label beside the jumper on the same row (right first, then left) or in the same column
// (below, then above) that lies nearest, no farther than the jumper's longer side.
const TLabel* NamingLabel(const TThreeJumper& J) {
    const TWinControl* parent = J.Parent();
    if (!parent) return nullptr;
    const int cx = J.Left() + J.Width() / 2, cy = J.Top() + J.Height() / 2;
    const int reach = std::max(J.Width(), J.Height());
    const TLabel* best = nullptr;
    int bestGap = reach + 1, bestSide = 4;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const auto* l = dynamic_cast<const TLabel*>(parent->Controls(i));
        if (!l || !l->Visible() || WithoutMnemonics(l->Caption()).empty()) continue;
        const bool sameRow = l->Top() <= cy && cy < l->Top() + l->Height();
        const bool sameColumn = l->Left() <= cx && cx < l->Left() + l->Width();
        struct Candidate {
            bool Applies;
            int GapPixels;
        };
        const Candidate sides[] = {
            {sameRow, Gap(J.Left() + J.Width(), l->Left())},   // right
            {sameRow, Gap(l->Left() + l->Width(), J.Left())},  // left
            {sameColumn, Gap(J.Top() + J.Height(), l->Top())}, // below
            {sameColumn, Gap(l->Top() + l->Height(), J.Top())} // above
        };
        for (int side = 0; side < 4; ++side) {
            const Candidate& s = sides[side];
            if (!s.Applies || s.GapPixels < 0) continue;
            if (s.GapPixels < bestGap || (s.GapPixels == bestGap && side < bestSide)) {
                best = l;
                bestGap = s.GapPixels;
                bestSide = side;
            }
        }
    }
    return best;
}

// The cap's side as the turned picture shows it.
String SideOf(TJumperState State, TOrientationType Orientation) {
    const bool left = State == jsLeft;
    switch (Orientation) {
    case otDown:
        return left ? "right" : "left";
    case otLeft:
        return left ? "bottom" : "top";
    case otRight:
        return left ? "top" : "bottom";
    case otUp:
        break;
    }
    return left ? "left" : "right";
}

String PositionText(TJumperState State, TOrientationType Orientation) {
    if (State == jsOpen) return "No cap: the jumper is open.";
    return "Cap on the " + SideOf(State, Orientation) + " and middle pins.";
}

String MoveText(TJumperState Next, TOrientationType Orientation) {
    if (Next == jsOpen) return "takes the cap off";
    return "moves the cap to the " + SideOf(Next, Orientation) + " and middle pins";
}
} // namespace

TAccessibleInfo TThreeJumper::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Role = TAccessibleRole::Button;
    const TLabel* label = NamingLabel(*this);
    info.Name = label ? WithoutMnemonics(label->Caption()) : String("Jumper");
    info.Value = FJumperState == jsOpen ? String("open") : SideOf(FJumperState, FOrientation);
    info.Description = "Three-pin jumper. " + PositionText(FJumperState, FOrientation);
    info.States.Focusable = Visible() && Enabled();
    info.States.Disabled = !Enabled();
    String move = MoveText(NextJumperState(), FOrientation);
    move[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(move[0])));
    info.Actions = {{"Move cap", move + ", as a click does"}};
    return info;
}

void TThreeJumper::DoAccessibleAction(int Index) {
    if (Index == 0 && Enabled()) Click();
}

String TThreeJumper::DefaultHint() const {
    return PositionText(FJumperState, FOrientation) + "\nA click " +
           MoveText(NextJumperState(), FOrientation) + ".";
}
