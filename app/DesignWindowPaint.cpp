// What the designer draws over the card: the grid, each panel's popup window around it, the
// outlines and names, and the selection with its handles.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/RadioPanel.h"
#include "app/DesignWindow.h"
#include "app/MainForm.h"
#include "platform/controls/Timers.h"

#include <algorithm>

namespace {
// Outline colours ($00BBGGRR): each kind its own, all readable on a photograph and on white.
constexpr TColor kBoardColor = RGB(96, 96, 96);
constexpr TColor kCircleColor = RGB(230, 110, 0);
constexpr TColor kPanelColor = RGB(0, 90, 200);
constexpr TColor kControlColor = RGB(0, 140, 60);
constexpr TColor kSelectionColor = RGB(220, 0, 120);
constexpr TColor kGridColor = RGB(200, 200, 210);
constexpr TColor kTitleColor = RGB(60, 80, 120);
constexpr TColor kChromeColor = RGB(232, 232, 232);
constexpr TColor kFrameColor = RGB(200, 200, 200);

TColor KindColor(TDesignKind Kind) {
    switch (Kind) {
    case TDesignKind::Board:
        return kBoardColor;
    case TDesignKind::Circle:
        return kCircleColor;
    case TDesignKind::Panel:
        return kPanelColor;
    default:
        return kControlColor;
    }
}

TRect Inflate(const TRect& R, int D) {
    return Rect(R.Left - D, R.Top - D, R.Right + D, R.Bottom + D);
}

void Outline(TCanvas& C, const TRect& R, TColor Color, int Width) {
    C.Brush()->SetStyle(bsClear);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(Width);
    C.Pen()->SetColor(Color);
    C.Rectangle(R);
}

void Fill(TCanvas& C, const TRect& R, TColor Color) {
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color);
    C.FillRect(R);
}

// A small label in Color with white text; above R when there is room, else inside it.
void NameTag(TCanvas& C, const TRect& R, const String& Text, TColor Color) {
    const TPoint size = C.TextExtent(Text);
    const int top = R.Top - size.Y - 2 >= 0 ? R.Top - size.Y - 2 : R.Top;
    Fill(C, Bounds(R.Left, top, size.X + 4, size.Y + 2), Color);
    C.Brush()->SetStyle(bsClear);
    C.Font()->SetColor(clWhite);
    C.TextOut(R.Left + 2, top + 1, Text);
}

void SetUpFont(TCanvas& C) {
    C.Font()->SetName("Tahoma");
    C.Font()->SetHeight(-10);
    C.Font()->SetStyle({});
}
} // namespace

void TDesignWindow::Paint(TCanvas& Canvas) {
    // The board centres itself while it paints; its panels' popups move with it.
    const TPoint shift = BoardShift();
    if (shift != FPlacedShift) {
        FPlacedShift = shift;
        FPlaceLater->SetEnabled(true);
    }
    SetUpFont(Canvas);
    if (FView.Grid) PaintGrid(Canvas);
    const auto& items = FModel.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Kind == TDesignKind::Panel && items[i].Control->Visible())
            PaintPopupFrame(Canvas, static_cast<int>(i));
    if (FView.Outlines)
        for (std::size_t i = 0; i < items.size(); ++i)
            PaintOutline(Canvas, static_cast<int>(i));
    PaintSelection(Canvas);
}

void TDesignWindow::PaintGrid(TCanvas& C) const {
    const int b = BoardItem();
    const TPoint o = b >= 0 ? TPoint{DisplayRect(b).Left, DisplayRect(b).Top} : TPoint{0, 0};
    const int w = FMainForm.ClientWidth(), h = FMainForm.ClientHeight();
    const int step = std::max(2, FView.GridStep);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    C.Pen()->SetColor(kGridColor);
    for (int x = ((o.X % step) + step) % step; x < w; x += step) {
        C.MoveTo(x, 0);
        C.LineTo(x, h);
    }
    for (int y = ((o.Y % step) + step) % step; y < h; y += step) {
        C.MoveTo(0, y);
        C.LineTo(w, y);
    }
}

void TDesignWindow::PaintPopupFrame(TCanvas& C, int Index) const {
    const TDesignItem& item = FModel.Items()[Index];
    const TRect frame = PopupFrame(Index);
    const TRect panel = DisplayRect(Index);
    const TNonClientMetrics nc = NonClientMetricsFor(bsSizeToolWin);
    const TRect client = Rect(frame.Left + nc.Left, frame.Top + nc.Top, frame.Right - nc.Right,
                              frame.Bottom - nc.Bottom);
    // The window's caption and frame around the panel, and below it the memo and buttons that
    // the popup adds, drawn around the panel (which shows itself).
    String caption = "no circle opens this panel";
    for (const TDesignItem& other : FModel.Items())
        if (other.Kind == TDesignKind::Circle &&
            static_cast<const TBoardHighlight*>(other.Control)->RadioPanel() == item.Control) {
            caption = static_cast<const TBoardHighlight*>(other.Control)->PopupCaption();
            break;
        }
    Fill(C, Rect(frame.Left, frame.Top, frame.Right, client.Top), kTitleColor);
    Fill(C, Rect(frame.Left, client.Top, client.Left, frame.Bottom), kFrameColor);
    Fill(C, Rect(client.Right, client.Top, frame.Right, frame.Bottom), kFrameColor);
    Fill(C, Rect(client.Left, client.Bottom, client.Right, frame.Bottom), kFrameColor);
    Fill(C, Rect(panel.Right, client.Top, client.Right, panel.Bottom), kChromeColor);
    TRect below = Rect(client.Left, panel.Bottom, client.Right, client.Bottom);
    Fill(C, below, kChromeColor);
    C.Brush()->SetStyle(bsClear);
    C.Font()->SetColor(clWhite);
    // The popup's caption as the window will show it, and the panel's name.
    TRect title = Rect(frame.Left + 4, frame.Top, frame.Right - 4, client.Top);
    C.DrawText(caption, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (FView.Outlines)
        C.DrawText(item.Name, title, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    C.Font()->SetColor(RGB(90, 90, 90));
    C.DrawText("memo, Previous, Next, Done", below,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    Outline(C, frame, RGB(80, 80, 80), 1);
}

void TDesignWindow::PaintOutline(TCanvas& C, int Index) const {
    const TDesignItem& item = FModel.Items()[Index];
    const TRect r = DisplayRect(Index);
    if (r.IsEmpty()) return;
    const TColor color = KindColor(item.Kind);
    // A light line outside a coloured one: seen on a dark photograph and on white alike.
    Outline(C, Inflate(r, 1), clWhite, 1);
    Outline(C, r, color, 1);
    // A panel's name stands in its popup's caption.
    if (item.Kind != TDesignKind::Panel) NameTag(C, r, item.Name, color);
}

void TDesignWindow::PaintSelection(TCanvas& C) const {
    const int s = FModel.Selected();
    if (s < 0) return;
    const TRect r = DisplayRect(s);
    Outline(C, Inflate(r, 1), kSelectionColor, 2);
    if (!FView.Outlines) NameTag(C, r, FModel.Items()[s].Name, kSelectionColor);
    if (!FModel.Items()[s].Movable) return;
    C.Pen()->SetWidth(1);
    C.Pen()->SetColor(clWhite);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(kSelectionColor);
    for (const TGrip g : {TGrip::TopLeft, TGrip::Top, TGrip::TopRight, TGrip::Left, TGrip::Right,
                          TGrip::BottomLeft, TGrip::Bottom, TGrip::BottomRight})
        C.Rectangle(HandleRect(g));
}
