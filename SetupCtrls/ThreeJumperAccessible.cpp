// What a jumper picture tells screen readers and its tooltip: the label that names it on its
// panel, where its cap sits as the picture shows it, and where a click moves the cap.
#include "SetupCtrls/ThreeJumper.h"

#include "platform/stdctrls/StdCtrls.h"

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
        const auto* l = As<TLabel>(parent->Controls(i));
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

// The panel's word for a cap position: the label that stands in line with the half of the
// picture the cap covers, and not with the other half ("EN" over the left half, "DIS" over the
// right; a caption over the whole picture names the jumper, not a place), above or below a
// lying picture and beside a standing one, the nearest within the picture's longer side.
// Empty when the panel has none.
String PanelWord(const TThreeJumper& J, TJumperState State) {
    const TWinControl* parent = J.Parent();
    if (!parent || State == jsOpen) return {};
    const String side = SideOf(State, J.Orientation());
    const bool lying = side == "left" || side == "right";
    const bool first = side == "left" || side == "top";
    // The middles of the covered half and of the other one, along the picture's length.
    const int start = lying ? J.Left() : J.Top(), length = lying ? J.Width() : J.Height();
    const int at = start + (first ? length / 4 : 3 * length / 4);
    const int other = start + (first ? 3 * length / 4 : length / 4);
    const int reach = std::max(J.Width(), J.Height());
    const TLabel* best = nullptr;
    int bestDistance = reach + 1;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const auto* l = As<TLabel>(parent->Controls(i));
        if (!l || !l->Visible() || WithoutMnemonics(l->Caption()).empty()) continue;
        const int from = lying ? l->Left() : l->Top();
        const int to = from + (lying ? l->Width() : l->Height());
        if (at < from || at >= to || (from <= other && other < to)) continue;
        // Labels overlap the picture's edge by a pixel or two in hand-made panels.
        const int before =
            lying ? Gap(l->Top() + l->Height(), J.Top()) : Gap(l->Left() + l->Width(), J.Left());
        const int after =
            lying ? Gap(J.Top() + J.Height(), l->Top()) : Gap(J.Left() + J.Width(), l->Left());
        const int distance = std::max(before, after);
        if (distance < -reach / 4 || distance >= bestDistance) continue;
        best = l;
        bestDistance = std::max(distance, 0);
    }
    return best ? WithoutMnemonics(best->Caption()) : String();
}

String PositionText(TJumperState State, TOrientationType Orientation) {
    if (State == jsOpen) return "No cap: the jumper is open.";
    return "Cap on the " + SideOf(State, Orientation) + " and middle pins.";
}

// Where the cap sits, led by the panel's word for it when there is one.
String PositionText(const TThreeJumper& J, TJumperState State) {
    const String word = PanelWord(J, State);
    const String text = PositionText(State, J.Orientation());
    if (word.empty()) return text;
    return word + ": " + static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))) +
           text.substr(1);
}

String MoveText(const TThreeJumper& J, TJumperState Next) {
    if (Next == jsOpen) return "takes the cap off";
    const String pins = "the " + SideOf(Next, J.Orientation()) + " and middle pins";
    const String word = PanelWord(J, Next);
    return "moves the cap to " + (word.empty() ? pins : word + " (" + pins + ")");
}
} // namespace

TAccessibleInfo TThreeJumper::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Role = TAccessibleRole::Button;
    const TLabel* label = NamingLabel(*this);
    info.Name = label ? WithoutMnemonics(label->Caption()) : String("Jumper");
    const String word = PanelWord(*this, FJumperState);
    info.Value = FJumperState == jsOpen ? String("open")
                 : word.empty()         ? SideOf(FJumperState, FOrientation)
                                        : word;
    info.Range =
        TAccessibleRange{static_cast<int>(FJumperState),
                         static_cast<int>(FAllowOpen ? jsOpen : jsLeft), static_cast<int>(jsRight)};
    info.Description = PositionText(*this, FJumperState) + " A three-pin jumper.";
    info.States.Focusable = Visible() && Enabled();
    info.States.Disabled = !Enabled();
    String move = MoveText(*this, NextJumperState());
    move[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(move[0])));
    info.Actions = {{"Move cap", move + ", as a click does"}};
    return info;
}

void TThreeJumper::DoAccessibleAction(int Index) {
    if (Index == 0 && Enabled()) Click();
}

String TThreeJumper::DefaultHint() const {
    return PositionText(*this, FJumperState) + "\nA click " + MoveText(*this, NextJumperState()) +
           ".";
}
