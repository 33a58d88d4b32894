#pragma once
// Controls: windowless and windowed, the parent tree, stacking order, messages, painting.
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"

#include <memory>
#include <vector>

class TWinControl;
class TForm;
class TPopupMenu;
class TPropCatalog;
class WidgetPeer;

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csSetCaption,
    csOpaque,
    csReplicatable,
    csNoStdEvents
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle };
using TShiftState = TSet<TShiftStateFlag>;
using TMouseEvent = std::function<void(TObject*, TMouseButton, TShiftState, int, int)>;
using TMouseMoveEvent = std::function<void(TObject*, TShiftState, int, int)>;
// May change the proposed size, or refuse the change by clearing Resize.
using TCanResizeEvent = std::function<void(TObject*, int& NewWidth, int& NewHeight, bool& Resize)>;
// May change the size limits (0 means none) before they apply to a new size.
using TConstrainedResizeEvent =
    std::function<void(TObject*, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

class TSizeConstraints : public TPersistent {
    PLATFORM_CLASS(TSizeConstraints, TPersistent)
  public:
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(int v);
    void SetMinHeight(int v);
    void SetMaxWidth(int v);
    void SetMaxHeight(int v);
    // Applies the limits (0 means none) to a proposed size.
    void Constrain(int& W, int& H) const;
    TNotifyEvent OnChange;

  private:
    void Changed();
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

class TControl : public TComponent {
    PLATFORM_CLASS(TControl, TComponent)
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    // Properties every control has but that only descendants publish.
    static const TPropCatalog& DeclaredProperties();

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    // The form that holds this control (itself when it is a form).
    TForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    virtual void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors v);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool v);
    // Asked for the size to take while AutoSize is on; returns whether it may resize.
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);

    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& v) { FHint = v; }
    int Cursor() const { return FCursor; }
    void SetCursor(int v) { FCursor = v; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int v) { FHelpContext = v; }
    // Kept for the form data; this platform lays text out left to right.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode v) { FBiDiMode = v; }
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool v) { FParentBiDiMode = v; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* v) { FPopupMenu = v; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle v) { FControlStyle = v; }

    virtual void Invalidate();
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }
    void BringToFront();

    // Delivers a message synchronously to WndProc; returns its result.
    std::intptr_t Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
    virtual void WndProc(TMessage& Message);
    // The fallback of WndProc for messages no class handles.
    virtual void DefaultHandler(TMessage& Message) { (void)Message; }

    virtual void Click();
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;
    TConstrainedResizeEvent OnConstrainedResize;

    // Pointer input, called by the binding (and by tests) in client coordinates.
    void MouseDownAt(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUpAt(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMoveAt(TShiftState Shift, int X, int Y);

    virtual bool IsWindowed() const { return false; }
    // Font and colour in effect after parent inheritance.
    void ParentFontChanged();
    void ParentColorChanged();

    // Anchor rules: bounds and parent client size recorded when they were last set.
    void UpdateAnchorRules();
    void ApplyAnchors(int ParentClientWidth, int ParentClientHeight);

  protected:
    void Loaded() override;
    void BeforeDestruction() override;
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void ColorChanged() {}
    virtual void EnabledChanged() {}
    void RequestAlign();
    void DoAutoSize();

    // Mouse-enter and mouse-leave pass on to the parent.
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);

    bool FMouseDownInside = false;
    bool FInAnchoring = false;
    // The window system set the size: its own limits already applied.
    bool FUnconstrained = false;

  private:
    friend class TWinControl;
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    TColor FColor = clWindow;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FParentColor = false;
    String FCaption;
    bool FShowHint = false, FParentShowHint = true;
    String FHint;
    int FCursor = 0, FHelpContext = 0;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TPopupMenu* FPopupMenu = nullptr;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption};
    TRect FAnchorOrigin;
    int FAnchorParentWidth = 0, FAnchorParentHeight = 0;
    bool FAnchorRecorded = false;
};

// A windowless control: paints through a canvas onto its parent's surface at its position.
class TGraphicControl : public TControl {
    PLATFORM_CLASS(TGraphicControl, TControl)
  public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // Valid while the control paints: the parent's surface, offset and clipped to the control.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Called by the parent's painting with the canvas bound.
    void PaintTo(std::unique_ptr<TCanvas::Surface> S);

  protected:
    virtual void Paint() {}

  private:
    std::unique_ptr<TCanvas> FCanvas;
};

class TWinControl : public TControl {
    PLATFORM_CLASS(TWinControl, TControl)
  public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    static const TPropCatalog& DeclaredProperties();

    // Windowless children in stacking order from the bottom, then windowed children.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int Index) const;
    void InsertControl(TControl* C);
    void RemoveControl(TControl* C);
    // Topmost windowless child containing the client point, or nullptr.
    TControl* ControlAtPos(TPoint P) const;

    bool IsWindowed() const override { return true; }
    WidgetPeer* Peer() const { return FPeer.get(); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v);
    void UpdateTabOrder();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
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

    void SetParent(TWinControl* AParent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

  protected:
    void SetPeer(std::unique_ptr<WidgetPeer> P);
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void BeforeDestruction() override;
    virtual void ChildrenChanged() {}

  private:
    friend class TControl;
    std::vector<TControl*> FControls;
    std::vector<TControl*> FWinControls;
    std::unique_ptr<WidgetPeer> FPeer;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FRealigning = false;
};

// A windowed control with its own canvas and Paint.
class TCustomControl : public TWinControl {
    PLATFORM_CLASS(TCustomControl, TWinControl)
  public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void PaintWindow(TCanvas& Canvas) override;

  protected:
    virtual void Paint() {}
    // Marks the control opaque: the background need not be erased before Paint.
    void SetOpaque(bool v);

  private:
    std::unique_ptr<TCanvas> FCanvas;
};

class TCustomPanel : public TCustomControl {
    PLATFORM_CLASS(TCustomPanel, TCustomControl)
  public:
    explicit TCustomPanel(TComponent* AOwner);
    static const TPropCatalog& DeclaredProperties();
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool v) { FFullRepaint = v; }

  protected:
    // Background in Color, bevels and border, and the caption centred.
    void Paint() override;

  private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
    PLATFORM_CLASS(TPanel, TCustomPanel)
  public:
    using TCustomPanel::TCustomPanel;
};

// Shorthands for a class's property table: what the control bases declare, published by name.
namespace props {
inline const TPropCatalog& Ctl() {
    return TControl::DeclaredProperties();
}
inline const TPropCatalog& Win() {
    return TWinControl::DeclaredProperties();
}
inline const TPropCatalog& Panel() {
    return TCustomPanel::DeclaredProperties();
}
} // namespace props

// Sends CM_MOUSELEAVE to the old and CM_MOUSEENTER to the new control under the pointer.
void SetControlUnderPointer(TControl* C);
TControl* ControlUnderPointer();
// Finds the control under a screen point across the program's visible forms.
TControl* FindControlAtScreen(TPoint ScreenPoint);
// The pointer moved to a screen point: updates the tracked control (real events and tests).
void PointerMovedTo(TPoint ScreenPoint);
