// Painting of controls onto the surfaces the binding gives them.
#include "platform/Controls.h"
#include "platform/Peer.h"
#include "platform/qt/Surface.h"

#include <algorithm>

void TGraphicControl::PaintTo(std::unique_ptr<TCanvas::Surface> S) {
    FCanvas->SetSurface(std::move(S));
    FCanvas->Font()->Assign(*Font());
    try {
        Paint();
    } catch (...) {
        FCanvas->SetSurface(nullptr);
        throw;
    }
    FCanvas->SetSurface(nullptr);
}

void TWinControl::PaintWindowlessChildren(TCanvas& Canvas) {
    // A child may reorder the list while it paints (bring to front), so paint a snapshot.
    const std::vector<TControl*> snapshot(FControls);
    for (TControl* c : snapshot) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || g->Width() <= 0 || g->Height() <= 0) continue;
        g->PaintTo(MakeSubSurface(Canvas, g->BoundsRect()));
    }
}

void TCustomControl::PaintWindow(TCanvas& Canvas) {
    if (!ControlStyle().Contains(csOpaque)) TWinControl::PaintWindow(Canvas);
    FCanvas->SetSurface(MakeSubSurface(Canvas, ClientRect()));
    FCanvas->Font()->Assign(*Font());
    try {
        Paint();
    } catch (...) {
        FCanvas->SetSurface(nullptr);
        throw;
    }
    FCanvas->SetSurface(nullptr);
}

