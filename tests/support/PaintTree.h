#pragma once
// What the window system asks of a form when it is first shown: every visible windowed control
// paints itself into a bitmap of its client size, then its windowless children on top. For
// runs without a window system (fuzzing, benchmarks).
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

inline void PaintTree(TWinControl& Control) {
    if (Control.ClientWidth() > 0 && Control.ClientHeight() > 0) {
        TBitmap surface;
        surface.SetSize(Control.ClientWidth(), Control.ClientHeight());
        Control.PaintWindow(*surface.Canvas());
        Control.PaintWindowlessChildren(*surface.Canvas());
    }
    for (int i = 0; i < Control.ControlCount(); ++i)
        if (auto* w = As<TWinControl>(Control.Controls(i)); w && w->Visible()) PaintTree(*w);
}
