// The message loop, idle processing, screen, pointer, pointer tracking and activation
// reconciliation.
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
bool gIdleScheduled = false;
bool gIdleRan = false;
// Idle work waits for the main window's first picture, so that a start shows the window as
// early as it can. A window that is never painted (one the window system keeps hidden) holds
// it up no longer than this.
constexpr int kFirstPaintWaitMs = 1000;
// The main window whose first paint idle work waits for, and how far that has come.
struct TFirstPaint {
    QPointer<QWidget> Window;
    bool Painted = false;
    bool WaitStarted = false;
    bool WaitOver = false;
};
TFirstPaint gFirstPaint;

QWidget* MainWindow() {
    return Application ? WindowOfForm(Application->MainForm()) : nullptr;
}

TFirstPaint& FirstPaintOf(QWidget* Window) {
    if (gFirstPaint.Window != Window) gFirstPaint = TFirstPaint{Window};
    return gFirstPaint;
}

bool WaitingForFirstPaint() {
    QWidget* w = MainWindow();
    if (!w || !w->isVisible() || w->isMinimized()) return false;
    TFirstPaint& state = FirstPaintOf(w);
    if (state.Painted || state.WaitOver) return false;
    if (!state.WaitStarted) {
        state.WaitStarted = true;
        // The timer's end wakes the loop, which then runs the idle work.
        QTimer::singleShot(kFirstPaintWaitMs, w, [w] { FirstPaintOf(w).WaitOver = true; });
    }
    return true;
}

// Runs the application's idle handler once the queue has emptied.
void ScheduleIdle() {
    if (gIdleScheduled || !Application || !Application->OnIdle) return;
    gIdleScheduled = true;
    QTimer::singleShot(0, [] {
        gIdleScheduled = false;
        gIdleRan = true;
        if (Application) Application->Idle();
    });
}

// The pointer is at Local of the widget W, as W heard it: the form's client area is found by
// mapping within W's window, so where the window lies on the screen plays no part.
void PointerOver(QWidget* W, QPoint Local) {
    QWidget* window = W->window();
    TForm* form = FormOfWidget(W);
    QWidget* client = form ? ClientWidgetOfForm(form) : nullptr;
    if (!client) return;
    const QPoint cp = client->mapFrom(window, W->mapTo(window, Local));
    // Over the menu bar the pointer is in the window but not in its client area.
    if (!client->rect().contains(cp)) {
        SafeCall([form] { PointerLeftForm(form); });
        return;
    }
    // The nearest widget with a control of its own answers for the point: a native control's
    // inner widgets (a memo's viewport) stand for that control.
    QWidget* w = W;
    QPoint p = Local;
    while (w != window && !ControlOfWidget(w)) {
        p = w->mapToParent(p);
        w = w->parentWidget();
    }
    TControl* c = nullptr;
    if (auto* painted = As<ControlWidget>(w))
        c = ControlAt(painted->Control(), TPoint{p.x(), p.y()});
    else if (w != window)
        c = ControlOfWidget(w);
    else
        c = ControlAt(form, TPoint{cp.x(), cp.y()});
    SafeCall([&] { PointerMovedIn(form, TPoint{cp.x(), cp.y()}, c); });
}

class AppEventFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        auto* w = qobject_cast<QWidget*>(Watched);
        if (!w) return false;
        switch (E->type()) {
        // The widget that receives the pointer says where it is, in its own coordinates;
        // window positions and frames reported by the window system play no part.
        case QEvent::MouseMove:
            PointerOver(w, static_cast<QMouseEvent*>(E)->position().toPoint());
            break;
        case QEvent::Enter:
            PointerOver(w, static_cast<QEnterEvent*>(E)->position().toPoint());
            break;
        case QEvent::Leave:
            // The pointer left a window: for its frame, another window or the desktop. The
            // window it went to, if one of the program's, says so itself.
            if (w->isWindow())
                if (TForm* f = FormOfWidget(w)) SafeCall([f] { PointerLeftForm(f); });
            break;
        case QEvent::WindowActivate:
            if (w->isWindow())
                if (TForm* f = FormOfWidget(w)) SafeCall([f] { ActivateForm(f); }, f);
            break;
        case QEvent::WindowDeactivate:
            if (w->isWindow()) {
                TForm* f = FormOfWidget(w);
                if (f && Screen && Screen->ActiveForm() == f && !QApplication::activeWindow())
                    SafeCall([] { ActivateForm(nullptr); });
            }
            break;
        case QEvent::Paint:
            if (!(gFirstPaint.Painted && gFirstPaint.Window == w->window()) &&
                w->window() == MainWindow())
                FirstPaintOf(w->window()).Painted = true;
            break;
        case QEvent::KeyPress:
            return KeyPress(w, static_cast<QKeyEvent*>(E));
        default:
            break;
        }
        return false;
    }

  private:
    // Enter presses the focused or the default button, Esc the cancel button.
    static bool KeyPress(QWidget* w, QKeyEvent* e) {
        const int key = e->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
        if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        TForm* f = FormOfWidget(w);
        if (!f || QApplication::activePopupWidget()) return false;
        if (key != Qt::Key_Escape && WindowlessFocus()) return false;
        bool handled = false;
        if (key == Qt::Key_Escape) {
            SafeCall([&] { handled = f->PressCancelButton(); }, f);
        } else if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            b->click();
            handled = true;
        } else {
            SafeCall([&] { handled = f->PressDefaultButton(); }, f);
        }
        return handled;
    }
};

} // namespace

void InstallEventFilter() {
    static AppEventFilter* filter = nullptr;
    if (filter) return;
    filter = new AppEventFilter(qApp);
    qApp->installEventFilter(filter);
    auto* d = QAbstractEventDispatcher::instance(qApp->thread());
    QObject::connect(d, &QAbstractEventDispatcher::awake, [] { gIdleRan = false; });
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] {
        if (!gIdleRan && !WaitingForFirstPaint()) ScheduleIdle();
    });
}

void RunMessageLoop() {
    InstallEventFilter();
    if (Application && Application->Terminated()) return;
    QApplication::exec();
}

void QuitMessageLoop() {
    QCoreApplication::exit(0);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

void ProcessPendingMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TPoint NativeScreenSize() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return TPoint{800, 600};
    return TPoint{s->geometry().width(), s->geometry().height()};
}

bool NativePlacesWindows() {
    return PlacesWindows();
}

TRect NativeWorkAreaFor(const TForm* Form) {
    const QWidget* w = WindowOfForm(Form);
    QScreen* s = w && w->isVisible() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return Rect(0, 0, 800, 600);
    const QRect a = s->availableGeometry();
    return Rect(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
}
