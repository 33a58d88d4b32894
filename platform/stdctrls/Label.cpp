/*
 * Draws a windowless text label and fits its bounds to the text. Changes of caption, font,
 * wrapping and auto-sizing go through AdjustBounds, which does nothing while the form loads;
 * Loaded then makes the one fit that counts. Paint fills the background, sets up the canvas font
 * and measures the text through TextBox only when the layout or a partial repaint calls for it.
 * TextBox keeps its last result and checks it against the current inputs, so no setter has to
 * clear it.
 */
#include "platform/stdctrls/Label.h"

#include "platform/controls/StandardControlProperties.h"
#include "platform/seam/CanvasBinding.h"

namespace {
// A label takes its parent's colour and fits its text unless told otherwise.
constexpr bool kLabelParentColor = true;
constexpr bool kLabelAutoSize = true;
} // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(TControlStyle{csReplicatable, csClickEvents, csSetCaption});
    SetBounds(0, 0, 65, 17);
    SetParentColor(kLabelParentColor);
    // The base version only, so the constructor does not measure any text.
    TControl::SetAutoSize(kLabelAutoSize);
}

void TLabel::SetAlignment(TAlignment v) {
    // Alignment moves the text within the present bounds, so a repaint is enough; AdjustBounds
    // uses the new value at its next fit.
    if (v != FAlignment) {
        FAlignment = v;
        Invalidate();
    }
}
void TLabel::SetLayout(TTextLayout v) {
    if (v != FLayout) {
        FLayout = v;
        Invalidate();
    }
}
void TLabel::SetTransparent(bool v) {
    if (v != FTransparent) {
        FTransparent = v;
        Invalidate();
    }
}

void TLabel::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool v) {
    TControl::SetAutoSize(v);
    // Turning auto-sizing off leaves the label at its present size, because AdjustBounds then
    // returns at once.
    AdjustBounds();
}

void TLabel::CaptionChanged() {
    AdjustBounds();
}
void TLabel::FontChanged() {
    AdjustBounds();
}

void TLabel::Loaded() {
    // The base class goes first: AdjustBounds still returns early for as long as IsLoading()
    // holds.
    TGraphicControl::Loaded();
    AdjustBounds();
}

String WithoutMnemonics(const String& Caption) {
    // An ampersand marks a mnemonic, two stand for one.
    String text;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        // The test itself steps past the ampersand, so the character after it is copied whatever
        // it is: "&File" gives "File" and "A && B" gives "A & B". A lone ampersand at the end is
        // dropped.
        if (Caption[i] == '&' && ++i == Caption.size()) break;
        text += Caption[i];
    }
    return text;
}

TAccessibleInfo TLabel::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Role = TAccessibleRole::StaticText;
    info.Name = WithoutMnemonics(Caption());
    info.States.Disabled = !Enabled();
    return info;
}

void TLabel::AdjustBounds() {
    if (!AutoSize() || IsLoading()) return;
    TCanvas measure;
    measure.Font()->Assign(*Font());
    // The present width goes in as the limit at which wrapped text breaks; the height is for the
    // measurement to fill in.
    TRect r = Rect(0, 0, Width(), 0);
    unsigned flags = DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u);
    // A blank stands in for an empty caption, so that the label keeps the height of a line of
    // text.
    measure.DrawText(Caption().empty() ? String(" ") : Caption(), r, flags);
    // The width of a label aligned to the top or bottom belongs to its parent's layout, so only
    // the height follows the text.
    if (Align() == alTop || Align() == alBottom) {
        SetBounds(Left(), Top(), Width(), r.Height());
        return;
    }
    int left = Left();
    // Keeps the edge or centre that the text is aligned to in place. A label at Left 100, 60 wide,
    // whose text needs 40, moves to 120 when right-justified (right edge still 160) and to 110
    // when centred.
    if (FAlignment == taRightJustify)
        left = Left() + Width() - r.Width();
    else if (FAlignment == taCenter)
        left = Left() + (Width() - r.Width()) / 2;
    SetBounds(left, Top(), r.Width(), r.Height());
}

TRect TLabel::TextBox(TCanvas& Canvas, unsigned Flags) {
    const TRect client = ClientRect();
    const std::optional<TMeasured>& m = FMeasured;
    if (!m || m->Caption != Caption() || !(m->Font == *Canvas.Font()) ||
        m->Width != client.Width() || m->Flags != Flags) {
        TMeasured& now = FMeasured.emplace();
        // DrawText reads the width limit from this rectangle and writes the measured box back into
        // it.
        now.Box = client;
        Canvas.DrawText(Caption(), now.Box, Flags | DT_CALCRECT);
        now.Caption = Caption();
        now.Font.Assign(*Canvas.Font());
        now.Width = client.Width();
        now.Flags = Flags;
    }
    return FMeasured->Box;
}

void TLabel::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (!FTransparent) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    // Set after the fill, which needs a solid brush; a clear one keeps the text from painting a
    // background of its own.
    c.Brush()->SetStyle(bsClear);
    c.Font()->Assign(*Font());
    // Changes the canvas's copy of the font only, so the label's own colour returns once it is
    // enabled.
    if (!Enabled()) c.Font()->SetColor(clGray);
    unsigned flags = FAlignment == taCenter         ? DT_CENTER
                     : FAlignment == taRightJustify ? DT_RIGHT
                                                    : DT_LEFT;
    if (FWordWrap) flags |= DT_WORDBREAK;
    // The text is measured only where that pays: to place it below the top, or to leave it out
    // of a paint that reaches part of the label only.
    const TCanvas::Surface* s = c.GetSurface();
    // Without a surface there is no clip to ask for, and the paint counts as a whole one.
    const TRect clip = s ? SurfaceClipRect(*s) : r;
    const bool partly =
        clip.Left > r.Left || clip.Top > r.Top || clip.Right < r.Right || clip.Bottom < r.Bottom;
    if (FLayout == tlTop && !partly) {
        c.DrawText(Caption(), r, flags);
        return;
    }
    const TRect box = TextBox(c, flags);
    if (FLayout != tlTop) {
        // In a label 40 high, text 16 high starts at 12 when centred and at 24 at the bottom. Text
        // taller than the label gives a negative offset and starts above its top.
        const int offset =
            FLayout == tlCenter ? (r.Height() - box.Height()) / 2 : r.Height() - box.Height();
        r.Top += offset;
    }
    // The lines' band across the whole width, with room for a glyph that hinting puts a pixel
    // or two past its cell: a paint that does not reach it leaves the label its background.
    constexpr int kInkSlack = 2;
    const TRect lines = Rect(r.Left, r.Top - kInkSlack, r.Right, r.Top + box.Height() + kInkSlack);
    if (s && !SurfaceReaches(*s, lines)) return;
    c.DrawText(Caption(), r, flags);
}

namespace {
using namespace props;

const TClassRegistrar kLabel{
    {"TLabel",
     "TGraphicControl",
     Creator<TLabel>(),
     {
         Ctl().Publish("Align"),
         Enum<TLabel, TAlignment>("Alignment", "taLeftJustify", AlignmentNames(),
                                  [](TLabel& c, TAlignment v) { c.SetAlignment(v); }),
         Ctl().Publish("Anchors"),
         Ctl().Publish("AutoSize", BoolText(kLabelAutoSize)),
         Ctl().Publish("BiDiMode"),
         Ctl().Publish("Caption"),
         Ctl().Publish("Color", "clBtnFace"),
         Ctl().Publish("Constraints"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("Font"),
         Enum<TLabel, TTextLayout>("Layout", "tlTop", {"tlTop", "tlCenter", "tlBottom"},
                                   [](TLabel& c, TTextLayout v) { c.SetLayout(v); }),
         Ctl().Publish("ParentBiDiMode"),
         Ctl().Publish("ParentColor", BoolText(kLabelParentColor)),
         Ctl().Publish("ParentFont"),
         Ctl().Publish("ParentShowHint"),
         Ctl().Publish("PopupMenu"),
         Ctl().Publish("ShowHint"),
         Bool<TLabel>("Transparent", BoolText(TLabel::kDefaultTransparent),
                      [](TLabel& c, bool v) { c.SetTransparent(v); }),
         Ctl().Publish("Visible"),
         Bool<TLabel>("WordWrap", BoolText(TLabel::kDefaultWordWrap),
                      [](TLabel& c, bool v) { c.SetWordWrap(v); }),
         Ctl().Publish("OnClick"),
         Ctl().Publish("OnDblClick"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
     }}};
} // namespace
