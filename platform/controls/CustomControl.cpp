/*
 * Paints a windowed control by running the inherited window painting, then the descendant's Paint
 * on the control's own canvas.
 */
#include "platform/controls/CustomControl.h"

#include "platform/objects/TypeInfo.h"
#include "platform/seam/CanvasBinding.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TCanvas& Canvas) {
    // With csOpaque set nothing is painted beforehand, so Paint must cover the whole client area.
    if (!ControlStyle().Contains(csOpaque)) TWinControl::PaintWindow(Canvas);
    // Paint takes no canvas argument; it draws through FCanvas, here given a sub-surface of the
    // caller's canvas.
    PaintOnSurface(*FCanvas, MakeSubSurface(Canvas, ClientRect(), this), *Font(),
                   [this] { Paint(); });
}

namespace {
const TClassRegistrar kCustomControl{{"TCustomControl", "TWinControl", {}, {}}};
} // namespace
