#pragma once
// A control with a window of its own, and the parent of other controls.
#include "platform/controls/ChildIndex.h"
#include "platform/controls/Control.h"

class WidgetPeer;

class TWinControl : public TControl {
    PLATFORM_CLASS(TWinControl, TControl)
  public:
    static constexpr bool kDefaultTabStop = false;
    static constexpr bool kDefaultCtl3D = true;
    static constexpr bool kDefaultParentCtl3D = true;
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    static const TPropCatalog& DeclaredProperties();

    // Windowless children in stacking order from the bottom, then windowed children.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int Index) const;
    // Topmost windowless child containing the client point, or nullptr.
    TControl* ControlAtPos(TPoint P) const;

    bool IsWindowed() const override { return true; }
    WidgetPeer* Peer() const { return FPeer.get(); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    virtual bool CanFocus() const;
    virtual void SetFocus();
    // Kept for the form data; this platform draws every control in its own style.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v) { FCtl3D = v; }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v) { FParentCtl3D = v; }
    // Fired when the control becomes, or stops being, its form's active control.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void Invalidate() override;
    // Marks part of the client area, in client coordinates, to be painted again.
    void InvalidateRect(const TRect& R);
    void Update() override;
    // Lays out aligned children, then anchored ones, against the client size.
    void Realign();
    // Makes the client area exactly as large as the bounding box of the visible children.
    void FitToControls();

    // Windowless children paint after the control itself; called by the binding. Only
    // those that reach into the canvas's clip rectangle paint, and none from StopAt up.
    void PaintWindowlessChildren(TCanvas& Canvas, const TControl* StopAt = nullptr);
    virtual void PaintWindow(TCanvas& Canvas);

    void SetEnabled(bool v) override;

  protected:
    void SetPeer(std::unique_ptr<WidgetPeer> P);
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void BeforeDestruction() override;

  private:
    // A control joins and leaves its parent's lists as its Parent changes, and moves within
    // them when it comes to the front.
    friend class TControl;
    void InsertControl(TControl* C);
    void RemoveControl(TControl* C);
    // The list C lies in (stacking order), found through C's own place in it.
    std::vector<TControl*>& ListOf(const TControl* C);
    // Numbers the places of List from First on, after an insertion or a removal there.
    static void Renumber(std::vector<TControl*>& List, std::size_t First);
    // Tab order: the windowed children sorted by TabOrder, then by when they joined. Each
    // change moves one child and tells its widget its new neighbours once.
    void JoinTabOrder(TWinControl* C);
    void LeaveTabOrder(TWinControl* C);
    // Tells the widget that a windowless child changed.
    void WindowlessChildChanged(const TControl* C);
    std::vector<TControl*> FControls;
    std::vector<TControl*> FWinControls;
    std::vector<TWinControl*> FTabList;
    unsigned FTabSequence = 0;
    // Counts changes of FControls, so that a paint can tell whether its snapshot still holds.
    unsigned FControlsVersion = 0;
    // Where the windowless children lie, for reads beneath one of them; taken again after a
    // change of FControls (FChildIndexVersion behind) or of a child's bounds (cleared).
    TChildIndex FChildIndex;
    unsigned FChildIndexVersion = 0;
    std::unique_ptr<WidgetPeer> FPeer;
    int FTabOrder = -1;
    // When this control joined its parent; breaks ties between equal TabOrders.
    unsigned FTabJoined = 0;
    bool FTabStop = kDefaultTabStop;
    bool FCtl3D = kDefaultCtl3D;
    bool FParentCtl3D = kDefaultParentCtl3D;
    bool FRealigning = false;
};

namespace props {
inline const TPropCatalog& Win() {
    return TWinControl::DeclaredProperties();
}
} // namespace props
