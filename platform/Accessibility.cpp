/*
 * Finds out at run time whether a control implements TAccessible, so its tooltip can fall back on
 * the control's own text.
 */
#include "platform/Accessibility.h"

#include "platform/Controls.h"

String HintTextOf(const TControl* C) {
    if (!C) return {};
    if (!C->Hint().empty()) return C->Hint();
    if (auto* a = dynamic_cast<const TAccessible*>(C)) return a->DefaultHint();
    return {};
}
