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
    const TCanvas::Surface& surface = *Canvas.GetSurface();
    const TRect clip = SurfaceClipRect(surface);
    auto reaches = [&](const TControl* c) {
        const TRect b = c->BoundsRect();
        return b.Right > clip.Left && b.Left < clip.Right && b.Bottom > clip.Top &&
               b.Top < clip.Bottom && c->Visible() && c->Width() > 0 && c->Height() > 0 &&
               SurfaceReaches(surface, b);
    };
    // Those reaching into the clip are picked first, with a look at their bounds only: a
    // small clip among many children (a circle reading what lies beneath it) then costs
    // little per child. A child may reorder the list while it paints (bring to front), or
    // leave it, which only a change of the list can tell.
    std::vector<TGraphicControl*> painting;
    for (TControl* c : FControls) {
        if (c == StopAt) break;
        if (!reaches(c)) continue;
        if (auto* g = dynamic_cast<TGraphicControl*>(c)) painting.push_back(g);
    }
    const unsigned version = FControlsVersion;
    for (TGraphicControl* g : painting) {
        if (FControlsVersion != version &&
            std::find(FControls.begin(), FControls.end(), g) == FControls.end())
            continue;
        if (reaches(g)) g->PaintTo(MakeSubSurface(Canvas, g->BoundsRect(), g));
    }
}

void TCustomControl::PaintWindow(TCanvas& Canvas) {
    if (!ControlStyle().Contains(csOpaque)) TWinControl::PaintWindow(Canvas);
    PaintOn(*FCanvas, MakeSubSurface(Canvas, ClientRect(), this), *Font(), [this] { Paint(); });
}
