// Idle work waits for the main window's first picture, and is not lost when the window is
// never painted.
#include "platform/controls/Forms.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class IdleWork : public ::testing::Test {
  protected:
    void SetUp() override {
        Main = std::make_unique<TForm>(nullptr);
        Main->SetBounds(10, 10, 300, 200);
        Application->SetMainForm(Main.get());
        Application->OnIdle = [this](TObject*, bool& Done) {
            IdleRan = true;
            Done = true;
            if (Loop) Loop->quit();
        };
    }
    void TearDown() override {
        Application->OnIdle = nullptr;
        Application->SetMainForm(nullptr);
        Main.reset();
    }
    // Runs the message loop (waiting for events, as the program does) until the idle work ran
    // or Ms milliseconds passed; returns how long it ran.
    qint64 RunLoop(int Ms) {
        QElapsedTimer t;
        t.start();
        QEventLoop loop;
        Loop = &loop;
        QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
        if (!IdleRan) loop.exec();
        Loop = nullptr;
        return t.elapsed();
    }
    // Shows the main window kept from painting: its paint events go nowhere while Blocker
    // lives (an application filter installed later sees events first).
    QWidget* ShowUnpainted() {
        Blocker = std::make_unique<PaintBlocker>();
        qApp->installEventFilter(Blocker.get());
        Main->Show();
        return WindowOfForm(Main.get());
    }
    // Counts the paint events of Window's widgets.
    class PaintCounter : public QObject {
      public:
        QWidget* Window = nullptr;
        int Count = 0;

      protected:
        bool eventFilter(QObject* O, QEvent* E) override {
            if (E->type() == QEvent::Paint && O->isWidgetType() &&
                static_cast<QWidget*>(O)->window() == Window)
                ++Count;
            return false;
        }
    };
    class PaintBlocker : public QObject {
      protected:
        bool eventFilter(QObject* O, QEvent* E) override {
            return E->type() == QEvent::Paint && O->isWidgetType();
        }
    };
    std::unique_ptr<PaintBlocker> Blocker;

    std::unique_ptr<TForm> Main;
    bool IdleRan = false;
    QEventLoop* Loop = nullptr;
};

TEST_F(IdleWork, ComesAfterTheMainWindowsFirstPaint) {
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    int paintedBeforeIdle = -1;
    Application->OnIdle = [&](TObject*, bool& Done) {
        paintedBeforeIdle = counter.Count;
        Done = true;
        if (Loop) Loop->quit();
    };
    Main->Show();
    counter.Window = WindowOfForm(Main.get());
    ASSERT_NE(counter.Window, nullptr);
    RunLoop(2000);
    ASSERT_NE(paintedBeforeIdle, -1) << "idle work did not run";
    EXPECT_GT(paintedBeforeIdle, 0) << "idle work ran before the main window was painted";
}

TEST_F(IdleWork, RunsWhenTheMainWindowIsNeverPainted) {
    ASSERT_NE(ShowUnpainted(), nullptr);
    const qint64 ran = RunLoop(5000);
    EXPECT_TRUE(IdleRan) << "idle work was lost with a window that is never painted";
    EXPECT_GE(ran, 900) << "idle work did not wait for the paint at all";
}

TEST_F(IdleWork, DoesNotWaitWithoutAVisibleMainWindow) {
    const qint64 ran = RunLoop(2000);
    EXPECT_TRUE(IdleRan);
    EXPECT_LT(ran, 500);
}

} // namespace
