// The content panel of a highlight's popup: settings that the popup reads, and a panel that
// hides itself until the popup takes it in.
#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/BoardHighlight.h"
#include "platform/objects/TypeInfo.h"

TRadioPanel::TRadioPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetAnchors(FFinalAnchors);
    // The caption is never taken from the component name.
    SetControlStyle(ControlStyle().Exclude(csSetCaption));
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    FLines = std::make_unique<TStringList>();
    SetVisible(false);
}

TRadioPanel::~TRadioPanel() {
    // Highlights that still hold the panel forget it rather than keep a dangling reference.
    const std::vector<TBoardHighlight*> holders = std::move(FHolders);
    FHolders.clear();
    for (TBoardHighlight* h : holders)
        h->AssignRadioPanel(nullptr);
}

void TRadioPanel::SetLines(const TStrings& Value) {
    FLines->Assign(Value);
}

void TRadioPanel::SetFinalAnchors(TAnchors Value) {
    // Before the move into a popup the panel keeps its design anchors on the main form.
    if (FInPopup) SetAnchors(Value);
    FFinalAnchors = Value;
}

void TRadioPanel::MovedIntoPopup(TMemo* StatusMemo) {
    FInPopup = true;
    FStatusMemo = StatusMemo;
}

TPoint TRadioPanel::ImageExtent() const {
    return TPoint{Width(), Height() + FMemoHeight + kPopupChromeHeight};
}

long long TRadioPanel::KeptPixelBytes() const {
    const TPoint popup = ImageExtent();
    return 4LL * popup.X * popup.Y;
}

void TRadioPanel::Paint() {
    if (IsDesigning() && !FDesignHidden) {
        SetVisible(false);
        FDesignHidden = true;
    }
    TCustomPanel::Paint();
}

namespace {
using namespace props;

// No Caption, Font, Alignment or Anchors: the panel's caption stays empty, its font is its
// parent's, and its anchors come from FinalAnchors once it lies in a popup.
const TClassRegistrar kRadioPanel{
    {"TRadioPanel",
     "TCustomPanel",
     Creator<TRadioPanel>(),
     {
         Bool<TRadioPanel>("RadioEnabled", BoolText(TRadioPanel::kDefaultRadioEnabled),
                           [](TRadioPanel& c, bool v) { c.SetRadioEnabled(v); }),
         Lines<TRadioPanel>("Lines", [](TRadioPanel& c, const TStrings& v) { c.SetLines(v); }),
         Int<TRadioPanel>("MemoHeight", IntToStr(TRadioPanel::kDefaultMemoHeight), kExtentRange,
                          [](TRadioPanel& c, int v) { c.SetMemoHeight(v); }),
         Ctl().Publish("Align"),
         Set<TRadioPanel, TAnchors>("FinalAnchors", "[akLeft, akTop]",
                                    {"akLeft", "akTop", "akRight", "akBottom"},
                                    [](TRadioPanel& c, TAnchors v) { c.SetFinalAnchors(v); }),
         Panel().Publish("BevelInner"),
         Panel().Publish("BevelOuter"),
         Panel().Publish("BevelWidth"),
         Ctl().Publish("BiDiMode", ""),
         Panel().Publish("BorderWidth"),
         Panel().Publish("BorderStyle"),
         Ctl().Publish("Color", ColorText(TCustomPanel::kDefaultColor)),
         Ctl().Publish("Constraints"),
         Win().Publish("Ctl3D", ""),
         Ctl().Publish("Enabled"),
         Panel().Publish("FullRepaint"),
         Ctl().Publish("ParentBiDiMode"),
         Ctl().Publish("ParentColor"),
         Win().Publish("ParentCtl3D"),
         Ctl().Publish("ParentFont"),
         Ctl().Publish("ParentShowHint"),
         Ctl().Publish("PopupMenu"),
         Ctl().Publish("ShowHint", ""),
         Win().Publish("TabOrder"),
         Win().Publish("TabStop"),
         // The panel stays hidden until a popup shows it.
         Ctl().Publish("Visible", "False"),
         Event<TRadioPanel, TRadioPanelChangeEvent>(
             "OnRadioChange",
             [](TRadioPanel& c, TRadioPanelChangeEvent e) { c.OnRadioChange = e; }),
         Event<TRadioPanel, TNotifyEvent>("OnActivate",
                                          [](TRadioPanel& c, TNotifyEvent e) { c.OnActivate = e; }),
         Event<TRadioPanel, TNotifyEvent>(
             "OnDeactivate", [](TRadioPanel& c, TNotifyEvent e) { c.OnDeactivate = e; }),
         Ctl().Publish("OnCanResize"),
         Ctl().Publish("OnClick"),
         Ctl().Publish("OnConstrainedResize"),
         Ctl().Publish("OnDblClick"),
         Win().Publish("OnEnter"),
         Win().Publish("OnExit"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
         Ctl().Publish("OnResize"),
     }}};
} // namespace
