// A message box, however it is closed, leaves the program's message loop running; it belongs to
// the main window.
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every row opens a message box from inside a running message loop, closes it by a button or by
// Esc, and checks the answer, the box's parent and that the loop still delivers work. The timers
// share the test's locals by reference: the one at 0 ms opens the box and waits in it, and the one
// at 50 ms runs while the box is up and closes it. A third at 5000 ms ends a run that hangs.
struct BoxCase {
    const char* Name;
    unsigned Flags;
    // The button the user presses, or NoButton for the Esc key.
    QMessageBox::StandardButton Press;
    int Answer;
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {
  protected:
    void SetUp() override {
        Services() = TPlatformServices{};
        Main.reset(new TForm(nullptr));
        Main->SetCaption("Main");
        Application->SetMainForm(Main.get());
        // Quits left over from an earlier loop must not end this one.
        Application->ProcessMessages();
    }
    void TearDown() override {
        // Application lets go of the form before it is destroyed, so it never holds a pointer to a
        // freed form.
        Application->SetMainForm(nullptr);
        Main.reset();
    }
    TOwned<TForm> Main;
};

TEST_P(MessageBoxes, ClosingTheBoxLeavesTheLoopRunning) {
    const BoxCase& c = GetParam();
    // No row expects -1, so a box that never returned fails the comparison.
    int answer = -1;
    bool loopWentOn = false, parentIsMain = false;
    QTimer::singleShot(0, [&] {
        answer = Application->MessageBox("Something went wrong.", "Settings", c.Flags);
        // Later work of the loop still arrives after the box has gone.
        QTimer::singleShot(100, [&] {
            loopWentOn = true;
            Application->Terminate();
        });
    });
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Read before the box is closed; the parent is recognised by the caption that SetUp gave
        // the form.
        parentIsMain = box->parentWidget() && box->parentWidget()->windowTitle() == "Main";
        if (c.Press == QMessageBox::NoButton) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent delivers at once and takes no ownership, so the event can live on the
            // stack and needs no keyboard focus.
            QCoreApplication::sendEvent(box, &esc);
        } else if (QAbstractButton* b = box->button(c.Press)) {
            b->click();
        }
    });
    // Whatever happens, the test ends.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
        Application->Terminate();
    });
    watchdog.start(5000);
    Application->Run();
    EXPECT_TRUE(parentIsMain) << "the box is not owned by the main window";
    EXPECT_EQ(answer, c.Answer);
    EXPECT_TRUE(loopWentOn) << "closing the box ended the message loop";
    // A single-shot timer is active until it fires; a normal run ends after about 150 ms.
    EXPECT_TRUE(watchdog.isActive()) << "the box was never closed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxes,
    ::testing::Values(BoxCase{"OkByButton", MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK},
                      BoxCase{"OkByEsc", MB_OK | MB_ICONERROR, QMessageBox::NoButton, IDOK},
                      BoxCase{"Retry", MB_RETRYCANCEL | MB_DEFBUTTON2, QMessageBox::Retry, IDRETRY},
                      BoxCase{"Cancel", MB_RETRYCANCEL | MB_DEFBUTTON2, QMessageBox::Cancel,
                              IDCANCEL},
                      BoxCase{"RetryCancelByEsc", MB_RETRYCANCEL, QMessageBox::NoButton, IDCANCEL},
                      BoxCase{"Yes", MB_YESNO, QMessageBox::Yes, IDYES},
                      BoxCase{"No", MB_YESNO, QMessageBox::No, IDNO},
                      BoxCase{"YesNoByEsc", MB_YESNO, QMessageBox::NoButton, IDNO},
                      BoxCase{"OkCancelByEsc", MB_OKCANCEL, QMessageBox::NoButton, IDCANCEL}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
