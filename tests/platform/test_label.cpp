// Labels keep their measured text between paints: a label placed by that measure (centred or at
// the bottom) must measure again when what the measure depends on changes, and a paint that
// reaches part of a label only must still draw the text wherever it reaches its lines.
#include "platform/controls/Forms.h"
#include "platform/seam/CanvasBinding.h"
#include "platform/stdctrls/StdCtrls.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr TColor kPanelColor = clWhite;

// A label at the bottom of a fixed box on a panel, so that its text's place depends on the
// text's measured height.
struct LabelOnPanel {
    LabelOnPanel() {
        Panel.reset(new TPanel(nullptr));
        Panel->SetBounds(0, 0, 160, 80);
        Panel->SetColor(kPanelColor);
        Label = new TLabel(Panel.get());
        Label->SetAutoSize(false);
        Label->SetBounds(4, 4, 60, 70);
        Label->SetLayout(tlBottom);
        Label->SetCaption("Wrap these words");
        Label->SetParent(Panel.get());
    }
    // The panel painted as the binding paints a window, its windowless children after it. With
    // rows given, the children are painted as a repaint of those rows of the panel paints them,
    // and only those rows are returned.
    std::vector<TColor> Paint(int FromRow = 0, int ToRow = -1) const {
        TBitmap surface;
        surface.SetSize(Panel->ClientWidth(), Panel->ClientHeight());
        const int width = surface.Width();
        if (ToRow < 0) ToRow = surface.Height();
        Panel->PaintWindow(*surface.Canvas());
        // A canvas over the rows, then one with the panel's own origin again, clipped to them.
        TCanvas rows;
        rows.SetSurface(MakeSubSurface(*surface.Canvas(), Rect(0, FromRow, width, ToRow), nullptr));
        TCanvas clipped;
        clipped.SetSurface(
            MakeSubSurface(rows, Rect(0, -FromRow, width, surface.Height() - FromRow), nullptr));
        Panel->PaintWindowlessChildren(clipped);
        std::vector<TColor> pixels;
        for (int y = FromRow; y < ToRow; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(surface.Canvas()->Pixel(x, y));
        return pixels;
    }

    TOwned<TPanel> Panel;
    TLabel* Label = nullptr;
};

struct ChangeCase {
    const char* What;
    std::function<void(TLabel&)> Change;
    // Set before the first paint, when the change needs it to show.
    std::function<void(TLabel&)> Setup = [](TLabel&) {};
};

TEST(LabelText, APaintAfterAChangeLaysTheTextOutAgain) {
    const std::vector<ChangeCase> cases{
        {"caption", [](TLabel& l) { l.SetCaption("Wrap\nthese\nwords"); }},
        {"font", [](TLabel& l) { l.Font()->SetHeight(-20); }},
        {"word wrap", [](TLabel& l) { l.SetWordWrap(true); }},
        {"width", [](TLabel& l) { l.SetWidth(120); }, [](TLabel& l) { l.SetWordWrap(true); }},
    };
    for (const ChangeCase& c : cases) {
        LabelOnPanel kept;
        c.Setup(*kept.Label);
        const std::vector<TColor> before = kept.Paint();
        c.Change(*kept.Label);
        LabelOnPanel fresh;
        c.Setup(*fresh.Label);
        c.Change(*fresh.Label);
        const std::vector<TColor> after = fresh.Paint();
        ASSERT_NE(before, after) << c.What << " changes nothing to see";
        EXPECT_EQ(kept.Paint(), after) << c.What;
    }
}

TEST(LabelText, APartialPaintDrawsWhatAWholePaintDraws) {
    for (const TTextLayout layout : {tlTop, tlCenter, tlBottom}) {
        LabelOnPanel p;
        p.Label->SetLayout(layout);
        p.Label->SetCaption("Two\nlines");
        const std::vector<TColor> whole = p.Paint();
        const int width = p.Panel->ClientWidth();
        // A band of three rows, as a neighbour's repaint, from above the label to below it.
        for (int from = 0; from < p.Label->Top() + p.Label->Height(); from += 3) {
            const std::vector<TColor> band(whole.begin() + from * width,
                                           whole.begin() + (from + 3) * width);
            EXPECT_EQ(p.Paint(from, from + 3), band)
                << "layout " << layout << ", rows from " << from;
        }
    }
}

} // namespace
