/*
 * Stores pen attributes and reports real changes through OnChange; Assign copies the three fields
 * first and then notifies once, even if nothing differed.
 */
#include "platform/graphics/Pen.h"

void TPen::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TPen::SetWidth(int v) {
    if (v == FWidth) return;
    FWidth = v;
    Changed();
}

void TPen::Assign(const TPersistent& Source) {
    const auto* p = As<TPen>(&Source);
    if (!p) return TPersistent::Assign(Source);
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    Changed();
}
