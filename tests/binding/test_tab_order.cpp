// The Tab order of a parent's windowed children as the window system walks it: by TabOrder,
// those without one (-1) after all others, equal ones in the order they joined the parent;
// each change moves only the child that changed.
#include "platform/controls/Forms.h"
#include "platform/qt/Peers.h"
#include "platform/stdctrls/StdCtrls.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct TStep {
    enum TOp {
        Join,      // SetParent, then TabOrder when it is not -1 (as form data does)
        JoinAfter, // TabOrder first, then SetParent (as code that builds a window does)
        Order,     // a new TabOrder for a child that has joined
        Leave,     // SetParent(nullptr)
    } Op;
    const char* Name;
    int TabOrder;
};

struct TCase {
    const char* What;
    std::vector<TStep> Steps;
    String Expected;
};

// The check boxes' captions in the order Tab reaches them, from the window's start.
String TabWalk(TForm& Form) {
    QWidget* window = WidgetOfControl(&Form);
    String walk;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        const TWinControl* c = ControlOfWidget(w);
        if (!c || c == &Form || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        if (!walk.empty()) walk += " ";
        walk += c->Caption();
    }
    return walk;
}

TEST(TabOrder, FollowsTabOrderWhateverOrderTheChildrenCome) {
    const TCase cases[] = {
        {"none given: joining order",
         {{TStep::Join, "A", -1}, {TStep::Join, "B", -1}, {TStep::Join, "C", -1}},
         "A B C"},
        {"a lower one joining last goes first",
         {{TStep::Join, "A", -1}, {TStep::Join, "B", -1}, {TStep::JoinAfter, "C", 0}},
         "C A B"},
        {"given out of order",
         {{TStep::Join, "A", 2}, {TStep::Join, "B", 0}, {TStep::Join, "C", 1}},
         "B C A"},
        {"equal ones keep their joining order",
         {{TStep::Join, "A", 1}, {TStep::JoinAfter, "B", 0}, {TStep::Join, "C", 1}},
         "B A C"},
        {"changed after joining: to the front, the back and the middle",
         {{TStep::Join, "A", -1},
          {TStep::Join, "B", -1},
          {TStep::Join, "C", -1},
          {TStep::Order, "C", 0},
          {TStep::Order, "A", 9},
          {TStep::Order, "B", 5}},
         "C B A"},
        {"a child that leaves and comes back joins anew",
         {{TStep::Join, "A", -1},
          {TStep::Join, "B", -1},
          {TStep::Join, "C", -1},
          {TStep::Leave, "A", -1},
          {TStep::Join, "D", -1},
          {TStep::Join, "A", -1}},
         "B C D A"},
        {"a lone first child among many",
         {{TStep::Join, "A", 3},
          {TStep::Join, "B", 4},
          {TStep::Join, "C", 5},
          {TStep::Join, "D", 6},
          {TStep::JoinAfter, "E", 1},
          {TStep::Order, "D", 0}},
         "D E A B C"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TOwned<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 300, 200);
        auto* panel = new TPanel(form.get());
        panel->SetBounds(0, 0, 300, 200);
        panel->SetParent(form.get());
        std::map<String, TCheckBox*> boxes;
        for (const TStep& s : c.Steps) {
            TCheckBox*& box = boxes[s.Name];
            if (!box) {
                box = new TCheckBox(form.get());
                box->SetCaption(s.Name);
                box->SetBounds(8, 8 + 20 * static_cast<int>(boxes.size()), 80, 17);
            }
            switch (s.Op) {
            case TStep::Join:
                box->SetParent(panel);
                if (s.TabOrder != -1) box->SetTabOrder(s.TabOrder);
                break;
            case TStep::JoinAfter:
                box->SetTabOrder(s.TabOrder);
                box->SetParent(panel);
                break;
            case TStep::Order:
                box->SetTabOrder(s.TabOrder);
                break;
            case TStep::Leave:
                box->SetParent(nullptr);
                break;
            }
        }
        form->Show();
        EXPECT_EQ(TabWalk(*form), c.Expected);
    }
}

} // namespace
