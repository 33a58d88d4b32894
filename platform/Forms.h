#pragma once
// Forms, the application object, the screen, and the services tests can set.
#include "platform/Controls.h"
#include "platform/FormData.h"
#include "platform/HiddenWindows.h"
#include "platform/Menus.h"

#include <optional>
#include <vector>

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
    // A form without form data (fills itself in code).
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    int ClientWidth() const override;
    int ClientHeight() const override;
    TPoint ClientOrigin() const override;
    TNonClientMetrics NonClient() const;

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

    // Binding and tests: the window system changed what the form knows of itself.
    void ReconcileGeometry(int Left, int Top, int Width, int Height);
    // The window system's word on the window, in screen coordinates: Client is the area
    // below the frame (menu bar included), Frame the outer rectangle. A frame with a negative
    // margin, or margins thicker than the window's client area, is not believed; the layer's own
    // metrics stand in for it.
    void WindowPlaced(const TRect& Client, const TRect& Frame);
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
    friend void ActivateForm(TForm*);
    void ApplyPosition();
    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDefaultPosOnly;
    TWindowState FWindowState = wsNormal;
    TMainMenu* FMenu = nullptr;
    TWinControl* FActiveControl = nullptr;
    bool FAutoScroll = true;
    bool FPositioned = false;
    bool FShownOnce = false;
    bool FMinimized = false;
    bool FFromWindowSystem = false;
    std::optional<TNonClientMetrics> FRealFrame;

  public:
    // The window system reports the real frame (or none). Outer sizes, and the size limits
    // given in outer sizes, follow it.
    void SetRealFrame(std::optional<TNonClientMetrics> F);
};

// Makes a form the active one: the old form hears WM_ACTIVATE (inactive) and OnDeactivate
// first, then the new one WM_ACTIVATE (active) and OnActivate. nullptr deactivates.
void ActivateForm(TForm* Form);

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
    PLATFORM_CLASS(TApplication, TComponent)
  public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    // Creates a form owned by the application; the first becomes the main form.
    template <class T, class... Args> T* CreateForm(Args&&... A) {
        T* f = new T(this, std::forward<Args>(A)...);
        if (!FMainForm) FMainForm = f;
        return f;
    }
    TForm* MainForm() const { return FMainForm; }
    void SetMainForm(TForm* F) { FMainForm = F; }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Delivers pending events without waiting (tests).
    void ProcessMessages();
    // Called by the message loop when its queue is empty.
    void Idle();

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    const String& Title() const { return FTitle; }
    void SetTitle(const String& v) { FTitle = v; }

    // The standard exception report: a message box with the error's text; the loop goes on.
    // Call from a catch block.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);
    int MessageBox(const String& Text, const String& Caption, unsigned Flags);

  private:
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    String FTitle;
};

extern TApplication* Application;

class TScreen : public TComponent {
    PLATFORM_CLASS(TScreen, TComponent)
  public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    int Width() const;
    int Height() const;
    // The part of the monitor showing Form that windows may cover (panels left out).
    TRect WorkAreaFor(const TForm* Form) const;
    // Every form in creation order, hidden ones included.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int Index) const { return FForms.at(Index); }
    TForm* ActiveForm() const { return FActiveForm; }
    // Visible forms that are not minimised, topmost first (stay-on-top ones above the others).
    std::vector<TForm*> FormsByZOrder() const;

    void AddForm(TForm* F);
    void RemoveForm(TForm* F);
    void RaiseForm(TForm* F);

  private:
    friend void ActivateForm(TForm*);
    std::vector<TForm*> FForms;
    std::vector<TForm*> FZOrder; // bottom first
    TForm* FActiveForm = nullptr;
};

extern TScreen* Screen;

// Creates and frees the global application and screen objects.
void CreateApplicationObjects();
void DestroyApplicationObjects();

// One place through which the pointer position, the screen size and message-box answers
// come; tests set them, the program leaves them to the window system.
struct TPlatformServices {
    std::optional<TPoint> CursorPos;
    std::optional<TPoint> ScreenSize;
    // The work area of every monitor (with a panel, unlike ScreenSize alone).
    std::optional<TRect> WorkArea;
    // Answers a message box instead of showing one; gets text, caption and flags.
    std::function<int(const String&, const String&, unsigned)> MessageBoxAnswer;
    // Makes the window system refuse new timers.
    bool RefuseTimers = false;
};
TPlatformServices& Services();

TPoint GetCursorPos();

// A form whose window picture (client area with its menu bar) is to be written as a PNG file.
struct TFormPicture {
    TForm* Form;
    String FileName;
};
// Writes each form's picture, then the whole screen as a PNG file: every visible window at
// its place, framed. Returns the files that could not be written.
std::vector<String> SaveScreenPictures(const std::vector<TFormPicture>& Forms,
                                       const String& ScreenFile);
