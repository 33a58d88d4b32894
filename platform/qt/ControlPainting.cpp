// Painting of controls onto the surfaces the binding gives them.
#include "platform/CanvasBinding.h"
#include "platform/Controls.h"
#include "platform/PaintError.h"
#include "platform/Peer.h"
#include "platform/qt/Surface.h"

#include <algorithm>

namespace {
// Binds the control's canvas to a surface for one paint, with the control's font.
template <class Paint>
void PaintOn(TCanvas& Canvas, std::unique_ptr<TCanvas::Surface> S, const TFont& Font, Paint paint) {
    Canvas.SetSurface(std::move(S));
    Canvas.Font()->Assign(Font);
    try {
        paint();
    } catch (...) {
        Canvas.SetSurface(nullptr);
        throw;
    }
    Canvas.SetSurface(nullptr);
}
} // namespace

void TGraphicControl::PaintTo(std::unique_ptr<TCanvas::Surface> S) {
    try {
        PaintOn(*FCanvas, std::move(S), *Font(), [this] { Paint(); });
    } catch (...) {
        RethrowAsPaintError(*this);
    }
}

void TWinControl::PaintWindowlessChildren(TCanvas& Canvas, const TControl* StopAt) {
    if (!Canvas.GetSurface()) return;
    const TRect clip = SurfaceClipRect(*Canvas.GetSurface());
    // A child may reorder the list while it paints (bring to front), so paint a snapshot; a
    // child it holds may have left since, which only a change of the list can tell.
    const std::vector<TControl*> snapshot(FControls);
    const unsigned version = FControlsVersion;
    for (TControl* c : snapshot) {
        if (c == StopAt) break;
        if (FControlsVersion != version &&
            std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || g->Width() <= 0 || g->Height() <= 0) continue;
        const TRect b = g->BoundsRect();
        if (b.Right <= clip.Left || b.Left >= clip.Right || b.Bottom <= clip.Top ||
            b.Top >= clip.Bottom)
            continue;
        g->PaintTo(MakeSubSurface(Canvas, b, g));
    }
}

void TCustomControl::PaintWindow(TCanvas& Canvas) {
    if (!ControlStyle().Contains(csOpaque)) TWinControl::PaintWindow(Canvas);
    PaintOn(*FCanvas, MakeSubSurface(Canvas, ClientRect(), this), *Font(), [this] { Paint(); });
}
