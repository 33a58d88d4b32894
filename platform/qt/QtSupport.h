#pragma once
// Shared helpers of the Qt binding.
#include "platform/Forms.h"

#include "platform/qt/Surface.h"

// Runs layer code from a Qt event; an error ends at the application's standard report.
template <class F> void SafeCall(F f, TObject* Sender = nullptr) {
    try {
        f();
    } catch (...) {
        if (Application) Application->HandleException(Sender ? Sender : Application);
    }
}

class QWidget;
class QKeySequence;
// A menu item's shortcut; empty for keys the menus do not offer.
// The form whose window holds the widget, or nullptr.
TForm* FormOfWidget(const QWidget* W);
// The top-level window of a form, or nullptr.
QWidget* WindowOfForm(const TForm* Form);
// The widget of a form's client area (below its menu bar), or nullptr.
QWidget* ClientWidgetOfForm(const TForm* Form);
void InstallEventFilter();
// Stand-ins of self-describing windowless controls, and tooltips from the layer's hints.
void InstallAccessibility();
// The windowless controls drawn on Container (a control's widget) may have come, gone, moved or
// changed: their stand-ins for assistive technology are brought up to date soon after.
void AccessibleChildrenChanged(QWidget* Container);
// The keyboard focus is on a windowless control's stand-in, which handles Enter itself.
bool WindowlessFocus();
// The pixel size of the screen that UseOffscreenScreen set up, or an empty size.
QSize OffscreenScreenPixels();
