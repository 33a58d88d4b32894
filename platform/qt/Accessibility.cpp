// Windowless controls that describe themselves (TAccessible) get a stand-in widget over their
// place on the parent's widget: it is what the desktop's accessibility tree, the Tab order and
// the focus frame see. The stand-in is transparent to the pointer, so clicks and hovering still
// reach the layer through the parent's widget. Tooltips come from the layer's hint texts.
#include "platform/stdctrls/Accessibility.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/Surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {
// Room around a focusable control for the focus frame, so that it does not hide the picture.
constexpr int kFrameMargin = kFocusRingWidth;

class WindowlessProxy : public QWidget {
  public:
    WindowlessProxy(TControl* Control, QWidget* Container) : QWidget(Container), FControl(Control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // The control while it is still a child of the widget's owner, else nullptr.
    TControl* Control() const { return FControl; }
    // Its control left the owner: the stand-in stays silent until it is deleted.
    void Forget() {
        FControl = nullptr;
        hide();
    }
    TAccessible* Accessible() const {
        TControl* c = Control();
        return c ? As<TAccessible>(c) : nullptr;
    }
    // The control's own place in global coordinates (the widget is larger when focusable).
    QRect ControlRect() const {
        const TControl* c = Control();
        if (!c || !parentWidget()) return {};
        return QRect(parentWidget()->mapToGlobal(QPoint(c->Left(), c->Top())),
                     QSize(c->Width(), c->Height()));
    }

    // The action Space and Enter run.
    void RunKeyAction() {
        TAccessible* a = Accessible();
        if (!a) return;
        int index = 0;
        SafeCall([&] { index = a->AccessibleInfo().KeyAction; }, Control());
        RunAction(index);
    }

    void RunAction(int Index) {
        TAccessible* a = Accessible();
        if (!a) return;
        SafeCall([a, Index] { a->DoAccessibleAction(Index); }, Control());
        if (parentWidget()) AccessibleChildrenChanged(parentWidget());
    }

    // Takes the control's place, visibility and focus policy, and tells assistive technology
    // what changed since the last time.
    void Sync() {
        TControl* c = Control();
        TAccessible* a = Accessible();
        if (!a) {
            hide();
            return;
        }
        TAccessibleInfo info;
        SafeCall([&] { info = a->AccessibleInfo(); }, c);
        const bool focusable = info.States.Focusable && !info.States.Disabled;
        setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
        QRect r(c->Left(), c->Top(), c->Width(), c->Height());
        if (focusable) r.adjust(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
        if (geometry() != r) setGeometry(r);
        if (isVisibleTo(parentWidget()) != c->Visible()) setVisible(c->Visible());
        if (FKnown) Announce(info);
        FLast = info;
        FKnown = true;
    }

    std::tuple<int, int, std::size_t> ReadingPlace() const { return ReadingPlaceOf(FControl); }
    // Where a control lies, for the reading order: top to bottom, then left to right, then in
    // stacking order.
    static std::tuple<int, int, std::size_t> ReadingPlaceOf(const TControl* C) {
        return {C->Top(), C->Left(), C->IndexInParent()};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter p(this);
        DrawFocusRing(p, rect(), palette(), FLast.Round);
    }

    void focusInEvent(QFocusEvent* e) override {
        update();
        TellFocus(true);
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        update();
        TellFocus(false);
        QWidget::focusOutEvent(e);
    }

    // Space and Enter do what a click does; holding the key down does it once.
    void keyPressEvent(QKeyEvent* e) override {
        const int key = e->key();
        const bool activates =
            key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!activates ||
            (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            QWidget::keyPressEvent(e);
            return;
        }
        e->accept();
        if (!e->isAutoRepeat()) RunKeyAction();
    }

  private:
    void TellFocus(bool Focused) {
        if (TAccessible* a = Accessible())
            SafeCall([a, Focused] { a->AccessibleFocusChanged(Focused); }, Control());
    }

    void Announce(const TAccessibleInfo& Now) {
        if (!QAccessible::isActive()) return;
        if (Now.Name != FLast.Name) {
            QAccessibleEvent ev(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ev);
        }
        if (Now.Description != FLast.Description) {
            QAccessibleEvent ev(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&ev);
        }
        if (Now.Value != FLast.Value) {
            QAccessibleValueChangeEvent ev(this, TextToQString(Now.Value));
            QAccessible::updateAccessibility(&ev);
        }
        const TAccessibleStates& s = Now.States;
        const TAccessibleStates& o = FLast.States;
        QAccessible::State changed;
        changed.expanded = s.Expanded != o.Expanded;
        changed.collapsed = changed.expanded;
        changed.checked = s.Checked != o.Checked;
        changed.disabled = s.Disabled != o.Disabled;
        changed.focusable = s.Focusable != o.Focusable;
        if (changed.expanded || changed.checked || changed.disabled || changed.focusable) {
            QAccessibleStateChangeEvent ev(this, changed);
            QAccessible::updateAccessibility(&ev);
        }
    }

    TControl* FControl;
    TAccessibleInfo FLast;
    bool FKnown = false;
};

// What assistive technology reads and operates: the layer's description of the control.
class ProxyAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ProxyAccessible(WindowlessProxy* W) : QAccessibleWidget(W, QAccessible::Button) {}

    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::ValueInterface && Info().Range)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(T);
    }

    // The setting as a number; its words are the Value text and lead the description.
    QVariant currentValue() const override { return RangeOf().Current; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return RangeOf().Maximum; }
    QVariant minimumValue() const override { return RangeOf().Minimum; }
    QVariant minimumStepSize() const override { return 1; }

    // A caption that heads check boxes labels them.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation Match) const override {
        auto rels = QAccessibleWidget::relations(Match);
        if ((Match & QAccessible::Labelled) && Info().Role == TAccessibleRole::StaticText)
            rels += CheckBoxesHeadedBy(Proxy()->Control());
        return rels;
    }

    QAccessible::Role role() const override {
        switch (Info().Role) {
        case TAccessibleRole::StaticText:
            return QAccessible::StaticText;
        case TAccessibleRole::Button:
            break;
        }
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return TextToQString(Info().Name);
        case QAccessible::Description:
            return TextToQString(Info().Description);
        case QAccessible::Value:
            return TextToQString(Info().Value);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const TAccessibleStates s = Info().States;
        st.hasPopup = s.HasPopup;
        st.expandable = s.HasPopup;
        st.expanded = s.HasPopup && s.Expanded;
        st.collapsed = s.HasPopup && !s.Expanded;
        st.checkable = s.Checkable;
        st.checked = s.Checkable && s.Checked;
        st.disabled = s.Disabled;
        return st;
    }

    QRect rect() const override { return Proxy()->ControlRect(); }

    QStringList actionNames() const override {
        QStringList names;
        for (const TAccessibleAction& a : Info().Actions)
            names << TextToQString(a.Name);
        return names + QAccessibleWidget::actionNames();
    }

    QString localizedActionDescription(const QString& Name) const override {
        for (const TAccessibleAction& a : Info().Actions)
            if (TextToQString(a.Name) == Name) return TextToQString(a.Description);
        return QAccessibleWidget::localizedActionDescription(Name);
    }

    void doAction(const QString& Name) override {
        const std::vector<TAccessibleAction> actions = Info().Actions;
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (TextToQString(actions[i].Name) == Name) {
                Proxy()->RunAction(static_cast<int>(i));
                return;
            }
        QAccessibleWidget::doAction(Name);
    }

    QStringList keyBindingsForAction(const QString& Name) const override {
        const TAccessibleInfo info = Info();
        const auto& actions = info.Actions;
        if (info.States.Focusable && info.KeyAction >= 0 &&
            info.KeyAction < static_cast<int>(actions.size()) &&
            TextToQString(actions[info.KeyAction].Name) == Name)
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(Name);
    }

  private:
    WindowlessProxy* Proxy() const { return static_cast<WindowlessProxy*>(widget()); }
    TAccessibleRange RangeOf() const { return Info().Range.value_or(TAccessibleRange{}); }
    TAccessibleInfo Info() const {
        TAccessibleInfo info;
        if (TAccessible* a = Proxy()->Accessible())
            SafeCall([&] { info = a->AccessibleInfo(); }, Proxy()->Control());
        return info;
    }
};

QAccessibleInterface* ProxyFactory(const QString&, QObject* Object) {
    if (auto* p = As<WindowlessProxy>(Object)) return new ProxyAccessible(p);
    return CreateWidgetAccessible(Object);
}

std::vector<WindowlessProxy*> ProxiesOf(const QWidget* Container) {
    std::vector<WindowlessProxy*> proxies;
    for (QObject* o : Container->children())
        if (auto* p = As<WindowlessProxy>(o)) proxies.push_back(p);
    return proxies;
}

// Focusable stand-ins follow the container's own focusable widgets in the Tab order.
void PlaceInTabOrder(QWidget* Container, const std::vector<WindowlessProxy*>& Ordered) {
    // Finding the container's last focusable widget walks the window's whole focus chain:
    // not for stand-ins that take no focus (labels), of which a window may hold many.
    if (std::none_of(Ordered.begin(), Ordered.end(),
                     [](const WindowlessProxy* p) { return p->focusPolicy() & Qt::TabFocus; }))
        return;
    QWidget* previous = Container;
    for (QWidget* w = Container->nextInFocusChain(); w && w != Container; w = w->nextInFocusChain())
        if (Container->isAncestorOf(w) && !As<WindowlessProxy>(w) &&
            (w->focusPolicy() & Qt::TabFocus))
            previous = w;
    for (WindowlessProxy* p : Ordered) {
        if (!(p->focusPolicy() & Qt::TabFocus)) continue;
        QWidget::setTabOrder(previous, p);
        previous = p;
    }
}
} // namespace

class AccessibleChildren;

// The containers whose stand-ins catch up at the next turn of the event loop, all in one queued
// call: a window built and freed without its event loop ever running (--check) leaves one
// queued event, not one per container for the toolkit to search through as each one goes.
class CatchUpQueue : public QObject {
  public:
    using QObject::QObject;
    static CatchUpQueue& Instance() {
        // Made again should the application object have been made again.
        static QPointer<CatchUpQueue> queue;
        if (!queue) queue = new CatchUpQueue(qApp);
        return *queue;
    }
    void Add(AccessibleChildren* C);

  private:
    void Run();
    // A container freed while it waits drops out by itself.
    std::vector<QPointer<AccessibleChildren>> FWaiting;
    bool FPending = false;
};

// The stand-ins of one widget's describing windowless children, by control, and the children
// that changed since they last caught up: a change costs the stand-in of the child that
// changed, however many children the widget has.
class AccessibleChildren : public QObject {
  public:
    explicit AccessibleChildren(ControlWidget* Container)
        : QObject(Container), FContainer(Container) {}

    void Changed(const TControl* C) {
        if (FDirtySet.insert(C).second) FDirty.push_back(C);
        Schedule();
    }
    void Everything() {
        FEverything = true;
        Schedule();
    }
    // The stand-in of a child that left falls silent at once and goes at the next catch-up,
    // unless its container goes first and takes it along: a window freed child by child then
    // queues no deletion per stand-in, which the toolkit would look for through the whole
    // queue as each stand-in goes.
    void Left(const TControl* C) {
        FDirtySet.erase(C);
        const auto it = FProxies.find(C);
        if (it == FProxies.end()) return;
        it->second->Forget();
        FGone.push_back(it->second);
        FProxies.erase(it);
        Schedule();
    }
    WindowlessProxy* ProxyOf(const TControl* C) const {
        const auto it = FProxies.find(C);
        return it == FProxies.end() ? nullptr : it->second;
    }

    // Gives each changed describing child a stand-in and brings it up to date; when a
    // stand-in came or moved, the stand-ins take the reading order again. Run by the queue.
    void CatchUp() {
        FPending = false;
        for (WindowlessProxy* p : FGone)
            p->deleteLater();
        FGone.clear();
        TWinControl* owner = FContainer->Control();
        bool moved = false;
        std::vector<TControl*> fresh;
        auto catchUp = [&](TControl* c) {
            if (c->IsWindowed() || !As<TAccessible>(c)) return;
            const auto it = FProxies.find(c);
            if (it == FProxies.end()) {
                fresh.push_back(c);
                return;
            }
            const QRect before = it->second->geometry();
            it->second->Sync();
            moved = moved || it->second->geometry() != before;
        };
        if (FEverything) {
            for (int i = 0; i < owner->ControlCount(); ++i)
                catchUp(owner->Controls(i));
        } else {
            // A child that left has been taken out of the set, so the rest are still there.
            for (const TControl* c : FDirty)
                if (FDirtySet.count(c)) catchUp(const_cast<TControl*>(c));
        }
        FDirty.clear();
        FDirtySet.clear();
        FEverything = false;
        // New stand-ins are made in reading order, so that they line up without being moved.
        std::sort(fresh.begin(), fresh.end(), [](const TControl* a, const TControl* b) {
            return WindowlessProxy::ReadingPlaceOf(a) < WindowlessProxy::ReadingPlaceOf(b);
        });
        for (TControl* c : fresh) {
            auto* p = new WindowlessProxy(c, FContainer);
            FProxies.emplace(c, p);
            p->Sync();
        }
        if (!fresh.empty() || moved) Reorder(!fresh.empty());
    }

  private:
    void Schedule() {
        if (FPending) return;
        FPending = true;
        CatchUpQueue::Instance().Add(this);
    }

    // The stand-ins in reading order (top to bottom, then left to right).
    void Reorder(bool Created) {
        std::vector<WindowlessProxy*> ordered;
        ordered.reserve(FProxies.size());
        for (const auto& [c, p] : FProxies)
            ordered.push_back(p);
        std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
            return a->ReadingPlace() < b->ReadingPlace();
        });
        if (ProxiesOf(FContainer) != ordered)
            for (WindowlessProxy* p : ordered)
                p->raise();
        if (Created) PlaceInTabOrder(FContainer, ordered);
    }

    ControlWidget* FContainer;
    std::unordered_map<const TControl*, WindowlessProxy*> FProxies;
    // Stand-ins whose children left, children of FContainer until they go.
    std::vector<WindowlessProxy*> FGone;
    std::vector<const TControl*> FDirty;
    std::unordered_set<const TControl*> FDirtySet;
    bool FEverything = false;
    bool FPending = false;
};

void CatchUpQueue::Add(AccessibleChildren* C) {
    if (!FPending) {
        FPending = true;
        QTimer::singleShot(0, this, [this] { Run(); });
    }
    FWaiting.emplace_back(C);
}

void CatchUpQueue::Run() {
    FPending = false;
    // Catching up may change more children, which then wait for the next turn.
    const std::vector<QPointer<AccessibleChildren>> waiting = std::move(FWaiting);
    FWaiting.clear();
    for (const QPointer<AccessibleChildren>& c : waiting)
        if (c) c->CatchUp();
}

AccessibleChildren* ControlWidget::Accessible() {
    if (!FAccessible) FAccessible = new AccessibleChildren(this);
    return FAccessible;
}

namespace {
bool ShowToolTip(QWidget* W, QHelpEvent* E) {
    const TControl* c = nullptr;
    QRect area = W->rect();
    if (auto* cw = qobject_cast<ControlWidget*>(W)) {
        c = cw->Control();
        if (TControl* g = cw->Control()->ControlAtPos(TPoint{E->pos().x(), E->pos().y()})) {
            c = g;
            area = QRect(g->Left(), g->Top(), g->Width(), g->Height());
        }
    } else {
        c = ControlOfWidget(W);
    }
    if (!c) return false;
    String text;
    SafeCall([&] { text = HintTextOf(c); });
    if (text.empty()) {
        QToolTip::hideText();
        return qobject_cast<ControlWidget*>(W) != nullptr;
    }
    QToolTip::showText(E->globalPos(), TextToQString(text), W, area);
    return true;
}

// A click on a control that takes the keyboard focus gives it the focus, as a click on a check
// box does, so that Space goes on from there.
void FocusClicked(ControlWidget* Container, QPoint Pos) {
    const TControl* c = Container->Control()->ControlAtPos(TPoint{Pos.x(), Pos.y()});
    if (!c) return;
    if (WindowlessProxy* p = Container->Accessible()->ProxyOf(c);
        p && (p->focusPolicy() & Qt::TabFocus))
        p->setFocus(Qt::MouseFocusReason);
}

class AccessibilityFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        switch (E->type()) {
        case QEvent::MouseButtonPress:
            if (auto* cw = qobject_cast<ControlWidget*>(Watched))
                FocusClicked(cw, static_cast<QMouseEvent*>(E)->position().toPoint());
            return false;
        case QEvent::ToolTip:
            if (auto* w = qobject_cast<QWidget*>(Watched))
                return ShowToolTip(w, static_cast<QHelpEvent*>(E));
            return false;
        default:
            return false;
        }
    }
};
} // namespace

void AccessibleChildrenChanged(QWidget* Container) {
    if (auto* cw = qobject_cast<ControlWidget*>(Container)) cw->Accessible()->Everything();
}

void AccessibleChildChanged(QWidget* Container, const TControl* Child) {
    if (auto* cw = qobject_cast<ControlWidget*>(Container)) cw->Accessible()->Changed(Child);
}

void AccessibleChildLeft(QWidget* Container, const TControl* Child) {
    if (auto* cw = qobject_cast<ControlWidget*>(Container)) cw->Accessible()->Left(Child);
}

QWidget* StandInOf(const TControl* Control) {
    const TWinControl* parent = Control ? Control->Parent() : nullptr;
    auto* container = parent ? As<QtContainer>(parent->Peer()) : nullptr;
    if (!container) return nullptr;
    auto* cw = qobject_cast<ControlWidget*>(container->Container());
    return cw ? cw->Accessible()->ProxyOf(Control) : nullptr;
}

void InstallAccessibility() {
    static AccessibilityFilter* filter = nullptr;
    if (filter) return;
    InstallFocusStyle();
    QAccessible::installFactory(ProxyFactory);
    filter = new AccessibilityFilter(qApp);
    qApp->installEventFilter(filter);
}

bool WindowlessFocus() {
    return As<WindowlessProxy>(QApplication::focusWidget()) != nullptr;
}
