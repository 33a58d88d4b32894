/*
 * Paints a control through its own canvas onto a surface the caller hands over, and passes any
 * exception thrown on the way to RethrowAsPaintError together with this control.
 */
#include "platform/GraphicControl.h"

#include "platform/CanvasBinding.h"
#include "platform/PaintError.h"
#include "platform/TypeInfo.h"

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
