#include "platform/objects/Menus.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/Surface.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>
#include <xcb/xcb.h>

namespace {
// A menu shortcut as the window system writes and matches it.
QKeySequence ToQKeySequence(TShortCut Shortcut) {
    const int code = Shortcut & 0xFF;
    int key = 0;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == ' ')
        key = code; // the same codes in both
    else if (code >= VK_F1 && code < VK_F1 + 12)
        key = Qt::Key_F1 + (code - VK_F1);
    if (!key) return {};
    int mods = 0;
    if (Shortcut & scShift) mods |= Qt::SHIFT;
    if (Shortcut & scCtrl) mods |= Qt::CTRL;
    if (Shortcut & scAlt) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}

// Mirrors a TMainMenu in a QMenuBar, item by item, as the menu changes.
class MenuBarMirror : public TMenuObserver {
  public:
    MenuBarMirror(TMainMenu* Menu, QMenuBar* Bar) : FMenu(Menu), FBar(Bar) {
        FMenu->AddObserver(this);
        TMenuItem* root = FMenu->Items();
        for (int i = 0; i < root->Count(); ++i)
            ItemInserted(root, i, root->Items(i));
    }
    // The actions and their menus are children of the bar, and go with it.
    ~MenuBarMirror() override { FMenu->RemoveObserver(this); }

    void ItemChanged(TMenuItem* Item) override {
        auto it = FActions.find(Item);
        if (it != FActions.end()) Sync(Item, it->second);
    }

    void ItemInserted(TMenuItem* Parent, int Index, TMenuItem* Item) override {
        QWidget* container =
            Parent == FMenu->Items() ? static_cast<QWidget*>(FBar) : MenuOf(Parent);
        if (!container) return;
        QAction* action = new QAction(container);
        FActions[Item] = action;
        QObject::connect(action, &QAction::triggered, [this, Item] {
            SafeCall([Item] { Item->Click(); }, Item);
            // The model decides the check mark, not the toolkit's toggle.
            auto it = FActions.find(Item);
            if (it != FActions.end()) Sync(Item, it->second);
        });
        Sync(Item, action);
        // The items after it are mirrored already, or (while a menu is first mirrored, in
        // order) none of them is: the next item's action, if any, is the one to go before.
        QAction* before = nullptr;
        if (Index + 1 < Parent->Count()) {
            const auto next = FActions.find(Parent->Items(Index + 1));
            if (next != FActions.end() && next->second->parent() == container)
                before = next->second;
        }
        container->insertAction(before, action);
        for (int i = 0; i < Item->Count(); ++i)
            ItemInserted(Item, i, Item->Items(i));
    }

    void ItemRemoved(TMenuItem* Parent, TMenuItem* Item) override {
        (void)Parent;
        auto it = FActions.find(Item);
        if (it == FActions.end()) return;
        for (int i = 0; i < Item->Count(); ++i)
            ItemRemoved(Item, Item->Items(i));
        QAction* a = it->second;
        FActions.erase(it);
        if (auto* w = qobject_cast<QWidget*>(a->parent())) w->removeAction(a);
        if (a->menu()) a->menu()->deleteLater();
        a->deleteLater();
    }

  private:
    QMenu* MenuOf(TMenuItem* Item) {
        auto it = FActions.find(Item);
        if (it == FActions.end()) return nullptr;
        if (!it->second->menu()) {
            auto* m = new QMenu(FBar);
            // Sized as it pops up, never before: the size a hidden menu would otherwise be
            // given when its window is drawn measures every entry in a face that window does
            // not show.
            m->setAttribute(Qt::WA_PendingResizeEvent, false);
            it->second->setMenu(m);
        }
        return it->second->menu();
    }

    void Sync(TMenuItem* Item, QAction* a) {
        a->setText(Item->IsLine() ? QString() : TextToQString(Item->Caption()));
        a->setObjectName(TextToQString(Item->Name()));
        a->setEnabled(Item->Enabled());
        a->setVisible(Item->Visible());
        a->setCheckable(Item->Checked());
        a->setChecked(Item->Checked());
        a->setSeparator(Item->IsLine());
        a->setShortcut(ToQKeySequence(Item->ShortCut()));
        // The keys work from the popups and the help window too, not only from the main window.
        a->setShortcutContext(Qt::ApplicationShortcut);
    }

    TMainMenu* FMenu;
    QMenuBar* FBar;
    std::unordered_map<TMenuItem*, QAction*> FActions;
};

class FormWindow : public QWidget {
  public:
    explicit FormWindow(TForm* Form) : FForm(Form) {}
    TForm* Form() const { return FForm; }
    std::function<void()> OnGeometry;
    std::function<void(bool Minimized)> OnMinimized;
    // The frame the window manager last said it put around the window (X11 only).
    std::optional<QMargins> FrameExtents;
    // Takes the window system's word on the window once Qt has taken in what it just heard.
    void ReconcileSoon() {
        if (FReconcileSoon) return;
        FReconcileSoon = true;
        QTimer::singleShot(0, this, [this] {
            FReconcileSoon = false;
            if (OnGeometry) OnGeometry();
        });
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        TForm* f = FForm;
        SafeCall([f] { f->CloseRequestedByUser(); }, f);
    }
    void resizeEvent(QResizeEvent*) override {
        if (OnGeometry) OnGeometry();
    }
    void moveEvent(QMoveEvent*) override {
        if (OnGeometry) OnGeometry();
    }
    // Maximising or restoring may change the frame without a resize of the client.
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) FForm->MinimizedBySystem(isMinimized());
        QWidget::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange) return;
        if (OnGeometry) OnGeometry();
        if (OnMinimized) OnMinimized(isMinimized());
    }

  private:
    TForm* FForm;
    bool FReconcileSoon = false;
};

// The frame a window manager on X11 says it put around window W (the property Atom), in W's own
// pixels; nothing when it has said none.
std::optional<QMargins> ReadFrameExtents(xcb_connection_t* C, xcb_atom_t Atom, QWidget* W) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        C, xcb_get_property(C, 0, W->winId(), Atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> extents;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // Left, right, top, bottom, in device pixels.
        const qreal dpr = W->devicePixelRatioF();
        extents = QMargins(qRound(v[0] / dpr), qRound(v[2] / dpr), qRound(v[1] / dpr),
                           qRound(v[3] / dpr));
    }
    std::free(r);
    return extents;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* C) {
    static const xcb_atom_t atom = [C] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(C, xcb_intern_atom(C, 1, sizeof name - 1, name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }();
    return atom;
}

// On X11 a window manager frames a window by taking it into a window of its own, when the window
// shows and again when the window manager starts anew. Where it puts the window afterwards is
// its own doing, not a move by the user. The frame it made is learnt once it says so (a
// property of the window), even when the window itself did not move: Qt takes the frame in only
// when the window moves or is framed, and the window manager may say it later.
class ReframeFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(Message);
        const int kind = e->response_type & 0x7f;
        if (kind == XCB_REPARENT_NOTIFY) {
            const auto* r = static_cast<const xcb_reparent_notify_event_t*>(Message);
            if (FormWindow* w = WindowOf(r->window)) {
                TForm* f = w->Form();
                SafeCall([f] { f->WindowReframed(); }, f);
                w->ReconcileSoon();
            }
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(Message);
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11) return false;
            xcb_connection_t* c = x11->connection();
            if (p->atom != FrameExtentsAtom(c)) return false;
            if (FormWindow* w = WindowOf(p->window)) {
                w->FrameExtents = ReadFrameExtents(c, p->atom, w);
                w->ReconcileSoon();
            }
        }
        return false;
    }

  private:
    static FormWindow* WindowOf(xcb_window_t Id) { return As<FormWindow>(QWidget::find(Id)); }
};

void WatchReframing() {
    // Kept for the life of the process: it may hear events until the application goes.
    static ReframeFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new ReframeFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

class QtFormPeer : public FormPeer, public QtContainer {
  public:
    explicit QtFormPeer(TForm* Form) : FForm(Form), FWindow(new FormWindow(Form)) {
        TagWidget(FWindow, Form);
        FWindow->setMouseTracking(true);
        // Hovering a circle opens and focuses its popup, so the window under the pointer is
        // often not the active one; its tooltips still show.
        FWindow->setAttribute(Qt::WA_AlwaysShowToolTips);
        FClient = new ControlWidget(Form, FWindow);
        FWindow->OnGeometry = [this] { Reconcile(); };
        FWindow->OnMinimized = [this](bool Minimized) {
            if (!Secondary()) GroupFollows(Minimized);
        };
        WatchReframing();
        FWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    ~QtFormPeer() override {
        FMirror.reset();
        delete FWindow;
    }

    QWidget* Window() const { return FWindow; }
    QWidget* Container() const override { return FClient; }

    void SetParentPeer(WidgetPeer*) override {}

    void SetBounds(const TRect& R) override {
        if (FReconciling) return;
        if (FWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        const TNonClientMetrics nc = FForm->NonClient();
        const int menu = MenuBarHeight();
        const int cw = std::max(0, R.Width() - nc.Left - nc.Right);
        const int ch = std::max(0, R.Height() - nc.Top - nc.Bottom) + menu;
        // Qt echoes a request at once as a move or resize of its own: that is no word from the
        // window system.
        FRequesting = true;
        if (FPlaceByWm) {
            // Until its first show the window system may choose the place.
            FWindow->resize(cw, ch);
        } else {
            // The client area goes exactly where the frame the form goes by leaves it (the real
            // one once the window manager has shown it). Qt leaves out a request for the
            // geometry it believes the window has, but the window manager may have moved the
            // window since (while it was hidden, say): the request goes out all the same.
            const QRect want(R.Left + nc.Left, R.Top + nc.Top - menu, cw, ch);
            if (PlacesWindows() && !FWindow->isVisible() && FWindow->geometry() == want)
                FWindow->setGeometry(want.translated(0, 1));
            FWindow->setGeometry(want);
        }
        FRequesting = false;
        Layout();
    }

    void SetVisible(bool Visible) override {
        if (Visible) return;
        FHiddenWithMain = false;
        if (FHidePending) return;
        // Hidden when the program is done with what it is doing: a window closed and shown
        // again in one go (Previous and Next on a lone entry) never leaves the screen, so the
        // window manager neither loses it in between nor places it anew.
        FHidePending = true;
        QTimer::singleShot(0, FWindow, [this] {
            if (!FHidePending) return;
            FHidePending = false;
            FWindow->hide();
        });
    }
    void SetEnabled(bool Enabled) override { FWindow->setEnabled(Enabled); }
    void SetText(const String& Text) override { FWindow->setWindowTitle(TextToQString(Text)); }
    void SetFont(const TFont& Font) override { FWindow->setFont(ToQFont(Font)); }
    void SetColor(TColor) override { FClient->update(); }
    void Invalidate(const TRect* R) override {
        if (R)
            FClient->update(R->Left, R->Top, R->Width(), R->Height());
        else
            FClient->update();
    }
    void ChildChanged(const TControl* Child) override { AccessibleChildChanged(FClient, Child); }
    void WindowGoing() override {
        // Widgets made and freed without the event loop running in between (--check) still
        // have the polish request Qt queued for each, and Qt looks for it through the whole
        // queue as each widget goes. Dropped in one pass instead: a widget that shows later is
        // polished as it shows.
        QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    }
    void ChildLeft(const TControl* Child) override { AccessibleChildLeft(FClient, Child); }
    void Update() override { FClient->repaint(); }
    void SetFocus() override {
        Raise();
        FWindow->activateWindow();
    }
    void Raise() override {
        if (!OffscreenPlatform()) FWindow->raise();
    }
    void PlaceInTabOrder(WidgetPeer*, WidgetPeer*) override {}

    void SetMenu(TMainMenu* Menu) override {
        FMirror.reset();
        delete FBar;
        FBar = nullptr;
        if (Menu) {
            FBar = new QMenuBar(FWindow);
            FBar->setNativeMenuBar(false);
            FMirror = std::make_unique<MenuBarMirror>(Menu, FBar);
            FBar->show();
        }
        Layout();
    }

    int MenuBarHeight() const override { return FBar ? FBar->sizeHint().height() : 0; }

    void SetWindowStyle(int BorderStyle, bool StayOnTop) override {
        FBorderStyle = static_cast<TFormBorderStyle>(BorderStyle);
        FStayOnTop = StayOnTop;
        ApplyWindowFlags();
    }

    void ShowWindow(bool Maximized, bool PlaceByWindowSystem) override {
        // Until the first show the window system may choose the place; afterwards the form's
        // own place holds.
        const bool byWm = PlaceByWindowSystem && FPlaceByWm;
        FHidePending = false;
        FHiddenWithMain = false;
        FPlaceByWm = false;
        // New flags make a new native window, and Qt moves it back to where it was taking that
        // place as the frame's: the flags go first, so that the client area's place asked for
        // below is the last word (a maximised window is restored to it).
        ApplyWindowFlags();
        // Qt treats a place given before the native window exists as the frame's, which window
        // managers read each in their own way; the window is made first, and told where its
        // client area goes.
        FWindow->winId();
        // Scaled, Qt asks the window manager for sizes in steps of the scale factor from a
        // base size it leaves at -1 scaled; a window manager that takes that base (fluxbox)
        // makes the window 65534 pixels wide. The base is none.
        if (QWindow* handle = FWindow->windowHandle(); handle && handle->baseSize() != QSize(0, 0))
            handle->setBaseSize(QSize(0, 0));
        if (!byWm) SetBounds(FForm->BoundsRect());
        BelongToMainWindow();
        // Whatever the window system did with it before, the window comes back normal.
        FWindow->setWindowState(FWindow->windowState() &
                                ~(Qt::WindowMinimized | Qt::WindowMaximized));
        if (Maximized)
            FWindow->showMaximized();
        else
            FWindow->show();
        Raise();
        Layout();
        Reconcile();
    }

    void SetDescription(const String& Description) override {
        FWindow->setAccessibleDescription(TextToQString(Description));
    }

    void SetMinimumSize(int Width, int Height) override {
        const TNonClientMetrics nc = FForm->NonClient();
        FWindow->setMinimumSize(std::max(0, Width - nc.Left - nc.Right),
                                std::max(0, Height - nc.Top - nc.Bottom + MenuBarHeight()));
    }

  private:
    // The main window was minimised, or came back: every other window goes and comes back with
    // it, whether or not the window manager does that itself (some leave windows that stay on
    // top on the screen).
    static void GroupFollows(bool Minimized) {
        if (!Screen) return;
        for (int i = 0; i < Screen->FormCount(); ++i) {
            const TForm* f = Screen->Forms(i);
            if (f == Application->MainForm() || !f->Peer()) continue;
            static_cast<QtFormPeer*>(f->Peer())->GoWithMainWindow(Minimized);
        }
    }

    void GoWithMainWindow(bool Minimized) {
        if (Minimized) {
            if (!FForm->Visible() || FHiddenWithMain) return;
            FHiddenWithMain = true;
            FHidePending = false;
            FWindow->hide();
            return;
        }
        if (!FHiddenWithMain) return;
        FHiddenWithMain = false;
        if (!FForm->Visible()) return;
        // Back where it was, normal, and without taking the focus from the main window.
        SetBounds(FForm->BoundsRect());
        FWindow->setAttribute(Qt::WA_ShowWithoutActivating, true);
        FWindow->setWindowState(FWindow->windowState() & ~Qt::WindowMinimized);
        FWindow->show();
        FWindow->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }

    bool Secondary() const {
        const TForm* main = Application ? Application->MainForm() : nullptr;
        return main && main != FForm;
    }

    Qt::WindowFlags WindowFlags() const {
        // Secondary windows are dialogs to the window system: only those carry the main window
        // as their owner (WM_TRANSIENT_FOR) on X11. Tool windows offer only a close box.
        const Qt::WindowFlags frame = Secondary() ? Qt::Dialog : Qt::Window;
        Qt::WindowFlags f;
        switch (FBorderStyle) {
        case bsNone:
            f = frame | Qt::FramelessWindowHint;
            break;
        case bsToolWindow:
        case bsSizeToolWin:
            f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowCloseButtonHint;
            break;
        case bsSingle:
        case bsDialog:
            f = frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                Qt::WindowSystemMenuHint;
            break;
        default:
            f = frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        }
        if (FStayOnTop) f |= Qt::WindowStaysOnTopHint;
        return f;
    }

    void ApplyWindowFlags() {
        const Qt::WindowFlags f = WindowFlags();
        // Qt adds flags of its own (a system menu beside a close box), so the window's flags are
        // not compared: setting them again would make a new native window at every show.
        if (FAppliedFlags == f) return;
        FAppliedFlags = f;
        const bool visible = FWindow->isVisible() && !FHidePending;
        FWindow->setWindowFlags(f);
        if (visible) {
            BelongToMainWindow();
            FWindow->show();
        }
    }

    // A secondary window goes with the main window: minimised with it, kept above it, and on
    // Wayland placed by the compositor as its child.
    void BelongToMainWindow() {
        if (!Secondary()) return;
        QWidget* main = WindowOfForm(Application->MainForm());
        if (!main) return;
        main->winId();
        FWindow->winId();
        if (FWindow->windowHandle() && main->windowHandle())
            FWindow->windowHandle()->setTransientParent(main->windowHandle());
    }

    void Layout() {
        const int menu = MenuBarHeight();
        if (FBar) FBar->setGeometry(0, 0, FWindow->width(), menu);
        FClient->setGeometry(0, menu, FWindow->width(), std::max(0, FWindow->height() - menu));
    }

    // Takes the window system's place and size of the window into the form, and asks for the
    // form's place again when the window manager moved the window away from it.
    void Reconcile() {
        Layout();
        if (!FWindow->isVisible() || FReconciling || FRequesting) return;
        QRect g = FWindow->geometry();
        QRect fg = FWindow->frameGeometry();
        // Without a window manager there is no real frame, whatever margins the platform makes
        // up. A maximised window fills the work area, its client area inside the frame this
        // layer draws, so that its caption shows at the top of the screen.
        // The frame the window manager has said, even if Qt has not taken it in yet.
        if (FWindow->FrameExtents) fg = g.marginsAdded(*FWindow->FrameExtents);
        if (OffscreenPlatform()) {
            if (FWindow->isMaximized()) {
                const TNonClientMetrics nc = FForm->NonClient();
                const TRect work = Screen->WorkAreaFor(FForm);
                g.moveTopLeft(QPoint(work.Left + nc.Left, work.Top + nc.Top - MenuBarHeight()));
            }
            fg = g;
        }
        // Where windows cannot be placed (native Wayland), the window system knows no place:
        // the window lies where the form says.
        if (!PlacesWindows()) {
            const TNonClientMetrics nc = FForm->NonClient();
            const QPoint shift =
                QPoint(FForm->Left() + nc.Left, FForm->Top() + nc.Top - MenuBarHeight()) -
                g.topLeft();
            g.translate(shift);
            fg.translate(shift);
        }
        FReconciling = true;
        TForm* f = FForm;
        bool askAgain = false;
        SafeCall(
            [&] {
                askAgain = f->WindowPlaced(Bounds(g.x(), g.y(), g.width(), g.height()),
                                           Bounds(fg.x(), fg.y(), fg.width(), fg.height()));
            },
            f);
        FReconciling = false;
        // Asked once Qt has done with the report: a request made while Qt takes in the window
        // system's geometry is lost.
        if (askAgain)
            QTimer::singleShot(0, FWindow, [this] {
                if (FForm->Visible()) SetBounds(FForm->BoundsRect());
            });
    }

    TForm* FForm;
    FormWindow* FWindow;
    ControlWidget* FClient = nullptr;
    QMenuBar* FBar = nullptr;
    std::unique_ptr<MenuBarMirror> FMirror;
    std::optional<Qt::WindowFlags> FAppliedFlags;
    bool FReconciling = false;
    bool FRequesting = false;
    bool FHidePending = false;
    bool FHiddenWithMain = false;
    bool FPlaceByWm = true;
    TFormBorderStyle FBorderStyle = bsSizeable;
    bool FStayOnTop = false;
};
} // namespace

std::unique_ptr<FormPeer> CreateFormPeer(TForm* Form) {
    return std::make_unique<QtFormPeer>(Form);
}

QWidget* WindowOfForm(const TForm* Form) {
    auto* peer = Form ? static_cast<QtFormPeer*>(Form->Peer()) : nullptr;
    return peer ? peer->Window() : nullptr;
}

QWidget* ClientWidgetOfForm(const TForm* Form) {
    auto* peer = Form ? static_cast<QtFormPeer*>(Form->Peer()) : nullptr;
    return peer ? peer->Container() : nullptr;
}

TForm* FormOfWidget(const QWidget* W) {
    if (!W) return nullptr;
    return As<TForm>(ControlOfWidget(W->window()));
}

QWidget* WidgetOfControl(const TWinControl* C) {
    if (const auto* form = As<TForm>(C)) return WindowOfForm(form);
    const auto* peer = C ? As<QtPeer>(C->Peer()) : nullptr;
    return peer ? peer->Widget() : nullptr;
}
