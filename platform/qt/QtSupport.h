#pragma once
// Shared helpers of the Qt binding.
#include "platform/controls/Forms.h"

#include "platform/qt/Surface.h"

#include <QAccessible>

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
// One windowless child of Container joined or changed: only its stand-in catches up.
void AccessibleChildChanged(QWidget* Container, const TControl* Child);
// One windowless child of Container left: its stand-in goes at once.
void AccessibleChildLeft(QWidget* Container, const TControl* Child);
// The keyboard focus is on a windowless control's stand-in, which handles Enter itself.
bool WindowlessFocus();
// The stand-in widget of a windowless control, or nullptr.
QWidget* StandInOf(const TControl* Control);
// What assistive technology reads of the program's windows (a form's window, in reading
// order) and of its native controls that need more than Qt tells; nullptr for anything else.
QAccessibleInterface* CreateWidgetAccessible(QObject* Object);
// The check boxes whose heading Label is, as assistive technology relations.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CheckBoxesHeadedBy(const TControl* Label);

// The focus indicator: the desktop style with the focus shown however it came, and a ring
// of this width in one colour for every control, text areas included.
constexpr int kFocusRingWidth = 2;
void InstallFocusStyle();
class QPalette;
class QPainter;
// A colour that stands out from the palette's window background by at least 4.5 : 1.
QColor FocusRingColor(const QPalette& Palette);
// WCAG's contrast ratio of two colours, from 1 to 21.
qreal ContrastRatio(const QColor& A, const QColor& B);
// The ring, drawn inside Around: a rectangle, or an ellipse around something round.
void DrawFocusRing(QPainter& Painter, const QRect& Around, const QPalette& Palette, bool Round);
// The pixel size of the screen that UseOffscreenScreen set up, or an empty size.
QSize OffscreenScreenPixels();
