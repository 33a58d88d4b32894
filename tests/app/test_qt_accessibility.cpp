// Tests of the Qt binding: the circles and jumper pictures that the program paints itself, as
// assistive technology sees and operates them through Qt's accessibility interface, their Tab
// order and keys, and their tooltips.
#include "SetupCtrls/ThreeJumper.h"
#include "app/MainForm.h"
#include "platform/qt/Peers.h"
#include "tests/support/PopupFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

namespace {

// Returns null when the control's peer is not a QtContainer. Several tests use the result
// unchecked, so they must pass controls that do have a container, such as the board, a panel or
// the form.
QWidget* WidgetOf(TWinControl* C) {
    auto* container = As<QtContainer>(C->Peer());
    return container ? container->Container() : nullptr;
}

// Several rounds, because handling one batch of events can post others, such as a repaint or a
// change of focus that the next assertion depends on.
void Settle() {
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

// Qt gives null for a null widget, so the helpers below test the result before walking the
// children. Qt keeps and owns the interface; callers must not delete it.
QAccessibleInterface* Interface(TWinControl* C) {
    return QAccessible::queryAccessibleInterface(WidgetOf(C));
}

// The accessible children of a control's widget with this role, in the tree's order.
std::vector<QAccessibleInterface*> ChildrenWithRole(TWinControl* C, QAccessible::Role Role) {
    std::vector<QAccessibleInterface*> out;
    QAccessibleInterface* parent = Interface(C);
    // Having the parent in the loop condition makes a missing interface yield an empty list. Null
    // children, other roles and children marked invisible are skipped, so a hidden circle counts
    // as absent.
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i);
            c && c->role() == Role && !c->state().invisible)
            out.push_back(c);
    return out;
}

// Looks at direct children only and returns the first exact match, so of two circles with the same
// title the second is out of its reach. Unlike ChildrenWithRole it does not skip invisible
// children. Null means no match.
QAccessibleInterface* ChildNamed(TWinControl* C, const QString& Name) {
    QAccessibleInterface* parent = Interface(C);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == Name)
            return c;
    return nullptr;
}

// A failed ASSERT leaves this helper but not the test that called it, which goes on to its own
// checks. The interface passed in must not be null. Settling at the end lets callers read the new
// state straight away.
void RunAction(QAccessibleInterface* I, const QString& Name) {
    ASSERT_NE(I->actionInterface(), nullptr);
    ASSERT_TRUE(I->actionInterface()->actionNames().contains(Name)) << Name.toStdString();
    I->actionInterface()->doAction(Name);
    Settle();
}

QStringList Names(const std::vector<QAccessibleInterface*>& List) {
    QStringList names;
    for (QAccessibleInterface* i : List)
        names << i->text(QAccessible::Name);
    return names;
}

// ---------------------------------------------------------------------------------------------
class CircleAccess : public PopupScene {};

TEST_F(CircleAccess, CirclesAreNamedButtonsInReadingOrder) {
    // Created out of order; the tree reads top to bottom, then left to right.
    AddHighlight("Low", "&Calibrate", htCalibration, 300, 250);
    // The ampersand marks the menu mnemonic and is missing from the accessible name, which is
    // plain "Port B".
    AddHighlight("TopRight", "&Port B", htOptions, 400, 20);
    AddHighlight("TopLeft", "&Interrupt Enable", htSettings, 50, 20);
    PaintBoard();
    Settle();
    const auto circles = ChildrenWithRole(Board, QAccessible::Button);
    // Sorted by top and then by left: (50, 20), (400, 20), (300, 250), the reverse of the order in
    // which they were added.
    EXPECT_EQ(Names(circles), QStringList({"Interrupt Enable", "Port B", "Calibrate"}));
    for (QAccessibleInterface* c : circles) {
        EXPECT_TRUE(c->state().hasPopup);
        EXPECT_TRUE(c->state().collapsed);
        EXPECT_FALSE(c->state().checked);
        EXPECT_FALSE(c->text(QAccessible::Description).isEmpty());
        // Compares the first two action names and leaves room for others after them.
        EXPECT_EQ(c->actionInterface()->actionNames().mid(0, 2), QStringList({"Open", "Pin"}));
    }
    // The place reported is the circle's own.
    EXPECT_EQ(circles[0]->rect(),
              QRect(WidgetOf(Board)->mapToGlobal(QPoint(50, 20)), QSize(65, 65)));
}

// One row of the table below. Open and Pinned are the state expected after Action, not the one
// that Before leaves behind.
struct CircleCase {
    const char* Name;
    std::vector<const char*> Before; // actions run first, to reach the starting state
    const char* Action;
    bool Open, Pinned;
};

// Joins the popup scene with the table's parameter, so each row runs on a board of its own.
class CircleActions : public CircleAccess, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleActions, ActionsChangeTheStateAsPointingAndClickingDo) {
    const CircleCase& k = GetParam();
    TRadioPanel* panel = AddPanel("P1", 20, 480);
    TBoardHighlight* h = AddHighlight("H1", "&Interrupt Enable", htSettings, 100, 100, panel);
    PaintBoard();
    Settle();
    QAccessibleInterface* circle = ChildNamed(Board, "Interrupt Enable");
    ASSERT_NE(circle, nullptr);
    for (const char* a : k.Before)
        RunAction(circle, a);
    RunAction(circle, k.Action);
    // The popup is dereferenced below, so an action that created none must end the test here.
    ASSERT_NE(h->Popup(), nullptr);
    // The layer's own state: what the pointer and a click would have left.
    EXPECT_EQ(h->Popup()->Visible(), k.Open);
    // Being pinned counts only together with a visible popup, which is how the circle's checked
    // state is judged below.
    EXPECT_EQ(h->Pinned() && h->Popup()->Visible(), k.Pinned);
    // The menu entry's tick follows the pin, not the opening: in the row OpenFromIdle the popup is
    // visible and the entry stays clear.
    EXPECT_EQ(Entry("&Settings", "&Interrupt Enable")->Checked(), k.Pinned);
    // What assistive technology reads back.
    EXPECT_EQ(circle->state().expanded, k.Open);
    EXPECT_EQ(circle->state().collapsed, !k.Open);
    EXPECT_EQ(circle->state().checked, k.Pinned);
}

// The actions do not toggle. Pinning twice leaves the popup open and pinned, and Open on a pinned
// popup neither closes nor unpins it: OpenWhilePinned runs Pin, then Open, and still expects true,
// true.
INSTANTIATE_TEST_SUITE_P(
    Table, CircleActions,
    ::testing::Values(CircleCase{"OpenFromIdle", {}, "Open", true, false},
                      CircleCase{"PinFromIdle", {}, "Pin", true, true},
                      CircleCase{"PinWhileOpen", {"Open"}, "Pin", true, true},
                      CircleCase{"OpenWhilePinned", {"Pin"}, "Open", true, true},
                      CircleCase{"PinWhilePinned", {"Pin"}, "Pin", true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CircleAccess, ClosingThePopupIsSeenAsCollapsed) {
    TBoardHighlight* h = AddHighlight("H1", "&Interrupt Enable", htSettings, 100, 100);
    PaintBoard();
    Settle();
    QAccessibleInterface* circle = ChildNamed(Board, "Interrupt Enable");
    RunAction(circle, "Pin");
    ASSERT_TRUE(circle->state().checked);
    // Calls the handler of the popup's Done button directly, with no sender.
    h->DoneClick(nullptr);
    Settle();
    EXPECT_TRUE(circle->state().collapsed);
    EXPECT_FALSE(circle->state().checked);
    RunAction(circle, "Pin");
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(circle->state().checked) << "the hidden popup opens again and is pinned";
}

TEST_F(CircleAccess, LinkedCirclesReportTheSharedPopup) {
    TBoardHighlight* a = AddHighlight("A", "&Port A", htOptions, 20, 20);
    // The same title and kind as the first circle under a different component name; the two then
    // share one popup.
    TBoardHighlight* b = AddHighlight("B", "&Port A", htOptions, 300, 20);
    PaintBoard();
    Settle();
    const auto circles = ChildrenWithRole(Board, QAccessible::Button);
    ASSERT_EQ(circles.size(), 2u);
    RunAction(circles[1], "Pin");
    // Either circle may be the one that holds the shared popup. The test asks that one does, and
    // that both report it although only the second was acted on.
    ASSERT_TRUE(a->Popup() || b->Popup());
    for (QAccessibleInterface* c : circles) {
        EXPECT_TRUE(c->state().expanded);
        EXPECT_TRUE(c->state().checked);
    }
}

TEST_F(CircleAccess, TheTreeFollowsEachCircleThatMovesHidesOrJoins) {
    AddHighlight("A", "&Port A", htOptions, 20, 20);
    TBoardHighlight* b = AddHighlight("B", "&Port B", htOptions, 300, 20);
    TBoardHighlight* c = AddHighlight("C", "&Port C", htOptions, 20, 200);
    PaintBoard();
    Settle();
    // The changes add up: each step starts from the board the previous one left, so a step cannot
    // be moved or removed without rewriting the lists after it. For example, D at top 100 falls
    // between A at 20 and C at 200, but C is hidden just then and returns as the last entry.
    const struct {
        const char* What;
        std::function<void()> Change;
        QStringList Expected;
    } steps[] = {
        {"at first", [] {}, {"Port A", "Port B", "Port C"}},
        {"B moves above A", [&] { b->SetBounds(5, 5, 65, 65); }, {"Port B", "Port A", "Port C"}},
        {"C hides", [&] { c->SetVisible(false); }, {"Port B", "Port A"}},
        {"D joins between",
         [&] { AddHighlight("D", "&Port D", htOptions, 10, 100); },
         {"Port B", "Port A", "Port D"}},
        {"C shows again", [&] { c->SetVisible(true); }, {"Port B", "Port A", "Port D", "Port C"}},
    };
    for (const auto& s : steps) {
        // Names the step in a failure message, since all steps share the same assertion.
        SCOPED_TRACE(s.What);
        s.Change();
        Settle();
        // Joined into one string so that a failure prints both orders as readable text.
        EXPECT_EQ(Names(ChildrenWithRole(Board, QAccessible::Button)).join(", ").toStdString(),
                  s.Expected.join(", ").toStdString());
    }
    // The place reported follows the move.
    EXPECT_EQ(ChildNamed(Board, "Port B")->rect(),
              QRect(WidgetOf(Board)->mapToGlobal(QPoint(5, 5)), QSize(65, 65)));
}

TEST_F(CircleAccess, AFreedCircleLeavesTheTree) {
    AddHighlight("A", "&Port A", htOptions, 20, 20);
    TBoardHighlight* b = AddHighlight("B", "&Port B", htOptions, 300, 20);
    PaintBoard();
    Settle();
    // Fetched before the circle is freed, because the check after Free needs an interface that has
    // outlived its control.
    QAccessibleInterface* gone = ChildNamed(Board, "Port B");
    ASSERT_NE(gone, nullptr);
    b->Free();
    // Asked before the tree has caught up, the stand-in knows its control is gone.
    EXPECT_TRUE(gone->text(QAccessible::Name).isEmpty());
    // Must come after the check on the old interface: once the tree has caught up, that pointer
    // may no longer be valid and is not used again.
    Board->Invalidate();
    Settle();
    EXPECT_EQ(Names(ChildrenWithRole(Board, QAccessible::Button)), QStringList({"Port A"}));
}

TEST_F(CircleAccess, TooltipsTellTheTitleAndWhatAClickDoesAndAHintWins) {
    TBoardHighlight* h = AddHighlight("H1", "&Interrupt Enable", htSettings, 100, 100);
    TBoardHighlight* hinted = AddHighlight("H2", "&Port A", htOptions, 300, 100);
    hinted->SetHint("Port A's own words");
    PaintBoard();
    Settle();
    QWidget* board = WidgetOf(Board);
    // Sends the board the event Qt sends when the pointer rests at P, and returns the text shown,
    // or an empty string if no tooltip appeared.
    auto tipAt = [&](QPoint P) {
        // A tooltip fades out after a short delay; wait for it to be gone.
        QToolTip::hideText();
        QElapsedTimer waited;
        waited.start();
        // Pumps events until the previous tooltip is gone, for two seconds at most. A leftover one
        // would be taken for the answer at a place that has none, such as (5, 5).
        while (QToolTip::isVisible() && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QHelpEvent e(QEvent::ToolTip, P, board->mapToGlobal(P));
        // sendEvent returns after the event has been handled, so the tooltip can be read on the
        // next line.
        QApplication::sendEvent(board, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The circles are 65 pixels square, so (130, 130) lies in the one at (100, 100) and (330, 130)
    // in the one at (300, 100), while (5, 5) is outside both.
    EXPECT_EQ(tipAt(QPoint(130, 130)), "Interrupt Enable\nClick to keep its window open.");
    // The click pins the popup, and the second line of the tooltip must change with it.
    h->Click();
    Settle();
    EXPECT_EQ(tipAt(QPoint(130, 130)),
              "Interrupt Enable\nIts window stays open until you press Done.");
    EXPECT_EQ(tipAt(QPoint(330, 130)), "Port A's own words");
    EXPECT_EQ(tipAt(QPoint(5, 5)), "") << "the photograph itself has no tooltip";
    QToolTip::hideText();
}

// ---------------------------------------------------------------------------------------------
// The product's panel: two jumpers named by the labels to their right, each coupled to a box.
struct ProductJumpers : ::testing::Test {
    TOwned<TMainForm> Form{new TMainForm(nullptr)};
    void SetUp() override {
        // The services are global, so each test starts from default ones with a fixed screen size,
        // set before the form is shown.
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{1280, 1024};
        Form->Show();
        // Opens the circle's panel by way of its menu entry. The panel starts hidden, and the
        // tests need it on screen to find and focus its jumpers.
        Form->IENHighlight->MenuEntryClick(Form->IENHighlight);
        Settle();
    }
    void TearDown() override {
        // The order matters: the idle handler goes first, then the form, while the services it ran
        // with are still in place, and the defaults come back last for the next test.
        Application->OnIdle = nullptr;
        Form.reset();
        Services() = TPlatformServices{};
    }
    QAccessibleInterface* Jumper(const char* Name) { return ChildNamed(Form->IENPanel, Name); }
};

TEST_F(ProductJumpers, JumpersAreNamedByTheirLabelsAndTellTheirPosition) {
    const auto buttons = ChildrenWithRole(Form->IENPanel, QAccessible::Button);
    EXPECT_EQ(Names(buttons), QStringList({"IEN1", "IEN0"}));
    for (QAccessibleInterface* j : buttons) {
        // In the words of the panel: "DIS" stands over the right half of both pictures.
        EXPECT_EQ(j->text(QAccessible::Value), "DIS");
        EXPECT_EQ(j->text(QAccessible::Description),
                  "DIS: cap on the right and middle pins. A three-pin jumper.");
        EXPECT_TRUE(j->state().focusable);
        ASSERT_NE(j->valueInterface(), nullptr);
        EXPECT_EQ(j->valueInterface()->currentValue().toInt(), jsRight);
        EXPECT_EQ(j->valueInterface()->minimumValue().toInt(), jsLeft) << "it cannot be open";
    }
    // The panel's words are there too, for a screen reader to read around the jumpers.
    const QStringList words = Names(ChildrenWithRole(Form->IENPanel, QAccessible::StaticText));
    // Checks that each word is present, not its position, so further labels on the panel do no
    // harm.
    for (const char* w : {"Enable C3 IRQ on", "EN", "DIS", "IEN1", "IEN0"})
        EXPECT_TRUE(words.contains(w)) << w;
}

TEST_F(ProductJumpers, MoveCapActsAsAClickAndKeepsTheBoxInStep) {
    QAccessibleInterface* ien0 = Jumper("IEN0");
    ASSERT_NE(ien0, nullptr);
    RunAction(ien0, "Move cap");
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsLeft);
    EXPECT_TRUE(Form->IENCheck0->Checked());
    // The interface fetched at the start is read again after each action, which shows that it
    // reports the jumper's present state and not a copy: jsLeft reads "EN", jsRight reads "DIS".
    EXPECT_EQ(ien0->text(QAccessible::Value), "EN");
    EXPECT_EQ(ien0->valueInterface()->currentValue().toInt(), jsLeft);
    RunAction(ien0, "Move cap");
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsRight);
    EXPECT_FALSE(Form->IENCheck0->Checked());
    EXPECT_EQ(Form->IENJumper1->JumperState(), jsRight) << "the other jumper stays";
}

TEST_F(ProductJumpers, TabReachesAJumperAndSpaceAndEnterMoveItsCap) {
    QWidget* group1 = WidgetOf(Form->IENCheck1);
    // Qt reports a focus widget only for the active window, so activation comes before setFocus,
    // and the ASSERT below confirms the starting point.
    group1->activateWindow();
    group1->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), group1);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(group1, &tab);
    Settle();
    // The widget that took the focus is kept, because the keys below must go to it and not to the
    // check box.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(focused);
    EXPECT_EQ(f->text(QAccessible::Name), "IEN1") << "the jumpers follow the panel's check boxes";
    EXPECT_TRUE(f->state().focused);
    // Starting at jsRight, Space moves the cap to jsLeft and Return moves it back. The loop
    // compares with the state just before each key, so it does not depend on where the cap starts.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        const TJumperState before = Form->IENJumper1->JumperState();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
        QApplication::sendEvent(focused, &press);
        Settle();
        EXPECT_NE(Form->IENJumper1->JumperState(), before);
        EXPECT_EQ(Form->IENCheck1->Checked(), Form->IENJumper1->JumperState() == jsLeft);
    }
    // A held key moves the cap once.
    const TJumperState before = Form->IENJumper1->JumperState();
    // The last argument marks the event as an automatic repeat, the kind a held key produces; it
    // must leave the cap alone.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(focused, &repeat);
    EXPECT_EQ(Form->IENJumper1->JumperState(), before);
}

TEST_F(ProductJumpers, MenuEntriesCarryTheirKeysForEveryWindowAndTheLineIsASeparator) {
    QWidget* window = WidgetOf(Form.get())->window();
    // Actions are looked up by object name, which here equals the menu item's component name. The
    // result is null when there is none.
    auto action = [&](const char* Name) { return window->findChild<QAction*>(Name); };
    ASSERT_NE(action("Exit2"), nullptr);
    EXPECT_EQ(action("Exit2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Qt's default context ties a shortcut to its own window, so Ctrl+Q would not work while
    // another of the program's windows is active.
    EXPECT_EQ(action("Exit2")->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(action("Howtousethisprogram1")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(action("TechnicalSupport1")->shortcut().isEmpty());
    EXPECT_TRUE(action("N1")->isSeparator());
    EXPECT_TRUE(action("N1")->text().isEmpty());
    EXPECT_EQ(action("About1")->text(), "&About");
}

TEST_F(ProductJumpers, AClickOnAJumperGivesItTheKeyboardFocus) {
    QWidget* panel = WidgetOf(Form->IENPanel);
    panel->activateWindow();
    // The point (228, 52) in the panel's coordinates: 20 to the right of and 9 below the corner
    // (208, 43). It must stay on the IEN0 jumper if the panel's layout changes.
    const QPoint onIen0(208 + 20, 43 + 9);
    QMouseEvent press(QEvent::MouseButtonPress, onIen0, panel->mapToGlobal(onIen0), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press goes to the panel's widget, which has to find the jumper under the point. No
    // release follows, so the press alone must move the focus.
    QApplication::sendEvent(panel, &press);
    Settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
        "IEN0");
}

// ---------------------------------------------------------------------------------------------
// A jumper on a panel of its own, turned and with the open position allowed.
struct JumperCase {
    const char* Name;
    TOrientationType Orientation;
    bool AllowOpen;
    TJumperState Start;
    // Both words describe the picture as it is turned, not the stored state, so jsLeft can read
    // "right", "top" or "bottom".
    const char* Value;
    const char* ValueAfterAction;
};

class JumperActions : public PopupScene, public ::testing::WithParamInterface<JumperCase> {};

TEST_P(JumperActions, ValueFollowsThePictureAndTheActionIsAClick) {
    const JumperCase& k = GetParam();
    TRadioPanel* panel = AddPanel("P1", 20, 480, 200, 60);
    // The panel must be visible, since ChildrenWithRole leaves out children marked invisible.
    panel->Show();
    auto* j = new TThreeJumper(Main.get());
    j->SetName("J1");
    j->SetParent(panel);
    j->SetBounds(10, 10, 43, 18);
    // Set before the state, because the first row starts at jsOpen, a position that has to be
    // allowed.
    j->SetAllowOpen(k.AllowOpen);
    j->SetOrientation(k.Orientation);
    j->SetJumperState(k.Start);
    int clicks = 0;
    // Counting clicks proves that the action goes through the jumper's own click and does not just
    // set the state.
    j->OnClick = [&](TObject*) { ++clicks; };
    Settle();
    auto buttons = ChildrenWithRole(panel, QAccessible::Button);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->text(QAccessible::Name), "Jumper") << "no label names it";
    EXPECT_EQ(buttons[0]->text(QAccessible::Value), k.Value);
    RunAction(buttons[0], "Move cap");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttons[0]->text(QAccessible::Value), k.ValueAfterAction);
    j->SetEnabled(false);
    // RunAction still asserts that the action is listed, so a disabled jumper must go on offering
    // "Move cap" and simply do nothing when it runs.
    RunAction(buttons[0], "Move cap");
    EXPECT_EQ(clicks, 1) << "a disabled jumper does not move";
    EXPECT_TRUE(buttons[0]->state().disabled);
}

// With open allowed, a click leads from open to left and from right to open; without it, left and
// right swap. The turned rows start at jsLeft and end at jsRight: under otDown these show as
// "right" then "left", under otLeft as "bottom" then "top", and under otRight as "top" then
// "bottom".
INSTANTIATE_TEST_SUITE_P(
    Table, JumperActions,
    ::testing::Values(JumperCase{"UpOpenToLeft", otUp, true, jsOpen, "open", "left"},
                      JumperCase{"UpRightToOpen", otUp, true, jsRight, "right", "open"},
                      JumperCase{"UpRightToLeftWithoutOpen", otUp, false, jsRight, "right", "left"},
                      JumperCase{"DownShowsLeftOnTheRight", otDown, false, jsLeft, "right", "left"},
                      JumperCase{"LeftTurnedShowsBottom", otLeft, false, jsLeft, "bottom", "top"},
                      JumperCase{"RightTurnedShowsTop", otRight, false, jsLeft, "top", "bottom"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
