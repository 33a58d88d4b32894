#pragma once
// What the layer asks of a window-system widget. The binding implements it; nothing above
// the layer sees it.
#include "platform/graphics/Graphics.h"
#include "platform/objects/RichText.h"

#include <vector>

class TControl;
class TWinControl;

class WidgetPeer {
  public:
    virtual ~WidgetPeer() = default;
    // nullptr makes the widget a top-level window.
    virtual void SetParentPeer(WidgetPeer* Parent) = 0;
    // Outer bounds in the parent's client coordinates (screen coordinates for a window).
    virtual void SetBounds(const TRect& R) = 0;
    virtual void SetVisible(bool Visible) = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    virtual void SetText(const String& Text) = 0;
    virtual void SetFont(const TFont& Font) = 0;
    virtual void SetColor(TColor Color) = 0;
    virtual void Invalidate(const TRect* R) = 0;
    // A windowless child joined, or changed its place, visibility or state: what tells
    // assistive technology about it catches up with that child alone.
    virtual void ChildChanged(const TControl* Child) { (void)Child; }
    // A windowless child left (and may be about to be freed).
    virtual void ChildLeft(const TControl* Child) { (void)Child; }
    // The window and everything in it are about to be freed, one control after another.
    virtual void WindowGoing() {}
    virtual void Update() = 0;
    virtual void SetFocus() = 0;
    virtual void Raise() = 0;
    // Tab moves the focus from Previous to this widget and on from it to Next: the widget
    // takes its place between its neighbours in the tab order (either may be nullptr, at an end).
    virtual void PlaceInTabOrder(WidgetPeer* Previous, WidgetPeer* Next) = 0;
    // State of the native controls, pushed by the layer whenever it changes; a widget that
    // has no such state ignores it.
    virtual void SetChecked(bool Checked) { (void)Checked; }
    // A button's roles: pressed by Enter (default) and by Esc (cancel).
    virtual void SetButtonRoles(bool Default, bool Cancel) {
        (void)Default;
        (void)Cancel;
    }
    virtual void SetLines(const std::vector<String>& Lines) { (void)Lines; }
    virtual void SetDocument(const TRichDocument& Document) { (void)Document; }
    virtual void SetMemoOptions(bool ReadOnly, bool VerticalBar, bool HorizontalBar,
                                bool WordWrap) {
        (void)ReadOnly;
        (void)VerticalBar;
        (void)HorizontalBar;
        (void)WordWrap;
    }
};

class TButton;
class TCheckBox;
class TCustomMemo;

// Peers of the layer's generic controls and of the native ones.
std::unique_ptr<WidgetPeer> CreateControlPeer(TWinControl* Control);
std::unique_ptr<WidgetPeer> CreateButtonPeer(TButton* Control);
std::unique_ptr<WidgetPeer> CreateCheckBoxPeer(TCheckBox* Control);
std::unique_ptr<WidgetPeer> CreateMemoPeer(TCustomMemo* Control);

class TForm;
class TMainMenu;

// A top-level window with an optional menu bar above its client area.
class FormPeer : public WidgetPeer {
  public:
    virtual void SetMenu(TMainMenu* Menu) = 0;
    virtual int MenuBarHeight() const = 0;
    virtual void SetWindowStyle(int BorderStyle, bool StayOnTop) = 0;
    // Shows the window; with PlaceByWindowSystem the window system chooses where.
    virtual void ShowWindow(bool Maximized, bool PlaceByWindowSystem) = 0;
    virtual void SetMinimumSize(int Width, int Height) = 0;
    // What the window is about, for assistive technology.
    virtual void SetDescription(const String& Description) = 0;
};
std::unique_ptr<FormPeer> CreateFormPeer(TForm* Form);

// The window system's answers, used when the services hold no value set by tests.
TPoint NativeScreenSize();
bool NativePlacesWindows();
// The work area of the monitor that shows the form's window (the primary one before it shows).
TRect NativeWorkAreaFor(const TForm* Form);
void RunMessageLoop();
void QuitMessageLoop();
void ProcessPendingMessages();
