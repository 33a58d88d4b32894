/*
 * Looks up two texts for a control: its tooltip, and the label that stands over it as a heading.
 * Both lookups only read the control tree and accept a null control.
 */
#include "platform/stdctrls/Accessibility.h"

#include "platform/controls/Controls.h"
#include "platform/stdctrls/Label.h"

String HintTextOf(const TControl* C) {
    if (!C) return {};
    if (!C->Hint().empty()) return C->Hint();
    if (auto* a = As<TAccessible>(C)) return a->DefaultHint();
    return {};
}

const TLabel* HeadingLabelOf(const TControl* C) {
    const TWinControl* parent = C ? C->Parent() : nullptr;
    if (!parent) return nullptr;
    const int middle = C->Top() + C->Height() / 2;
    const int reach = 2 * C->Height();
    const TLabel* best = nullptr;
    int bestGap = 0;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const auto* l = As<TLabel>(parent->Controls(i));
        if (!l || l == C || !l->Visible() || WithoutMnemonics(l->Caption()).empty()) continue;
        const int bottom = l->Top() + l->Height();
        // Negative when the label reaches down past C's top. With C at Top 100 and Height 20,
        // bottoms from 60 to 110 qualify; on equal gaps the earlier child stays.
        const int gap = C->Top() - bottom;
        const bool spansLeftEdge = l->Left() <= C->Left() && C->Left() < l->Left() + l->Width();
        if (bottom > middle || gap > reach || !spansLeftEdge) continue;
        if (!best || gap < bestGap) {
            best = l;
            bestGap = gap;
        }
    }
    return best;
}
