// What the window system reports about a window's frame, and where the pointer is: a frame
// that cannot be true is not believed, and the control under the pointer comes from the
// widget that receives it, in that widget's own coordinates.
#include "platform/controls/Forms.h"
#include "platform/qt/Peers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A windowless control that records the pointer's arrival and departure.
class TProbe : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    void WndProc(TMessage& M) override {
        if (M.Msg == CM_MOUSEENTER) ++Enters;
        if (M.Msg == CM_MOUSELEAVE) ++Leaves;
        TGraphicControl::WndProc(M);
    }
    int Enters = 0;
    int Leaves = 0;
};

QWidget* WidgetOf(const TWinControl* C) {
    return WidgetOfControl(C);
}

void MovePointer(QWidget* W, QPoint Local) {
    QMouseEvent move(QEvent::MouseMove, QPointF(Local), QPointF(W->mapToGlobal(Local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &move);
}

struct FramedWindow : ::testing::Test {
    TOwned<TForm> Form{new TForm(nullptr)};
    TPanel* Board = nullptr;
    TProbe* Circle = nullptr;

    void SetUp() override {
        Form->SetPosition(poDesigned);
        Form->SetBounds(120, 80, 400, 300);
        Board = new TPanel(Form.get());
        Board->SetBounds(30, 20, 300, 200);
        Board->SetParent(Form.get());
        Circle = new TProbe(Form.get());
        Circle->SetBounds(200, 100, 40, 40);
        Circle->SetParent(Board);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { SetControlUnderPointer(nullptr); }

    // The client area as the window system has it, menu bar included.
    TRect ClientOnScreen() const {
        const TPoint o = Form->ClientOrigin();
        return Bounds(o.X, o.Y, Form->ClientWidth(), Form->ClientHeight());
    }
};

TEST_F(FramedWindow, FramesThatCannotBeTrueAreNotBelieved) {
    const int width = Form->ClientWidth(), height = Form->ClientHeight();
    const TRect client = ClientOnScreen();
    struct Case {
        const char* What;
        TRect Frame;
    };
    const Case cases[] = {
        {"negative margins",
         Rect(client.Left + 16, client.Top + 16, client.Right - 16, client.Bottom - 16)},
        {"one negative margin",
         Rect(client.Left - 4, client.Top + 32, client.Right + 4, client.Bottom + 4)},
        {"margins wider than the window",
         Rect(client.Left - 5000, client.Top - 30, client.Right + 5000, client.Bottom + 4)},
    };
    // What the form makes of a window without a frame of its own.
    Form->WindowPlaced(client, client);
    const TRect unframed = Form->BoundsRect();
    for (const Case& c : cases) {
        Form->WindowPlaced(client, c.Frame);
        EXPECT_EQ(Form->ClientWidth(), width) << c.What;
        EXPECT_EQ(Form->ClientHeight(), height) << c.What;
        EXPECT_EQ(Form->BoundsRect(), unframed) << c.What;
    }
}

// The frame's sizes are the window's own; the place the window manager framed it at is not: the
// window was to have its frame's corner at its place, and is asked for it again.
TEST_F(FramedWindow, ABelievableFrameIsTakenAsTheWindowsOwn) {
    const int width = Form->ClientWidth(), height = Form->ClientHeight();
    const TRect client = ClientOnScreen();
    const TRect frame = Rect(client.Left - 2, client.Top - 30, client.Right + 2, client.Bottom + 2);
    EXPECT_TRUE(Form->WindowPlaced(client, frame));
    EXPECT_EQ(Form->BoundsRect(), Bounds(120, 80, frame.Width(), frame.Height()));
    EXPECT_EQ(Form->ClientOrigin(), (TPoint{122, 110}));
    EXPECT_EQ(Form->ClientWidth(), width);
    EXPECT_EQ(Form->ClientHeight(), height);
    // Framed where it was asked to be, it is at its place.
    const TRect there = Bounds(122, 110, client.Width(), client.Height());
    EXPECT_FALSE(Form->WindowPlaced(there, Rect(120, 80, there.Right + 2, there.Bottom + 2)));
    EXPECT_EQ(Form->BoundsRect(), Bounds(120, 80, frame.Width(), frame.Height()));
}

TEST_F(FramedWindow, TheCircleReactsWhereItIsDrawnWhateverTheFrame) {
    const TRect client = ClientOnScreen();
    // A window manager with invisible borders reports a frame inside the client area.
    Form->WindowPlaced(
        client, Rect(client.Left + 32, client.Top + 32, client.Right - 32, client.Bottom - 32));
    QWidget* board = WidgetOf(Board);
    ASSERT_NE(board, nullptr);

    MovePointer(board, QPoint(Circle->Left() + 20, Circle->Top() + 20));
    EXPECT_EQ(ControlUnderPointer(), Circle);
    EXPECT_EQ(Circle->Enters, 1);
    // Just outside its drawn edge the circle is left again.
    MovePointer(board, QPoint(Circle->Left() - 1, Circle->Top() + 20));
    EXPECT_EQ(ControlUnderPointer(), Board);
    EXPECT_EQ(Circle->Leaves, 1);
}

} // namespace
