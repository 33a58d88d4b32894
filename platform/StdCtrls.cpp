/*
 * Implements labels, buttons, check boxes, memos, rich-text views and status bars, and lists the
 * properties each one publishes. Labels and status bars draw themselves on a canvas; the others
 * create a peer in their constructor and push changed settings to it. A memo's text lives in its
 * string list, whose change event updates the peer. Peers must exist before settings are pushed,
 * because a push without one does nothing.
 */
#include "platform/StdCtrls.h"

#include "platform/Peer.h"
#include "platform/RichText.h"
#include "platform/TypeInfo.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(TControlStyle{csReplicatable, csClickEvents, csSetCaption});
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
    // The qualified call passes by TLabel's own SetAutoSize, which would measure at once; the
    // bounds set above serve as the starting size.
    TControl::SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment v) {
    if (v != FAlignment) {
        FAlignment = v;
        // Alignment does not change the size of the text, so a repaint is enough. AdjustBounds
        // uses the value at its next run to decide which edge stays in place.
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
    // Wrapping changes the measured size, so the bounds are fitted first. The repaint is still
    // needed, because AdjustBounds returns early when AutoSize is off.
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool v) {
    TControl::SetAutoSize(v);
    // Switching on fits the label at once; switching off makes AdjustBounds return, so the last
    // size stays.
    AdjustBounds();
}

void TLabel::CaptionChanged() {
    AdjustBounds();
}
void TLabel::FontChanged() {
    AdjustBounds();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // Caption and font changes made during loading were not measured, so the fit is made up for
    // here, after the base call, because AdjustBounds gives up while IsLoading holds.
    AdjustBounds();
}

String WithoutMnemonics(const String& Caption) {
    // An ampersand marks a mnemonic, two stand for one.
    String text;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        // The increment steps over the marker and the next character is copied whatever it is:
        // "&Save && Exit" becomes "Save & Exit". A lone ampersand at the end is dropped.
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
    // The present width is the limit at which wrapped text breaks; without wrapping, the
    // measurement replaces it with the width of the text.
    TRect r = Rect(0, 0, Width(), 0);
    unsigned flags = DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u);
    // An empty caption is measured as one space, so the label keeps the height of a line.
    measure.DrawText(Caption().empty() ? String(" ") : Caption(), r, flags);
    // A label aligned to the top or bottom keeps its width, and only its height follows the text.
    if (Align() == alTop || Align() == alBottom) {
        SetBounds(Left(), Top(), Width(), r.Height());
        return;
    }
    int left = Left();
    // The edge the text leans on stays put. With left 100, width 65 and text 40 wide, right
    // alignment moves left to 125, and centring to 100 + 25 / 2 = 112.
    if (FAlignment == taRightJustify)
        left = Left() + Width() - r.Width();
    else if (FAlignment == taCenter)
        left = Left() + (Width() - r.Width()) / 2;
    SetBounds(left, Top(), r.Width(), r.Height());
}

void TLabel::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (!FTransparent) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    // With a clear brush the text is drawn without a filled box behind it, which a transparent
    // label depends on.
    c.Brush()->SetStyle(bsClear);
    c.Font()->Assign(*Font());
    // Must follow the Assign, which would overwrite the grey. Only the canvas font changes, so the
    // label's own font keeps its colour.
    if (!Enabled()) c.Font()->SetColor(clGray);
    unsigned flags = FAlignment == taCenter         ? DT_CENTER
                     : FAlignment == taRightJustify ? DT_RIGHT
                                                    : DT_LEFT;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (FLayout != tlTop) {
        // Measure first so that a wrapped text can be centred or put at the bottom.
        TRect m = r;
        c.DrawText(Caption(), m, flags | DT_CALCRECT);
        // In a label 40 high, text 16 high starts at 12 when centred and at 24 at the bottom. Text
        // taller than the label gives a negative offset and begins above the top edge.
        const int offset =
            FLayout == tlCenter ? (r.Height() - m.Height()) / 2 : r.Height() - m.Height();
        r.Top += offset;
    }
    c.DrawText(Caption(), r, flags);
}

// ---------------------------------------------------------------------------------------------
TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateButtonPeer(this));
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    // The peer takes both roles in one call, so the unchanged flag is sent again along with the
    // new one.
    if (Peer()) Peer()->SetButtonRoles(FDefault, FCancel);
}

void TButton::SetCancel(bool v) {
    if (v == FCancel) return;
    FCancel = v;
    if (Peer()) Peer()->SetButtonRoles(FDefault, FCancel);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateCheckBoxPeer(this));
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState v) {
    if (v == FState) return;
    FState = v;
    // The peer is told only checked or not, so cbGrayed reaches it as not checked.
    if (Peer()) Peer()->SetChecked(FState == cbChecked);
    // A change made by code counts as a click too, except during loading, when no handler should
    // run. The state is stored before this, so a handler reads the new value, and setting that
    // value again stops at the first line.
    if (!IsLoading()) Click();
}

void TCheckBox::UserToggled() {
    SetChecked(!Checked());
}

// ---------------------------------------------------------------------------------------------
TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TWinControl(AOwner), FLines(std::make_unique<TStringList>()) {
    // Edits made directly on the list arrive here as well, so the peer follows without a call to
    // SetLines. The lambda holds this, which is why the destructor removes it.
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
}

TCustomMemo::~TCustomMemo() {
    // The list outlives this body by a moment, and a change reported then would call into a memo
    // that is already being torn down.
    FLines->OnChange = nullptr;
}

void TCustomMemo::LinesChanged() {
    // Without a peer the text simply stays in the list, and the constructors of TMemo and
    // TRichEdit send it later.
    if (Peer()) Peer()->SetLines(FLines->Items());
}

void TCustomMemo::OptionsChanged() {
    if (!Peer()) return;
    // The style is split into a vertical and a horizontal flag: ssVertical gives true and false,
    // ssBoth gives true twice.
    Peer()->SetMemoOptions(FReadOnly, FScrollBars == ssVertical || FScrollBars == ssBoth,
                           FScrollBars == ssHorizontal || FScrollBars == ssBoth, FWordWrap);
}

void TCustomMemo::UserEdited(const String& Text) {
    if (!FReadOnly) SetText(Text);
}

void TCustomMemo::SetReadOnly(bool v) {
    if (v == FReadOnly) return;
    FReadOnly = v;
    OptionsChanged();
}

void TCustomMemo::SetScrollBars(TScrollStyle v) {
    if (v == FScrollBars) return;
    FScrollBars = v;
    OptionsChanged();
}

void TCustomMemo::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    OptionsChanged();
}

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {
    // The peer comes first because both pushes below return silently without one. The base
    // constructor cannot make them, since it runs before this line.
    SetPeer(CreateMemoPeer(this));
    OptionsChanged();
    LinesChanged();
}

TRichEdit::TRichEdit(TComponent* AOwner) : TCustomMemo(AOwner) {
    SetPeer(CreateMemoPeer(this));
    OptionsChanged();
    LinesChanged();
}

void TRichEdit::LoadFromRtf(const String& Rtf) {
    // The plain lines are left alone, so loading an empty text later brings them back to the peer.
    FRtf = Rtf;
    if (!Peer()) return;
    if (FRtf.empty())
        Peer()->SetLines(FLines->Items());
    else
        Peer()->SetDocument(ParseRtf(FRtf));
}

void TRichEdit::LinesChanged() {
    // The last source set wins: a change of the plain lines discards the RTF text before the peer
    // is updated.
    FRtf.clear();
    TCustomMemo::LinesChanged();
}

// ---------------------------------------------------------------------------------------------
TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 19);
    SetAlign(alBottom);
}

TStatusPanel& TStatusBar::AddPanel() {
    // The panel starts with default values and the caller fills it through the returned reference.
    // Call PanelsChanged after later edits to get a repaint.
    FPanels.emplace_back();
    PanelsChanged();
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
        // Each panel leaves a gap of 2 pixels at its right and at the top. In a bar 185 wide, two
        // panels with a first width of 50 cover 0 to 48 and 50 to 183.
        TRect r = Rect(x, 2, right - 2, ClientHeight());
        if (p.Bevel != pbNone) {
            Canvas.Pen()->SetStyle(psSolid);
            // The first colour draws the left and top edges, the second the right and bottom ones.
            // Dark before light looks sunken; a raised panel swaps them.
            Canvas.Pen()->SetColor(p.Bevel == pbLowered ? clBtnShadow : clBtnHighlight);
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

// ---------------------------------------------------------------------------------------------
namespace {
using namespace props;
// The order gives the values, with right as 1 and centre as 2.
const std::vector<String> kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};

// Publish copies the declaration made for an ancestor, and a second argument replaces its default,
// as with "True" for AutoSize, which matches the constructor. A name the ancestor lacks throws
// while these constants are being built, so a typing error stops the program at start.
const TClassRegistrar kLabel{
    {"TLabel",
     "TGraphicControl",
     Creator<TLabel>(),
     {
         Ctl().Publish("Align"),
         Enum<TLabel, TAlignment>("Alignment", "taLeftJustify", kAlignmentNames,
                                  [](TLabel& c, TAlignment v) { c.SetAlignment(v); }),
         Ctl().Publish("Anchors"),
         Ctl().Publish("AutoSize", "True"),
         Ctl().Publish("BiDiMode"),
         Ctl().Publish("Caption"),
         Ctl().Publish("Color", "clBtnFace"),
         Ctl().Publish("Constraints"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("Font"),
         Enum<TLabel, TTextLayout>("Layout", "tlTop", {"tlTop", "tlCenter", "tlBottom"},
                                   [](TLabel& c, TTextLayout v) { c.SetLayout(v); }),
         Ctl().Publish("ParentBiDiMode"),
         Ctl().Publish("ParentColor", "True"),
         Ctl().Publish("ParentFont"),
         Ctl().Publish("ParentShowHint"),
         Ctl().Publish("PopupMenu"),
         Ctl().Publish("ShowHint"),
         Bool<TLabel>("Transparent", "False", [](TLabel& c, bool v) { c.SetTransparent(v); }),
         Ctl().Publish("Visible"),
         Bool<TLabel>("WordWrap", "False", [](TLabel& c, bool v) { c.SetWordWrap(v); }),
         Ctl().Publish("OnClick"),
         Ctl().Publish("OnDblClick"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
     }}};

// What every windowed standard control publishes besides its own properties.
std::vector<TPropInfo> WindowedCommon(std::vector<TPropInfo> Own) {
    // Appended behind the class's own entries. Look-ups take the first match, so a class that
    // declares one of these names itself keeps its own version.
    for (const char* name :
         {"Align", "Anchors", "BiDiMode", "Constraints", "Enabled", "Font", "ParentBiDiMode",
          "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
          "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Own.push_back(Ctl().Publish(name));
    for (const char* name : {"Ctl3D", "ParentCtl3D", "TabOrder", "OnEnter", "OnExit"})
        Own.push_back(Win().Publish(name));
    return Own;
}

// The range on ModalResult accepts both ends, 0 and 32767. The TabStop default repeats what the
// constructor sets, so change the two together.
const TClassRegistrar kButton{
    {"TButton", "TWinControl", Creator<TButton>(),
     WindowedCommon({
         Bool<TButton>("Cancel", "False", [](TButton& c, bool v) { c.SetCancel(v); }),
         Ctl().Publish("Caption"),
         Bool<TButton>("Default", "False", [](TButton& c, bool v) { c.SetDefault(v); }),
         Int<TButton>("ModalResult", "0", {0, 32767},
                      [](TButton& c, int v) { c.SetModalResult(v); }),
         Win().Publish("TabStop", "True"),
     })}};

const TClassRegistrar kCheckBox{
    {"TCheckBox", "TWinControl", Creator<TCheckBox>(),
     WindowedCommon({
         Enum<TCheckBox, TAlignment>("Alignment", "taRightJustify", kAlignmentNames,
                                     [](TCheckBox& c, TAlignment v) { c.SetAlignment(v); }),
         Ctl().Publish("Caption"),
         Bool<TCheckBox>("Checked", "False", [](TCheckBox& c, bool v) { c.SetChecked(v); }),
         Ctl().Publish("Color", "clWindow"),
         Ctl().Publish("ParentColor", "False"),
         Enum<TCheckBox, TCheckBoxState>("State", "cbUnchecked",
                                         {"cbUnchecked", "cbChecked", "cbGrayed"},
                                         [](TCheckBox& c, TCheckBoxState v) { c.SetState(v); }),
         Win().Publish("TabStop", "True"),
     })}};

// A template because each setter lambda takes the concrete class M; both memo classes thus get
// equal lists without sharing an entry.
template <class M> std::vector<TPropInfo> MemoProperties() {
    return WindowedCommon({
        Ctl().Publish("Color", "clWindow"),
        Lines<M>("Lines", [](M& c, const TStrings& l) { c.SetLines(l); }),
        Ctl().Publish("ParentColor", "False"),
        Bool<M>("ReadOnly", "False", [](M& c, bool v) { c.SetReadOnly(v); }),
        Enum<M, TScrollStyle>("ScrollBars", "ssNone",
                              {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
                              [](M& c, TScrollStyle v) { c.SetScrollBars(v); }),
        Win().Publish("TabStop", "True"),
        Bool<M>("WordWrap", "True", [](M& c, bool v) { c.SetWordWrap(v); }),
    });
}
// Carries no properties, but the memo classes name it as their parent and reach TWinControl
// through it.
const TClassRegistrar kCustomMemo{{"TCustomMemo", "TWinControl", {}, {}}};
const TClassRegistrar kMemo{{"TMemo", "TCustomMemo", Creator<TMemo>(), MemoProperties<TMemo>()}};
const TClassRegistrar kRichEdit{
    {"TRichEdit", "TCustomMemo", Creator<TRichEdit>(), MemoProperties<TRichEdit>()}};

// The colour default matches the one the constructor sets.
const TClassRegistrar kStatusBar{
    {"TStatusBar", "TWinControl", Creator<TStatusBar>(),
     WindowedCommon({
         Ctl().Publish("Color", "clBtnFace"),
         Bool<TStatusBar>("SimplePanel", "False",
                          [](TStatusBar& c, bool v) { c.SetSimplePanel(v); }),
     })}};
} // namespace
