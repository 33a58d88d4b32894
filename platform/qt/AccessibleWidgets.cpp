// What assistive technology reads of the program's windows and native check boxes, beyond
// what Qt tells of them: a form's window is a window (the main one) or a dialog (every other),
// described by what the form says it is about; its children, and those of every control the
// layer paints, are read in reading order (top to bottom, then left to right) whatever order
// they were made in; a check box is labelled by the caption that heads it on its panel.
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"
#include "platform/stdctrls/StdCtrls.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <algorithm>

namespace {
// The children that Qt itself would list (widgets that are not windows of their own), in
// reading order: rows from the top, each read from the left. A child whose top lies above the
// middle of the first one in the current row stands in that row. Places are those that
// assistive technology is told, so a stand-in counts with its control's own bounds.
std::vector<QWidget*> ReadingOrder(const QWidget* W) {
    struct Kid {
        QWidget* Widget;
        QRect Place;
    };
    std::vector<Kid> kids;
    for (QObject* o : W->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k || k->isWindow()) continue;
        QRect place = k->geometry();
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(k)) {
            const QRect told = i->rect();
            if (!told.isEmpty()) place = QRect(W->mapFromGlobal(told.topLeft()), told.size());
        }
        kids.push_back({k, place});
    }
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Kid& a, const Kid& b) { return a.Place.top() < b.Place.top(); });
    for (std::size_t row = 0; row < kids.size();) {
        const QRect& first = kids[row].Place;
        std::size_t end = row + 1;
        while (end < kids.size() && kids[end].Place.top() < first.top() + first.height() / 2)
            ++end;
        std::stable_sort(kids.begin() + row, kids.begin() + end, [](const Kid& a, const Kid& b) {
            return a.Place.left() < b.Place.left();
        });
        row = end;
    }
    std::vector<QWidget*> ordered;
    for (const Kid& k : kids)
        ordered.push_back(k.Widget);
    return ordered;
}

class ReadingOrderAccessible : public QAccessibleWidget {
  public:
    ReadingOrderAccessible(QWidget* W, QAccessible::Role Role) : QAccessibleWidget(W, Role) {}

    int childCount() const override { return static_cast<int>(ReadingOrder(widget()).size()); }

    QAccessibleInterface* child(int Index) const override {
        const std::vector<QWidget*> kids = ReadingOrder(widget());
        if (Index < 0 || Index >= static_cast<int>(kids.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(kids[Index]);
    }

    int indexOfChild(const QAccessibleInterface* Child) const override {
        if (!Child) return -1;
        const std::vector<QWidget*> kids = ReadingOrder(widget());
        const auto it = std::find(kids.begin(), kids.end(), Child->object());
        return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
    }
};

QString WithoutAmpersands(QString Text) {
    // An ampersand marks a mnemonic, two stand for one.
    QString out;
    for (int i = 0; i < Text.size(); ++i) {
        if (Text[i] == QLatin1Char('&') && ++i == Text.size()) break;
        out += Text[i];
    }
    return out;
}

// Qt's own check box interface, with the caption that heads the box as its label.
class CheckBoxAccessible : public QAccessibleWidget {
  public:
    CheckBoxAccessible(QCheckBox* Box, TCheckBox* Control)
        : QAccessibleWidget(Box, QAccessible::CheckBox), FControl(Control) {}

    QString text(QAccessible::Text T) const override {
        if (T == QAccessible::Name && Box()->accessibleName().isEmpty())
            return WithoutAmpersands(Box()->text());
        return QAccessibleWidget::text(T);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Box()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (Box()->isEnabled()) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& Name) override {
        // As a click does: the layer hears of it as of any other way of changing the box.
        if (Name == toggleAction()) {
            if (Box()->isEnabled()) Box()->click();
            return;
        }
        QAccessibleWidget::doAction(Name);
    }

    QStringList keyBindingsForAction(const QString& Name) const override {
        if (Name == toggleAction()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(Name);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation Match) const override {
        auto rels = QAccessibleWidget::relations(Match);
        if (!(Match & QAccessible::Label)) return rels;
        const TLabel* heading = nullptr;
        SafeCall([&] { heading = HeadingLabelOf(FControl); });
        if (QWidget* standIn = StandInOf(heading))
            if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(standIn))
                rels.append({label, QAccessible::Label});
        return rels;
    }

  private:
    QCheckBox* Box() const { return static_cast<QCheckBox*>(widget()); }
    TCheckBox* FControl;
};
} // namespace

QAccessibleInterface* CreateWidgetAccessible(QObject* Object) {
    auto* w = qobject_cast<QWidget*>(Object);
    if (!w) return nullptr;
    TWinControl* control = ControlOfWidget(w);
    if (!control) return nullptr;
    // A form's own window only: menus, message boxes and the like that live inside it are
    // Qt's to describe.
    if (auto* form = As<TForm>(control); form && WindowOfForm(form) == w) {
        const bool main = Application && Application->MainForm() == form;
        return new ReadingOrderAccessible(w, main ? QAccessible::Window : QAccessible::Dialog);
    }
    if (auto* box = qobject_cast<QCheckBox*>(w))
        if (auto* c = As<TCheckBox>(control)) return new CheckBoxAccessible(box, c);
    if (qobject_cast<ControlWidget*>(w)) return new ReadingOrderAccessible(w, QAccessible::Client);
    return nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CheckBoxesHeadedBy(const TControl* Label) {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> rels;
    const TWinControl* parent = Label ? Label->Parent() : nullptr;
    for (int i = 0; parent && i < parent->ControlCount(); ++i) {
        auto* box = As<TCheckBox>(parent->Controls(i));
        if (!box || HeadingLabelOf(box) != Label) continue;
        if (QWidget* w = WidgetOfControl(box))
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
                rels.append({i, QAccessible::Labelled});
    }
    return rels;
}
