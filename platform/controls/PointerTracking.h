#pragma once
// The control under the pointer: the layer tracks it and tells controls when it changes. It
// hears the pointer only from the events the windows receive, in their own coordinates; where
// the pointer is on the screen plays no part.
#include "platform/controls/Control.h"

// Sends CM_MOUSELEAVE to the old and CM_MOUSEENTER to the new control under the pointer.
void SetControlUnderPointer(TControl* C);
TControl* ControlUnderPointer();
// The control at a point of Control's client area: its deepest visible windowed child there,
// that child's topmost windowless child at the point, or the control itself.
TControl* ControlAt(TWinControl* Control, TPoint ClientPoint);

// Where the program last heard of the pointer: a point of a form's client area, or no form
// once the pointer left the program's windows (for a window frame, another program or the
// desktop).
struct TPointerPlace {
    TForm* Form = nullptr;
    TPoint Point;
};
TPointerPlace PointerPlace();

// The binding's word: the pointer moved to Point of Form's client area, over the control C.
void PointerMovedIn(TForm* Form, TPoint Point, TControl* C);
// The pointer left Form's window. What another window said meanwhile stands: the window
// system may tell of the arrival before the departure.
void PointerLeftForm(TForm* Form);
// Tests stand in for the window system: the pointer moved to a screen point, which lies in
// the client area of the topmost form there, on that form's frame, or outside every form.
void PointerMovedTo(TPoint ScreenPoint);
// A control that is going away, or leaving its parent, stops being tracked without hearing
// CM_MOUSELEAVE.
void ForgetControlUnderPointer(const TControl* C);

// Told of every motion the program hears while it watches, after the control under the
// pointer has changed; a component that decides by the pointer's path watches for a while.
class TPointerWatcher {
  public:
    virtual ~TPointerWatcher() = default;
    virtual void PointerMoved(const TPointerPlace& Place) = 0;
};
void WatchPointer(TPointerWatcher* Watcher);
void StopWatchingPointer(TPointerWatcher* Watcher);
