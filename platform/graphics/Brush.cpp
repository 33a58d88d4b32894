/*
 * Changes a brush, calling Changed from a setter only for a new value but after every Assign from
 * another brush.
 */
#include "platform/graphics/Brush.h"

void TBrush::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TBrush::Assign(const TPersistent& Source) {
    const auto* b = As<TBrush>(&Source);
    if (!b) return TPersistent::Assign(Source);
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
}
