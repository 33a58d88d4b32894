/*
 * Paints a bar along the bottom edge, split into bevelled text panels. Panels are laid out afresh
 * from left to right at each paint, so no positions are stored and a change needs only a repaint.
 */
#include "platform/stdctrls/StatusBar.h"

#include "platform/controls/StandardControlProperties.h"

namespace {
constexpr TColor kStatusBarColor = clBtnFace;
} // namespace

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(kStatusBarColor);
    SetBounds(0, 0, 185, 19);
    SetAlign(alBottom);
}

TStatusPanel& TStatusBar::AddPanel() {
    FPanels.emplace_back();
    PanelsChanged();
    // The reference holds until the next AddPanel, which may move the panels in memory.
    return FPanels.back();
}

void TStatusBar::PanelsChanged() {
    Invalidate();
}

void TStatusBar::SetSimplePanel(bool v) {
    if (v == FSimplePanel) return;
    FSimplePanel = v;
    Invalidate();
}

void TStatusBar::PaintWindow(TCanvas& Canvas) {
    TWinControl::PaintWindow(Canvas);
    int x = 0;
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        const TStatusPanel& p = FPanels[i];
        // The last panel takes the rest of the bar.
        const int right = i + 1 == FPanels.size() ? ClientWidth() : x + p.Width;
        // Leaves a gap of two pixels before the next panel. With widths 50 and 80 first in a bar
        // 300 wide, the panels start at 0, 50 and 130; the first ends at 48 and the third at 298.
        TRect r = Rect(x, 2, right - 2, ClientHeight());
        if (p.Bevel != pbNone) {
            Canvas.Pen()->SetStyle(psSolid);
            Canvas.Pen()->SetColor(p.Bevel == pbLowered ? clBtnShadow : clBtnHighlight);
            // One continuous line: the first colour runs up the left side and along the top, the
            // second down the right side and back along the bottom.
            Canvas.MoveTo(r.Left, r.Bottom - 1);
            Canvas.LineTo(r.Left, r.Top);
            Canvas.LineTo(r.Right - 1, r.Top);
            Canvas.Pen()->SetColor(p.Bevel == pbLowered ? clBtnHighlight : clBtnShadow);
            Canvas.LineTo(r.Right - 1, r.Bottom - 1);
            Canvas.LineTo(r.Left, r.Bottom - 1);
        }
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Font()->Assign(*Font());
        TRect tr = Rect(r.Left + 2, r.Top, r.Right - 2, r.Bottom);
        Canvas.DrawText(p.Text, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        x = right;
    }
}

namespace {
using namespace props;

const TClassRegistrar kStatusBar{
    {"TStatusBar", "TWinControl", Creator<TStatusBar>(),
     WindowedCommon({
         Ctl().Publish("Color", ColorText(kStatusBarColor)),
         Bool<TStatusBar>("SimplePanel", BoolText(TStatusBar::kDefaultSimplePanel),
                          [](TStatusBar& c, bool v) { c.SetSimplePanel(v); }),
     })}};
} // namespace
