#pragma once
// Forms: top-level windows with a frame, a caption, a menu bar and the active control.
#include "platform/controls/FormData.h"
#include "platform/controls/WinControl.h"
#include "platform/objects/Menus.h"
#include "platform/objects/WindowPlacement.h"

#include <optional>

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Frame and caption sizes of a window, outside its client area.
struct TNonClientMetrics {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TNonClientMetrics NonClientMetricsFor(TFormBorderStyle Style);

class TForm : public TWinControl {
    PLATFORM_CLASS(TForm, TWinControl)
  public:
    static constexpr bool kDefaultAutoScroll = true;
    // A form without form data (fills itself in code).
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    int ClientWidth() const override;
    int ClientHeight() const override;
    TPoint ClientOrigin() const override;
    TNonClientMetrics NonClient() const;
    // The window's image, four bytes a pixel.
    long long KeptPixelBytes() const override { return 4LL * Width() * Height(); }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle v);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState v);
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* v);
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* v);
    // What the window is about, read by screen readers as the window opens.
    const String& Description() const { return FDescription; }
    void SetDescription(const String& v);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool v) { FAutoScroll = v; }
    bool Active() const;

    void Close();
    // Makes the form visible, in its normal state when the window system had minimised it,
    // and brings it to the front.
    void Show() override;
    // The window system shows the window minimised (by the user, or with its main window).
    bool Minimized() const { return FMinimized; }
    void SetFocus() override;
    bool CanFocus() const override;
    void SetVisible(bool v) override;
    void BringToFront();

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

    // Where the program, or the user by moving the window, put its outer top-left corner; the
    // window manager's own moves never change it. None while the window manager is to choose.
    const std::optional<TPoint>& Place() const { return FPlacement.Place(); }

    // Binding and tests: the window system changed what the form knows of itself.
    void ReconcileGeometry(int Left, int Top, int Width, int Height);
    // The window system's word on the window, in screen coordinates: Client is the area
    // below the frame (menu bar included), Frame the outer rectangle. A frame with a negative
    // margin, or margins thicker than the window's client area, is not believed; the layer's own
    // metrics stand in for it. Returns true when a window whose place the program keeps is not
    // at it because the window manager moved it: the binding asks for the place again.
    bool WindowPlaced(const TRect& Client, const TRect& Frame);
    // The window manager framed the window anew (it started again, or took the window over):
    // where it puts the window next is its own doing.
    void WindowReframed();
    void CloseRequestedByUser() { Close(); }
    void MinimizedBySystem(bool Value) { FMinimized = Value; }
    // Enter and Esc press the default and cancel buttons.
    bool PressDefaultButton();
    virtual bool PressCancelButton();

    // Form data: reads the named embedded form, then runs OnCreate.
    void InitFromFormData(const String& ResourceName);
    void InitFromText(const String& Text, const String& SourceName,
                      const TFormDataOptions& Options = {});

  protected:
    void BoundsChanged() override;
    void CaptionChanged() override;
    void WndProc(TMessage& Message) override;
    virtual void DoCreate();
    virtual void DoActivate();
    virtual void DoDeactivate();
    void BeforeDestruction() override;

  private:
    // Activation tells the old form first and the new one after, through their handlers.
    friend void ActivateForm(TForm*);
    void ApplyPosition();
    // The window system reports the real frame (or none). Outer sizes, and the size limits
    // given in outer sizes, follow it.
    void SetRealFrame(std::optional<TNonClientMetrics> F);
    // The main window goes where the window manager and the user put it; the program keeps
    // the places of the others.
    bool KeepsPlace() const;
    // The left and top edges of the frame the client area is placed by, less the menu bar.
    TPoint PlacementFrame() const;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDefaultPosOnly;
    TWindowState FWindowState = wsNormal;
    TMainMenu* FMenu = nullptr;
    TWinControl* FActiveControl = nullptr;
    bool FAutoScroll = kDefaultAutoScroll;
    bool FPositioned = false;
    bool FShownOnce = false;
    bool FMinimized = false;
    bool FFromWindowSystem = false;
    std::optional<TNonClientMetrics> FRealFrame;
    String FDescription;
    TWindowPlacement FPlacement;
};

// The control that Tab reaches first in Container: its windowed children by TabOrder (those
// without one in creation order), looking into those that hold controls of their own; only a
// visible, enabled one with TabStop counts. nullptr when there is none.
TWinControl* FirstTabStop(const TWinControl* Container);

// Makes a form the active one: the old form hears WM_ACTIVATE (inactive) and OnDeactivate
// first, then the new one WM_ACTIVATE (active) and OnActivate. nullptr deactivates.
void ActivateForm(TForm* Form);
