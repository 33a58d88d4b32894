/*
 * Passes repaint, pointer-shape and focus requests on to a window-system peer that is created with
 * the overlay and destroyed with it.
 */
#include "platform/controls/FormOverlay.h"

TFormOverlay::TFormOverlay(TForm& Form) : FForm(Form), FPeer(CreateOverlayPeer(*this)) {}

TFormOverlay::~TFormOverlay() = default;

void TFormOverlay::Invalidate() {
    FPeer->Invalidate();
}

void TFormOverlay::SetPointerShape(TPointerShape Shape) {
    FPeer->SetPointerShape(Shape);
}

void TFormOverlay::TakeFocus() {
    FPeer->TakeFocus();
}
