// How the binding shows the program's windows: again without a new native window, never off
// the screen between a close and a show in one go, and gone with the main window while it is
// minimised.
#include "platform/controls/Forms.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts a widget's hide events, and the native windows it loses and gets.
class WindowEvents : public QObject {
  public:
    int Hides = 0;
    int NativeChanges = 0;

  protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Hide) ++Hides;
        if (E->type() == QEvent::WinIdChange || E->type() == QEvent::PlatformSurface)
            ++NativeChanges;
        return false;
    }
};

struct WindowShow : ::testing::Test {
    TOwned<TForm> Main{new TForm(nullptr)};
    TOwned<TForm> Tool{new TForm(nullptr)};

    void SetUp() override {
        Application->SetMainForm(Main.get());
        Main->SetPosition(poDesigned);
        Main->SetBounds(50, 50, 800, 600);
        Main->Show();
        // A popup's kind of window: a sizeable tool window that stays on top.
        Tool->SetBorderStyle(bsSizeToolWin);
        Tool->SetFormStyle(fsStayOnTop);
        Tool->SetPosition(poDesigned);
        Tool->SetBounds(300, 200, 250, 180);
        Tool->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { Application->SetMainForm(nullptr); }
};

TEST_F(WindowShow, ShowingAgainKeepsTheNativeWindow) {
    QWidget* window = WindowOfForm(Tool.get());
    WindowEvents events;
    window->installEventFilter(&events);
    const WId id = window->winId();
    for (int i = 0; i < 3; ++i) {
        Tool->Close();
        Application->ProcessMessages();
        ASSERT_FALSE(window->isVisible());
        Tool->Show();
        Application->ProcessMessages();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->winId(), id) << "show " << i;
    }
    EXPECT_EQ(events.NativeChanges, 0);
    window->removeEventFilter(&events);
}

TEST_F(WindowShow, AWindowClosedAndShownInOneGoNeverLeavesTheScreen) {
    QWidget* window = WindowOfForm(Tool.get());
    WindowEvents hides;
    window->installEventFilter(&hides);
    Tool->Close();
    EXPECT_FALSE(Tool->Visible()) << "closed at once for the program";
    Tool->Show();
    Application->ProcessMessages();
    EXPECT_EQ(hides.Hides, 0);
    EXPECT_TRUE(window->isVisible());
    // Closed for good, it goes once the program is done.
    Tool->Close();
    EXPECT_TRUE(window->isVisible());
    Application->ProcessMessages();
    EXPECT_FALSE(window->isVisible());
    window->removeEventFilter(&hides);
}

TEST_F(WindowShow, TheOtherWindowsGoAndComeBackWithTheMainWindow) {
    QWidget* main = WindowOfForm(Main.get());
    QWidget* tool = WindowOfForm(Tool.get());
    TOwned<TForm> closed(new TForm(nullptr));
    closed->Show();
    closed->Close();
    Application->ProcessMessages();
    QWidget* closedWindow = WindowOfForm(closed.get());

    main->showMinimized();
    Application->ProcessMessages();
    EXPECT_FALSE(tool->isVisible()) << "minimised with the main window";
    EXPECT_TRUE(Tool->Visible()) << "still open for the program";

    main->showNormal();
    Application->ProcessMessages();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(tool->isMinimized());
    EXPECT_EQ(Tool->BoundsRect(), Bounds(300, 200, 250, 180)) << "back at its place";
    EXPECT_FALSE(closedWindow->isVisible()) << "a closed window stays closed";
}

} // namespace
