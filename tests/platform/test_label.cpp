// Labels keep their measured text between paints: a label placed by that measure (centred or at
// the bottom) must measure again when what the measure depends on changes.
#include "platform/controls/Forms.h"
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
    // The panel painted as the binding paints a window, its windowless children after it.
    std::vector<TColor> Paint() const {
        TBitmap surface;
        surface.SetSize(Panel->ClientWidth(), Panel->ClientHeight());
        Panel->PaintWindow(*surface.Canvas());
        Panel->PaintWindowlessChildren(*surface.Canvas());
        std::vector<TColor> pixels;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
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

} // namespace
