// Windowless controls that describe themselves (TAccessible) get a stand-in widget over their
// place on the parent's widget: it is what the desktop's accessibility tree, the Tab order and
// the focus frame see. The stand-in is transparent to the pointer, so clicks and hovering still
// reach the layer through the parent's widget. Tooltips come from the layer's hint texts.
#include "platform/Accessibility.h"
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
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {
// Room around a focusable control for the focus frame, so that it does not hide the picture.
constexpr int kFrameMargin = kFocusRingWidth;
const char* kSyncPending = "settingsAccessibleSyncPending";

class WindowlessProxy : public QWidget {
  public:
    WindowlessProxy(TWinControl* Owner, TControl* Control, QWidget* Container)
        : QWidget(Container), FOwner(Owner), FControl(Control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Compared, never followed: the control may be gone.
    const TControl* Raw() const { return FControl; }

    // The control while it is still a child of the widget's owner, else nullptr.
    TControl* Control() const {
        for (int i = 0; i < FOwner->ControlCount(); ++i)
            if (FOwner->Controls(i) == FControl) return FControl;
        return nullptr;
    }
    TAccessible* Accessible() const {
        TControl* c = Control();
        return c ? dynamic_cast<TAccessible*>(c) : nullptr;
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

    TWinControl* FOwner;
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
    if (auto* p = dynamic_cast<WindowlessProxy*>(Object)) return new ProxyAccessible(p);
    return CreateWidgetAccessible(Object);
}

std::vector<WindowlessProxy*> ProxiesOf(const QWidget* Container) {
    std::vector<WindowlessProxy*> proxies;
    for (QObject* o : Container->children())
        if (auto* p = dynamic_cast<WindowlessProxy*>(o)) proxies.push_back(p);
    return proxies;
}

// Focusable stand-ins follow the container's own focusable widgets in the Tab order.
void PlaceInTabOrder(QWidget* Container, const std::vector<WindowlessProxy*>& Ordered) {
    QWidget* previous = Container;
    for (QWidget* w = Container->nextInFocusChain(); w && w != Container; w = w->nextInFocusChain())
        if (Container->isAncestorOf(w) && !dynamic_cast<WindowlessProxy*>(w) &&
            (w->focusPolicy() & Qt::TabFocus))
            previous = w;
    for (WindowlessProxy* p : Ordered) {
        if (!(p->focusPolicy() & Qt::TabFocus)) continue;
        QWidget::setTabOrder(previous, p);
        previous = p;
    }
}

// Gives every describing windowless child of the container's control a stand-in, in reading
// order (top to bottom, then left to right), and drops those whose control has gone.
void SyncContainer(ControlWidget* Container) {
    TWinControl* owner = Container->Control();
    std::vector<WindowlessProxy*> existing = ProxiesOf(Container);
    std::vector<std::pair<TControl*, WindowlessProxy*>> wanted;
    bool created = false;
    for (int i = 0; i < owner->ControlCount(); ++i) {
        TControl* c = owner->Controls(i);
        if (c->IsWindowed() || !dynamic_cast<TAccessible*>(c)) continue;
        auto it = std::find_if(existing.begin(), existing.end(),
                               [c](WindowlessProxy* p) { return p->Raw() == c; });
        WindowlessProxy* p = nullptr;
        if (it != existing.end()) {
            p = *it;
            existing.erase(it);
        } else {
            p = new WindowlessProxy(owner, c, Container);
            created = true;
        }
        wanted.emplace_back(c, p);
    }
    for (WindowlessProxy* gone : existing)
        delete gone;
    for (auto& [c, p] : wanted)
        p->Sync();

    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) {
        return a.first->Top() != b.first->Top() ? a.first->Top() < b.first->Top()
                                                : a.first->Left() < b.first->Left();
    });
    std::vector<WindowlessProxy*> ordered;
    for (auto& [c, p] : wanted)
        ordered.push_back(p);
    if (ProxiesOf(Container) != ordered)
        for (WindowlessProxy* p : ordered)
            p->raise();
    if (created) PlaceInTabOrder(Container, ordered);
}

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
    for (WindowlessProxy* p : ProxiesOf(Container))
        if (p->Raw() == c && (p->focusPolicy() & Qt::TabFocus)) p->setFocus(Qt::MouseFocusReason);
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
    auto* cw = qobject_cast<ControlWidget*>(Container);
    if (!cw || cw->property(kSyncPending).toBool()) return;
    cw->setProperty(kSyncPending, true);
    QTimer::singleShot(0, cw, [cw] {
        cw->setProperty(kSyncPending, false);
        SyncContainer(cw);
    });
}

QWidget* StandInOf(const TControl* Control) {
    const TWinControl* parent = Control ? Control->Parent() : nullptr;
    auto* container = parent ? dynamic_cast<QtContainer*>(parent->Peer()) : nullptr;
    if (!container) return nullptr;
    for (WindowlessProxy* p : ProxiesOf(container->Container()))
        if (p->Raw() == Control) return p;
    return nullptr;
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
    return dynamic_cast<WindowlessProxy*>(QApplication::focusWidget()) != nullptr;
}
