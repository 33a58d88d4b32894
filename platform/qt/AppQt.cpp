// The message loop, idle processing, message boxes, screen, pointer, pointer tracking,
// activation reconciliation and hidden windows with timers.
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <map>

namespace {
bool gIdleScheduled = false;
bool gIdleRan = false;
bool gPainted = false;
bool gPaintWaitOver = false;

TPoint ToTPoint(QPoint p) { return TPoint{p.x(), p.y()}; }

// Idle work (the first builds whole windows) waits until the main window has painted once,
// so the user sees it first; a window that never gets painted (minimised, say) holds it back
// for a second at most.
bool IdleHeldBack() {
    if (gPainted || gPaintWaitOver || !Application) return false;
    TForm* main = Application->MainForm();
    if (!main || !main->Visible()) return false;
    static bool timing = false;
    if (!timing) {
        timing = true;
        QTimer::singleShot(1000, [] {
            gPaintWaitOver = true;
            gIdleRan = false;
        });
    }
    return true;
}

// Runs the application's idle handler once the queue has emptied.
void ScheduleIdle() {
    if (gIdleScheduled || !Application || !Application->OnIdle || IdleHeldBack()) return;
    gIdleScheduled = true;
    QTimer::singleShot(0, [] {
        gIdleScheduled = false;
        gIdleRan = true;
        if (Application) Application->Idle();
    });
}

void PointerOver(QWidget* W, QPoint Local) {
    TControl* c = nullptr;
    if (auto* painted = dynamic_cast<ControlWidget*>(W)) {
        c = painted->Control()->ControlAtPos(TPoint{Local.x(), Local.y()});
        if (!c) c = painted->Control();
    } else {
        c = ControlOfWidget(W);
    }
    if (c) SafeCall([c] { SetControlUnderPointer(c); });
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
            // Entering another of the program's widgets follows at once and names the new
            // control.
            if (w->isWindow() && ControlOfWidget(w))
                SafeCall([] { SetControlUnderPointer(nullptr); });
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
        case QEvent::KeyPress: return KeyPress(w, static_cast<QKeyEvent*>(E));
        default: break;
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

// A hidden window: a window procedure and its timers.
class HiddenWindow : public QObject {
  public:
    explicit HiddenWindow(TWndMethod Method) : FMethod(std::move(Method)) {}
    bool StartTimer(unsigned Id, unsigned Ms) {
        StopTimer(Id);
        const int q = startTimer(static_cast<int>(Ms), Qt::PreciseTimer);
        if (q == 0) return false;
        FTimers[Id] = q;
        return true;
    }
    bool StopTimer(unsigned Id) {
        auto it = FTimers.find(Id);
        if (it == FTimers.end()) return false;
        killTimer(it->second);
        FTimers.erase(it);
        return true;
    }
    void Deliver(TMessage& M) {
        if (FMethod) FMethod(M);
    }

  protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, q] : FTimers)
            if (q == e->timerId()) {
                TMessage m{WM_TIMER, id, 0, 0};
                SafeCall([&] { Deliver(m); });
                return;
            }
    }

  private:
    TWndMethod FMethod;
    std::map<unsigned, int> FTimers;
};

std::map<HWND, std::unique_ptr<HiddenWindow>>& HiddenWindows() {
    static std::map<HWND, std::unique_ptr<HiddenWindow>> windows;
    return windows;
}
HWND gNextHwnd = 1;

HiddenWindow* FindHidden(HWND h) {
    auto it = HiddenWindows().find(h);
    return it == HiddenWindows().end() ? nullptr : it->second.get();
}
} // namespace

void WindowPainted() {
    gPainted = true;
}

void InstallEventFilter() {
    static AppEventFilter* filter = nullptr;
    if (filter) return;
    filter = new AppEventFilter(qApp);
    qApp->installEventFilter(filter);
    auto* d = QAbstractEventDispatcher::instance(qApp->thread());
    QObject::connect(d, &QAbstractEventDispatcher::awake, [] { gIdleRan = false; });
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] {
        if (!gIdleRan) ScheduleIdle();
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

TPoint NativeCursorPos() { return ToTPoint(QCursor::pos()); }

TRect NativeWorkAreaFor(const TForm* Form) {
    const QWidget* w = WindowOfForm(Form);
    QScreen* s = w && w->isVisible() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return Rect(0, 0, 800, 600);
    const QRect a = s->availableGeometry();
    return Rect(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
}

int ShowNativeMessageBox(const String& Text, const String& Caption, unsigned Flags) {
    // Owned by the main window: it stays above it and goes with it, as every secondary window.
    QMessageBox box(WindowOfForm(Application ? Application->MainForm() : nullptr));
    box.setWindowTitle(TextToQString(Caption));
    box.setText(TextToQString(Text));
    switch (Flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton Button;
        int Id;
    };
    std::vector<Choice> choices;
    switch (Flags & 0xF) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const Choice& c : choices) box.addButton(c.Button);
    const std::size_t def = (Flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[def].Button);
    box.setEscapeButton(choices.back().Button);
    // Above the program's own stay-on-top windows too, or a popup could hide the report.
    bool onTop = (Flags & MB_TOPMOST) != 0;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        onTop =
            onTop || (Screen->Forms(i)->Visible() && Screen->Forms(i)->FormStyle() == fsStayOnTop);
    if (onTop) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.Button == clicked) return c.Id;
    return choices.size() == 1 ? IDOK : IDCANCEL;
}

HWND AllocateHWnd(TWndMethod Method) {
    const HWND h = gNextHwnd++;
    HiddenWindows()[h] = std::make_unique<HiddenWindow>(std::move(Method));
    return h;
}

void DeallocateHWnd(HWND Wnd) { HiddenWindows().erase(Wnd); }

bool SetTimer(HWND Wnd, unsigned IDEvent, unsigned ElapseMs) {
    HiddenWindow* w = FindHidden(Wnd);
    if (!w || Services().RefuseTimers) return false;
    return w->StartTimer(IDEvent, ElapseMs);
}

bool KillTimer(HWND Wnd, unsigned IDEvent) {
    HiddenWindow* w = FindHidden(Wnd);
    return w && w->StopTimer(IDEvent);
}

std::intptr_t DefWindowProc(HWND, unsigned, std::uintptr_t, std::intptr_t) { return 0; }

std::intptr_t SendMessageTo(HWND Wnd, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    HiddenWindow* w = FindHidden(Wnd);
    if (!w) return 0;
    TMessage m{Msg, WParam, LParam, 0};
    w->Deliver(m);
    return m.Result;
}
