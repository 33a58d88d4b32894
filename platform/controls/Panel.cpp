/*
 * Draws a panel as nested layers and publishes its properties. Most setters store a value and ask
 * for a repaint only when it differs; Paint then reads the fields and works inward from the client
 * rectangle: fill, outer bevel, border gap, inner bevel, and the caption on top. The property
 * catalog supplies names, limits and defaults, and the registration of TPanel picks from it and
 * from the catalogs of the general control classes.
 */
#include "platform/controls/Panel.h"

#include "platform/objects/TypeInfo.h"

#include <cstdint>

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // csOpaque agrees with Paint, which fills the whole client rectangle first; a Paint that left
    // part of it unfilled could not keep the flag.
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque, csReplicatable});
    SetBounds(0, 0, 185, 41);
    SetColor(kDefaultColor);
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
    if (v != FBevelInner) {
        FBevelInner = v;
        Invalidate();
    }
}
void TCustomPanel::SetBevelOuter(TBevelCut v) {
    if (v != FBevelOuter) {
        FBevelOuter = v;
        Invalidate();
    }
}
// Checks no range: the limits of 1 to 255 belong to the published property. A width of 0 or less
// set from code makes the loop in Paint draw no lines.
void TCustomPanel::SetBevelWidth(int v) {
    if (v != FBevelWidth) {
        FBevelWidth = v;
        Invalidate();
    }
}
void TCustomPanel::SetBorderWidth(int v) {
    if (v != FBorderWidth) {
        FBorderWidth = v;
        Invalidate();
    }
}
void TCustomPanel::SetBorderStyle(TBorderStyle v) {
    if (v != FBorderStyle) {
        FBorderStyle = v;
        Invalidate();
    }
}

void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    // The bevel lambda shrinks r, so each layer starts where the last one ended. With a client
    // area of 185 by 41, BevelWidth 1 and BorderWidth 3, r goes from (0, 0, 185, 41) to (1, 1,
    // 184, 40) after the outer bevel and (4, 4, 181, 37) after the border.
    TRect r = ClientRect();
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    auto bevel = [&](TBevelCut cut) {
        // Returns before r is touched, so these two styles take up no room, whatever BevelWidth
        // says.
        if (cut == bvNone || cut == bvSpace) return;
        const TColor tl = cut == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor br = cut == bvRaised ? clBtnShadow : clBtnHighlight;
        for (int i = 0; i < FBevelWidth; ++i) {
            c.Pen()->SetStyle(psSolid);
            c.Pen()->SetColor(tl);
            // Right and Bottom lie just outside the rectangle, hence the - 1: for (0, 0, 185, 41)
            // the line runs (0, 40), (0, 0), (184, 0). The second colour goes on from there
            // without a MoveTo, through (184, 40) back to the start.
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen()->SetColor(br);
            c.LineTo(r.Right - 1, r.Bottom - 1);
            c.LineTo(r.Left, r.Bottom - 1);
            r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        }
    };
    bevel(FBevelOuter);
    // Nothing is drawn for the border; the background filled earlier shows through the gap.
    r = Rect(r.Left + FBorderWidth, r.Top + FBorderWidth, r.Right - FBorderWidth,
             r.Bottom - FBorderWidth);
    bevel(FBevelInner);
    if (!Caption().empty()) {
        c.Brush()->SetStyle(bsClear);
        // Takes the full client area, not the shrunken r, so wide bevels and borders do not narrow
        // the room for the caption.
        TRect tr = ClientRect();
        c.DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

namespace {
using namespace props;

// Wide bevels and borders only eat the panel; a byte's worth is more than any panel needs.
constexpr TIntRange kBevelWidthRange{1, UINT8_MAX};
// Starts at 0, the default, which means no gap. A bevel width starts at 1 because a bevel is
// switched off by its style.
constexpr TIntRange kBorderWidthRange{0, UINT8_MAX};

// Has no creator and publishes nothing; it gives TPanel's entry the ancestor it names.
const TClassRegistrar kCustomPanel{{"TCustomPanel", "TCustomControl", {}, {}}};

const TClassRegistrar kPanel{{"TPanel",
                              "TCustomPanel",
                              Creator<TPanel>(),
                              {
                                  Ctl().Publish("Align"),
                                  Ctl().Publish("Anchors"),
                                  Panel().Publish("BevelInner"),
                                  Panel().Publish("BevelOuter"),
                                  Panel().Publish("BevelWidth"),
                                  Panel().Publish("BorderWidth"),
                                  Panel().Publish("BorderStyle"),
                                  Ctl().Publish("Caption"),
                                  Ctl().Publish("Color", ColorText(TCustomPanel::kDefaultColor)),
                                  Ctl().Publish("Constraints"),
                                  Ctl().Publish("Enabled"),
                                  Ctl().Publish("Font"),
                                  Panel().Publish("FullRepaint"),
                                  Ctl().Publish("ParentColor", "False"),
                                  Ctl().Publish("ParentFont"),
                                  Ctl().Publish("ParentShowHint"),
                                  Ctl().Publish("ShowHint"),
                                  Win().Publish("TabOrder"),
                                  Win().Publish("TabStop"),
                                  Ctl().Publish("Visible"),
                                  Ctl().Publish("OnClick"),
                                  Ctl().Publish("OnDblClick"),
                                  Ctl().Publish("OnMouseDown"),
                                  Ctl().Publish("OnMouseMove"),
                                  Ctl().Publish("OnMouseUp"),
                                  Ctl().Publish("OnResize"),
                              }}};
} // namespace

const TPropCatalog& TCustomPanel::DeclaredProperties() {
    // Indexed by the enum's value, so the order must match TBevelCut: the outer default bvRaised
    // is 2, and at(2) yields "bvRaised".
    static const std::vector<String> kBevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    static const std::vector<String> kBorderNames = {"bsNone", "bsSingle"};
    // Built on the first call, so registrars running during static initialisation get a finished
    // catalog whichever file is initialised first.
    static const TPropCatalog catalog({
        Enum<TCustomPanel, TBevelCut>("BevelInner", kBevelNames.at(kDefaultBevelInner), kBevelNames,
                                      [](TCustomPanel& c, TBevelCut v) { c.SetBevelInner(v); }),
        Enum<TCustomPanel, TBevelCut>("BevelOuter", kBevelNames.at(kDefaultBevelOuter), kBevelNames,
                                      [](TCustomPanel& c, TBevelCut v) { c.SetBevelOuter(v); }),
        Int<TCustomPanel>("BevelWidth", IntToStr(kDefaultBevelWidth), kBevelWidthRange,
                          [](TCustomPanel& c, int v) { c.SetBevelWidth(v); }),
        Int<TCustomPanel>("BorderWidth", IntToStr(kDefaultBorderWidth), kBorderWidthRange,
                          [](TCustomPanel& c, int v) { c.SetBorderWidth(v); }),
        Enum<TCustomPanel, TBorderStyle>(
            "BorderStyle", kBorderNames.at(kDefaultBorderStyle), kBorderNames,
            [](TCustomPanel& c, TBorderStyle v) { c.SetBorderStyle(v); }),
        Bool<TCustomPanel>("FullRepaint", BoolText(kDefaultFullRepaint),
                           [](TCustomPanel& c, bool v) { c.SetFullRepaint(v); }),
    });
    return catalog;
}
