#pragma once
// The control under the pointer: the layer tracks it and tells controls when it changes.
#include "platform/Control.h"

// Sends CM_MOUSELEAVE to the old and CM_MOUSEENTER to the new control under the pointer.
void SetControlUnderPointer(TControl* C);
TControl* ControlUnderPointer();
// The control at a point of Control's client area: its deepest visible windowed child there,
// that child's topmost windowless child at the point, or the control itself.
TControl* ControlAt(TWinControl* Control, TPoint ClientPoint);
// Finds the control under a screen point across the program's visible forms.
TControl* FindControlAtScreen(TPoint ScreenPoint);
// The pointer moved to a screen point: updates the tracked control (real events and tests).
void PointerMovedTo(TPoint ScreenPoint);
// A control that is going away, or leaving its parent, stops being tracked without hearing
// CM_MOUSELEAVE.
void ForgetControlUnderPointer(const TControl* C);
