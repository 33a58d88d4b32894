#pragma once
// The base of every control: bounds, visibility, parent, font and colour, messages, pointer input.
#include "platform/graphics/Graphics.h"
#include "platform/objects/Classes.h"
#include "platform/objects/Messages.h"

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
// Horizontal placement of a control's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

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

    // Its place in the parent's list of windowless children (or of windowed ones).
    std::size_t IndexInParent() const { return FIndexInParent; }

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

    // The largest image the window system keeps for the control: its own size, or the client
    // size of a window of its own that it moves into. Held to the pixel bound of a bitmap.
    virtual TPoint ImageExtent() const { return TPoint{FWidth, FHeight}; }
    // The bytes of pixels the control keeps at its present size: its window's image, bitmaps
    // it draws through. A card's sum is held to a ceiling when its description is read.
    virtual long long KeptPixelBytes() const { return 0; }

  protected:
    void Loaded() override;
    void BeforeDestruction() override;
    // The largest width or height the control takes, however it is sized (form data, code,
    // alignment, anchors); a control that keeps bitmaps of its size lowers it.
    virtual int MaxExtent() const;
    virtual void BoundsChanged() {}
    // The parent has laid out its children anew: its size, or what it aligns, has changed.
    virtual void ParentRealigned() {}
    virtual void VisibleChanged() {}
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void ColorChanged() {}
    // Takes bounds the window system has already applied its own limits to: the constraints
    // and the anchor rules recorded from the parent stay as they are.
    void SetBoundsFromWindowSystem(int ALeft, int ATop, int AWidth, int AHeight);

    // Mouse-enter and mouse-leave pass on to the parent.
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);

  private:
    // A parent sets its children's Parent as it lists them, and lays them out without
    // recording new anchor rules.
    friend class TWinControl;
    void DoAutoSize();
    // Font and colour in effect after parent inheritance.
    void ParentFontChanged();
    void ParentColorChanged();
    // Anchor rules: bounds and parent client size recorded when they were last set.
    void UpdateAnchorRules();
    void ApplyAnchors(int ParentClientWidth, int ParentClientHeight);

    bool FMouseDownInside = false;
    bool FInAnchoring = false;
    // The window system set the size: its own limits already applied.
    bool FUnconstrained = false;
    // The published properties declare these as their defaults.
    static constexpr bool kDefaultVisible = true;
    static constexpr bool kDefaultEnabled = true;
    static constexpr TAlign kDefaultAlign = alNone;
    static constexpr bool kDefaultAutoSize = false;
    static constexpr TColor kDefaultColor = clWindow;
    static constexpr bool kDefaultParentFont = true;
    static constexpr bool kDefaultParentColor = false;
    static constexpr bool kDefaultShowHint = false;
    static constexpr bool kDefaultParentShowHint = true;
    static constexpr TBiDiMode kDefaultBiDiMode = bdLeftToRight;
    static constexpr bool kDefaultParentBiDiMode = true;

    TWinControl* FParent = nullptr;
    // Its place in the parent's list of windowless or of windowed children.
    std::size_t FIndexInParent = 0;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = kDefaultVisible;
    bool FEnabled = kDefaultEnabled;
    TAlign FAlign = kDefaultAlign;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = kDefaultAutoSize;
    TColor FColor = kDefaultColor;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = kDefaultParentFont;
    bool FParentColor = kDefaultParentColor;
    String FCaption;
    bool FShowHint = kDefaultShowHint, FParentShowHint = kDefaultParentShowHint;
    String FHint;
    int FCursor = 0, FHelpContext = 0;
    TBiDiMode FBiDiMode = kDefaultBiDiMode;
    bool FParentBiDiMode = kDefaultParentBiDiMode;
    TPopupMenu* FPopupMenu = nullptr;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption};
    TRect FAnchorOrigin;
    int FAnchorParentWidth = 0, FAnchorParentHeight = 0;
    bool FAnchorRecorded = false;
};

namespace props {
// What every control declares, published by name by the descendants that want it.
inline const TPropCatalog& Ctl() {
    return TControl::DeclaredProperties();
}
} // namespace props
