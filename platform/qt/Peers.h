#pragma once
// Qt widgets behind the layer's windowed controls.
#include "platform/controls/Control.h"
#include "platform/seam/Peer.h"

#include <QImage>
#include <QWidget>

class TControl;

// Where the widgets of a peer's child controls go.
class QtContainer {
  public:
    virtual ~QtContainer() = default;
    virtual QWidget* Container() const = 0;
};

// Common Qt side of every peer: the widget and where child widgets go.
class QtPeer : public WidgetPeer, public QtContainer {
  public:
    explicit QtPeer(TWinControl* Control) : FControl(Control) {}
    ~QtPeer() override;
    virtual QWidget* Widget() const = 0;
    QWidget* Container() const override { return Widget(); }
    TWinControl* Control() const { return FControl; }

    void SetParentPeer(WidgetPeer* Parent) override;
    void SetBounds(const TRect& R) override;
    void SetVisible(bool Visible) override;
    void SetEnabled(bool Enabled) override;
    void SetText(const String&) override {}
    void SetFont(const TFont& Font) override;
    void SetColor(TColor) override { Widget()->update(); }
    void Invalidate(const TRect* R) override;
    void ChildChanged(const TControl* Child) override;
    void ChildLeft(const TControl* Child) override;
    void Update() override;
    void SetFocus() override;
    void Raise() override;
    void PlaceInTabOrder(WidgetPeer* Previous, WidgetPeer* Next) override;

  protected:
    TWinControl* FControl;
};

// The layer paints this widget: the control, then its windowless children, straight into
// the window's buffer at its device pixel ratio and only where Qt asks.
class AccessibleChildren;
class ControlWidget : public QWidget {
    Q_OBJECT
  public:
    ControlWidget(TWinControl* Control, QWidget* Parent);
    TWinControl* Control() const { return FControl; }
    // The stand-ins of its windowless children for assistive technology (Accessibility.cpp).
    AccessibleChildren* Accessible();

  protected:
    void paintEvent(QPaintEvent* e) override;
    // The layer draws no focus of its own on these widgets (a windowless child's stand-in
    // draws its frame): the focus coming or going repaints nothing, as Qt would the whole
    // widget.
    void focusOutEvent(QFocusEvent*) override {}
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Given the focus as a whole (a window that opens on it), it hands the focus on to the
    // first of its controls that Tab reaches, so that the focus lands on something named;
    // it repaints nothing, as focusOutEvent.
    void focusInEvent(QFocusEvent* e) override;

  private:
    TControl* Target(QPoint p) const;
    bool StillChild(TControl* c) const;
    // What the control and its windowless children below Reader paint into R, at scale 1.
    QImage PaintBeneath(const QRect& R, const TControl* Reader) const;
    TWinControl* FControl;
    TControl* FCaptured = nullptr;
    AccessibleChildren* FAccessible = nullptr;
};

// The layer's shift state for keyboard modifiers, and the button of a mouse event.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers);
TMouseButton ButtonOf(const QMouseEvent* E);

// Qt's offscreen platform (tests, screenshots) has no window manager.
bool OffscreenPlatform();
// Whether a program may place its own windows (not on native Wayland).
bool PlacesWindows();

// The control behind a widget, set as a property of every peer widget.
TWinControl* ControlOfWidget(const QWidget* W);
// Marks W as the widget of C, for ControlOfWidget.
void TagWidget(QWidget* W, TWinControl* C);
// The widget of a windowed control (a form's window), or nullptr.
QWidget* WidgetOfControl(const TWinControl* C);
