// The stand-in widgets of windowless controls that describe themselves: one leaving its parent
// is silent at once and gone after the event loop's next turn, and a window freed with its
// controls, without the event loop turning, takes the stand-ins along.
#include "platform/controls/Forms.h"
#include "platform/qt/QtSupport.h"
#include "platform/stdctrls/Label.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Window {
    TOwned<TForm> Form{new TForm(nullptr)};
    TPanel* Panel = nullptr;
    std::vector<TLabel*> Labels;

    explicit Window(int Count) {
        Form->SetBounds(100, 100, 400, 300);
        Panel = new TPanel(Form.get());
        Panel->SetBounds(0, 0, 400, 300);
        Panel->SetParent(Form.get());
        for (int i = 0; i < Count; ++i) {
            auto* l = new TLabel(Form.get());
            // Ten labels to a row: label 29 sits at x 280, y 50, well inside the panel.
            l->SetBounds(10 + (i % 10) * 30, 10 + (i / 10) * 20, 25, 15);
            l->SetCaption("Label " + IntToStr(i));
            l->SetParent(Panel);
            Labels.push_back(l);
        }
        Form->Show();
        Application->ProcessMessages();
    }
};

TEST(StandIns, OneWhoseControlLeavesIsHiddenAtOnceAndGoneAtTheNextTurn) {
    struct Case {
        const char* What;
        std::function<void(TLabel*)> Leave;
    } const cases[] = {
        {"taken off its parent", [](TLabel* l) { l->SetParent(nullptr); }},
        {"freed", [](TLabel* l) { l->Free(); }},
    };
    for (const Case& c : cases) {
        Window w(3);
        QPointer<QWidget> gone = StandInOf(w.Labels[1]);
        QPointer<QWidget> kept = StandInOf(w.Labels[2]);
        ASSERT_TRUE(gone && kept) << c.What;
        ASSERT_TRUE(gone->isVisible()) << c.What;
        c.Leave(w.Labels[1]);
        ASSERT_TRUE(gone) << c.What;
        EXPECT_FALSE(gone->isVisible()) << c.What;
        Application->ProcessMessages();
        Application->ProcessMessages();
        EXPECT_FALSE(gone) << c.What;
        EXPECT_TRUE(kept && kept->isVisible()) << c.What;
        EXPECT_EQ(StandInOf(w.Labels[2]), kept.data()) << c.What;
    }
}

TEST(StandIns, AWindowFreedWithoutTheEventLoopTurningTakesThemAlong) {
    std::vector<QPointer<QWidget>> standIns;
    {
        Window w(30);
        for (TLabel* l : w.Labels)
            standIns.emplace_back(StandInOf(l));
        for (TLabel* l : w.Labels)
            l->Free();
    }
    for (const QPointer<QWidget>& s : standIns)
        EXPECT_FALSE(s);
    // Delivers whatever is still queued, now that the widgets are gone.
    Application->ProcessMessages();
}

} // namespace
