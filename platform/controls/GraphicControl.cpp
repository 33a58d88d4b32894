/*
 * Paints a windowless control by binding its own canvas to the surface it is handed for one Paint
 * call; whatever escapes is rethrown as a paint error naming the control.
 */
#include "platform/controls/GraphicControl.h"

#include "platform/controls/PaintError.h"
#include "platform/objects/TypeInfo.h"
#include "platform/seam/CanvasBinding.h"

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintTo(TCanvas::SurfacePtr S) {
    try {
        PaintOnSurface(*FCanvas, std::move(S), *Font(), [this] { Paint(); });
    } catch (...) {
        RethrowAsPaintError(*this);
    }
}

namespace {
const TClassRegistrar kGraphicControl{{"TGraphicControl", "TControl", {}, {}}};
} // namespace
