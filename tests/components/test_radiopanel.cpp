// The radio panel: its construction, FinalAnchors before and after it lies in a popup, its
// own copy of Lines, and hiding itself once in the designer.
#include "SetupCtrls/RadioPanel.h"
#include "platform/controls/FormData.h"

#include <gtest/gtest.h>

namespace {

const TAnchors kLeftTop{akLeft, akTop};
const TAnchors kAllSides{akLeft, akTop, akRight, akBottom};

// Paints the panel directly into a bitmap, so the result does not depend on Visible. The pixel is
// read from the middle, away from bevel and border: (97, 50) for a client area of 194 by 100. The
// paint can change the panel in the designer, and some tests call this for that effect alone.
TColor PaintedColour(TRadioPanel& Panel) {
    TBitmap surface;
    surface.SetSize(Panel.ClientWidth(), Panel.ClientHeight());
    Panel.PaintWindow(*surface.Canvas());
    return surface.Canvas()->Pixel(Panel.ClientWidth() / 2, Panel.ClientHeight() / 2);
}

TEST(RadioPanel, NewPanelDefaults) {
    TOwned<TForm> owner(new TForm(nullptr));
    auto* p = new TRadioPanel(owner.get());
    // The name has to be set for the caption check at the end to mean something: without one, an
    // empty caption would prove nothing.
    p->SetName("IENPanel");
    EXPECT_EQ(p->Width(), 194);
    EXPECT_EQ(p->Height(), 100);
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->BevelOuter(), bvNone);
    EXPECT_EQ(p->Lines()->Count(), 0);
    EXPECT_EQ(p->MemoHeight(), 58);
    EXPECT_EQ(p->Anchors(), kLeftTop);
    EXPECT_EQ(p->FinalAnchors(), kLeftTop);
    EXPECT_FALSE(p->RadioEnabled());
    EXPECT_FALSE(p->InPopup());
    EXPECT_FALSE(p->DesignHidden());
    EXPECT_EQ(p->StatusMemo(), nullptr);
    EXPECT_EQ(p->Color(), clBtnFace);
    // The caption never comes from the component name.
    EXPECT_FALSE(p->ControlStyle().Contains(csSetCaption));
    EXPECT_EQ(p->Caption(), "");
}

TEST(RadioPanel, FinalAnchorsApplyOnlyOnceInAPopup) {
    TOwned<TRadioPanel> p(new TRadioPanel(nullptr));
    p->SetFinalAnchors(kAllSides);
    EXPECT_EQ(p->FinalAnchors(), kAllSides);
    // Until the panel lies in a popup, the new value is only stored and the anchors in force stay
    // left and top.
    EXPECT_EQ(p->Anchors(), kLeftTop);

    p->MovedIntoPopup(nullptr);
    // A value different from the first one, so that Anchors can have got it only from the write
    // after the move.
    const TAnchors rightBottom{akRight, akBottom};
    p->SetFinalAnchors(rightBottom);
    EXPECT_EQ(p->FinalAnchors(), rightBottom);
    EXPECT_EQ(p->Anchors(), rightBottom);
}

TEST(RadioPanel, LinesAreTheirOwnCopy) {
    TOwned<TRadioPanel> p(new TRadioPanel(nullptr));
    // The list is remembered before the write, so the later comparison shows that SetLines fills
    // the existing object instead of replacing it.
    TStrings* own = p->Lines();
    TStringList given;
    given.Add("To enable user interrupts on port C, install this jumper.");
    p->SetLines(given);
    given.SetStrings(0, "changed");
    given.Add("more");
    EXPECT_EQ(p->Lines(), own);
    ASSERT_EQ(p->Lines()->Count(), 1);
    EXPECT_EQ(p->Lines()->Strings(0), "To enable user interrupts on port C, install this jumper.");
    // Writing the panel's own list back to it keeps its contents.
    p->SetLines(*p->Lines());
    // A SetLines that cleared its list before reading the source would leave a count of 0 here,
    // because source and target are the same object.
    EXPECT_EQ(p->Lines()->Count(), 1);
}

TEST(RadioPanel, RunTimePaintLeavesVisibleAlone) {
    TOwned<TRadioPanel> p(new TRadioPanel(nullptr));
    p->SetColor(clWhite);
    EXPECT_EQ(PaintedColour(*p), clWhite);
    EXPECT_FALSE(p->Visible());
    p->SetVisible(true);
    // Called for its side effects only: this time the panel is visible, so a paint that hid it
    // would show in the next check.
    PaintedColour(*p);
    EXPECT_TRUE(p->Visible());
    EXPECT_FALSE(p->DesignHidden());
}

TEST(RadioPanel, DesignTimePaintHidesThePanelOnce) {
    TOwned<TRadioPanel> p(new TRadioPanel(nullptr));
    p->SetDesigning(true);
    p->SetVisible(true);
    p->SetColor(clWhite);
    // The paint that hides the panel still draws it in its own colour.
    EXPECT_EQ(PaintedColour(*p), clWhite);
    EXPECT_FALSE(p->Visible());
    EXPECT_TRUE(p->DesignHidden());
    // Shown again by the designer, it stays shown.
    p->SetVisible(true);
    // DesignHidden is already set by now, so this second paint must not hide the panel again.
    PaintedColour(*p);
    EXPECT_TRUE(p->Visible());
}

TEST(RadioPanel, PublishedPropertiesLoad) {
    TOwned<TForm> root(new TForm(nullptr));
    std::vector<String> calls;
    // The handlers have to be registered before the form text is read, since the text refers to
    // them by name.
    root->RegisterMethod("PanelActivate",
                         TNotifyEvent([&](TObject*) { calls.push_back("activate"); }));
    root->RegisterMethod("PanelDeactivate",
                         TNotifyEvent([&](TObject*) { calls.push_back("deactivate"); }));
    root->RegisterMethod("PanelChange", TNotifyEvent([&](TObject*) { calls.push_back("change"); }));
    ReadFormData(*root, R"(object Root: TForm
  object IENPanel: TRadioPanel
    Left = 200
    Top = 248
    Width = 305
    Height = 89
    RadioEnabled = True
    Lines = (
      'To enable user interrupts on port C, install this jumper.')
    MemoHeight = 40
    FinalAnchors = [akLeft, akTop, akRight, akBottom]
    BevelOuter = bvLowered
    TabOrder = 1
    OnRadioChange = PanelChange
    OnActivate = PanelActivate
    OnDeactivate = PanelDeactivate
  end
end
)",
                 "test");
    auto* p = As<TRadioPanel>(root->FindComponent("IENPanel"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BoundsRect(), Bounds(200, 248, 305, 89));
    EXPECT_TRUE(p->RadioEnabled());
    EXPECT_EQ(p->Lines()->Items(),
              (std::vector<String>{"To enable user interrupts on port C, install this jumper."}));
    EXPECT_EQ(p->MemoHeight(), 40);
    EXPECT_EQ(p->FinalAnchors(), kAllSides);
    // FinalAnchors was loaded, but the panel is in no popup, so the anchors in force are still the
    // default ones.
    EXPECT_EQ(p->Anchors(), kLeftTop);
    EXPECT_EQ(p->BevelOuter(), bvLowered);
    EXPECT_EQ(p->TabOrder(), 1);
    EXPECT_FALSE(p->Visible());
    // Checked before the calls because an empty handler cannot be called. Calling them in a known
    // order then shows that each property got its own method.
    ASSERT_TRUE(p->OnRadioChange && p->OnActivate && p->OnDeactivate);
    p->OnRadioChange(p);
    p->OnActivate(p);
    p->OnDeactivate(p);
    EXPECT_EQ(calls, (std::vector<String>{"change", "activate", "deactivate"}));
}

} // namespace
