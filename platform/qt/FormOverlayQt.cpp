// The designer's overlay: a transparent widget on top of a form's client widget that paints
// through the layer's canvas and hands the pointer and the keys to the overlay.
#include "platform/controls/FormOverlay.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
// The layer's code for a key, or 0 for one the overlay is not told about.
unsigned short KeyCode(int Key) {
    // Qt gives these keys their upper-case ASCII codes, which pass through unchanged: the A key is
    // 65 with or without Shift, so only the shift state tells the two apart.
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<unsigned short>(Key);
    switch (Key) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both become VK_TAB, and keyPressEvent puts ssShift
    // in so that the direction is not lost.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    default:
        return 0;
    }
}

Qt::CursorShape CursorOf(TPointerShape Shape) {
    switch (Shape) {
    case TPointerShape::Move:
        return Qt::SizeAllCursor;
    case TPointerShape::SizeWE:
        return Qt::SizeHorCursor;
    case TPointerShape::SizeNS:
        return Qt::SizeVerCursor;
    case TPointerShape::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case TPointerShape::SizeNESW:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// A child of the client that covers all of it, so pointer events land here and not on the controls
// beneath.
class OverlayWidget : public QWidget {
  public:
    OverlayWidget(TFormOverlay& Overlay, QWidget* Client) : QWidget(Client), FOverlay(Overlay) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        Client->installEventFilter(this);
        // Seen before the program's own filter, which would press a button of the card for
        // Enter or Esc.
        qApp->installEventFilter(this);
        setGeometry(Client->rect());
        raise();
        show();
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (Watched == this && E->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(E)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // Handled here in full: returning true keeps the key from later filters and from
                // reaching keyPressEvent a second time.
                keyPressEvent(static_cast<QKeyEvent*>(E));
                return true;
            }
        }
        if (Watched == parentWidget()) {
            if (E->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
            // A control added later would lie above the overlay.
            if (E->type() == QEvent::ChildAdded) QTimer::singleShot(0, this, [this] { raise(); });
        }
        return false;
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (!p.isActive()) return;
        TCanvas canvas;
        // The surface draws through p, so it is taken off the canvas below before p ends. Pixels
        // asked of the callback are plain white, not the controls beneath.
        canvas.SetSurface(MakeWindowSurface(&p, rect(), e->rect(), p.device()->devicePixelRatio(),
                                            [](const QRect& R, const TControl*) {
                                                QImage none(R.size(), QImage::Format_RGB32);
                                                none.fill(Qt::white);
                                                return none;
                                            }));
        SafeCall([&] { FOverlay.Paint(canvas); });
        canvas.SetSurface(nullptr);
    }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        const QPoint p = e->position().toPoint();
        SafeCall([&] {
            FOverlay.MouseDown(ButtonOf(e), ShiftStateOf(e->modifiers()), {p.x(), p.y()});
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        SafeCall([&] { FOverlay.MouseMove(ShiftStateOf(e->modifiers()), {p.x(), p.y()}); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        SafeCall([&] {
            FOverlay.MouseUp(ButtonOf(e), ShiftStateOf(e->modifiers()), {p.x(), p.y()});
        });
    }
    void keyPressEvent(QKeyEvent* e) override {
        const unsigned short key = KeyCode(e->key());
        TShiftState shift = ShiftStateOf(e->modifiers());
        if (e->key() == Qt::Key_Backtab) shift.Include(ssShift);
        bool used = false;
        if (key) SafeCall([&] { used = FOverlay.KeyDown(key, shift); });
        // A key with no code, or one KeyDown did not use, takes Qt's default way, which passes it
        // on to the parent widget.
        if (!used) QWidget::keyPressEvent(e);
    }
    // Tab walks the designer's own order, not the controls beneath.
    bool focusNextPrevChild(bool) override { return false; }

  private:
    TFormOverlay& FOverlay;
};

class QtOverlayPeer : public OverlayPeer {
  public:
    explicit QtOverlayPeer(TFormOverlay& Overlay) {
        auto* container = As<QtContainer>(Overlay.Form().Peer());
        if (container) FWidget = new OverlayWidget(Overlay, container->Container());
    }
    ~QtOverlayPeer() override { delete FWidget.data(); }

    void Invalidate() override {
        if (FWidget) FWidget->update();
    }
    void SetPointerShape(TPointerShape Shape) override {
        if (FWidget) FWidget->setCursor(CursorOf(Shape));
    }
    void TakeFocus() override {
        if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
    }

  private:
    // The client widget owns the overlay as its Qt child and may delete it before this peer goes;
    // the pointer then turns null, so the destructor deletes nothing and the calls above do
    // nothing. It is also null for a form whose peer is no QtContainer.
    QPointer<OverlayWidget> FWidget;
};
} // namespace

std::unique_ptr<OverlayPeer> CreateOverlayPeer(TFormOverlay& Overlay) {
    return std::make_unique<QtOverlayPeer>(Overlay);
}
