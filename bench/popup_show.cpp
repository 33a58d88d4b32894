// Pointer enters the circle -> its popup is shown again and painted, through the real event
// path (a mouse move delivered to the board's widget), against a bare Qt widget that shows the
// same window (a tool window of the popup's size, kept above its main window, with the same
// native controls and painted parts) when the pointer moves onto a spot. The popup was built
// before: this is the cost of showing it again, the one a user meets on every hover.
//
//   bench_popup_show            median wall time of a show, layer and bare, and the number of
//                               shows measured: "<layer us> <bare us> <shows>"
//   bench_popup_show layer|bare only that side, with callgrind collecting only while a show
//                               runs (valgrind --tool=callgrind --collect-atstart=no ...)
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "app/EmbeddedResources.h"
#include "app/MainForm.h"
#include "bench/PaintCounter.h"
#include "platform/controls/Forms.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"
#include "platform/seam/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

constexpr int kWarmUp = 3;
constexpr int kShows = 30;

void MoveTo(QWidget* W, QPoint At) {
    QMouseEvent move(QEvent::MouseMove, QPointF(At), QPointF(W->mapToGlobal(At)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &move);
}

// Runs the event loop, sleeping while it has nothing to do, until Done holds; false after 5 s.
bool RunUntil(const std::function<bool()>& Done) {
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(50);
    while (!Done()) {
        if (t.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void RunFor(int Ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One side of the comparison: Show() delivers the pointer's move and returns once the window
// has painted; Hide() puts things back as they were before it, unmeasured.
struct TSide {
    std::function<bool()> Show;
    std::function<bool()> Hide;
};

// Times (or, under callgrind, collects) the shows after a few unmeasured ones; returns the
// median in microseconds, or a negative number when a show or hide failed.
double Measure(const TSide& Side, bool Collect) {
    std::vector<double> times;
    for (int i = 0; i < kWarmUp + kShows; ++i) {
        const bool measured = i >= kWarmUp;
        QElapsedTimer t;
        if (measured && Collect) CALLGRIND_TOGGLE_COLLECT;
        t.start();
        const bool shown = Side.Show();
        const double us = static_cast<double>(t.nsecsElapsed()) / 1000.0;
        if (measured && Collect) CALLGRIND_TOGGLE_COLLECT;
        if (!shown || !Side.Hide()) return -1;
        if (measured) times.push_back(us);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The bare window: the popup's parts drawn straight by Qt.
class BarePanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.drawText(QRect(8, 24, 193, 17), Qt::AlignCenter, "Enable C3 IRQ on");
        const char* labels[] = {"EN", "DIS", "IEN1", "IEN0", "EN", "DIS"};
        const QPoint at[] = {{184, 8}, {232, 8}, {256, 24}, {256, 48}, {184, 64}, {232, 64}};
        for (int i = 0; i < 6; ++i)
            p.drawText(QRect(at[i], QSize(41, 17)), Qt::AlignLeft, labels[i]);
    }
};

class BareJumper : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::gray);
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 4, 4);
        p.setBrush(QColor(128, 0, 0));
        p.drawRect(QRectF(width() / 2 - 5.5, 0.5, width() / 2 + 4, height() - 1));
    }
};

class BareStatus : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.drawLine(0, 0, width(), 0);
    }
};

// A main window with a spot that shows the bare popup when the pointer moves onto it.
class BareMain : public QWidget {
  public:
    BareMain() {
        setMouseTracking(true);
        setGeometry(0, 0, 1000, 700);
        Popup = new QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
        Popup->setWindowTitle("Interrupt Enable");
        Popup->setGeometry(300, 300, 305, 198);
        auto* panel = new BarePanel(Popup);
        panel->setGeometry(0, 0, 305, 89);
        for (int y : {26, 46}) {
            auto* jumper = new BareJumper(panel);
            jumper->setGeometry(200, y, 43, 18);
        }
        for (int x : {8, 104}) {
            auto* box = new QCheckBox(x == 8 ? "Group 0" : "Group 1", panel);
            box->setGeometry(x, 48, 90, 17);
        }
        auto* memo = new QTextEdit(Popup);
        memo->setReadOnly(true);
        memo->setPlainText("To enable user interrupts on port C, install this jumper.");
        memo->setGeometry(6, 90, 293, 58);
        const char* captions[] = {"Previous", "Next", "Done"};
        const int lefts[] = {6, 123, 241};
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(captions[i], Popup);
            b->setGeometry(lefts[i], 154, 58, 25);
        }
        auto* status = new BareStatus(Popup);
        status->setGeometry(0, 179, 305, 19);
        show();
        winId();
        Popup->winId();
        Popup->windowHandle()->setTransientParent(windowHandle());
    }
    ~BareMain() override { delete Popup; }

    QWidget* Popup;

  protected:
    void mouseMoveEvent(QMouseEvent* E) override {
        if (QRect(556, 83, 40, 40).contains(E->position().toPoint()) && !Popup->isVisible()) {
            Popup->show();
            Popup->raise();
            Popup->activateWindow();
        }
    }
};

double MeasureBare(bool Collect) {
    BareMain main;
    PaintCounter counter;
    main.Popup->installEventFilter(&counter);
    RunFor(300);
    TSide side;
    side.Show = [&] {
        const int before = counter.Paints;
        MoveTo(&main, QPoint(570, 100));
        return RunUntil([&] { return counter.Paints > before; });
    };
    side.Hide = [&] {
        main.Popup->hide();
        MoveTo(&main, QPoint(10, 600));
        return RunUntil([&] { return !main.Popup->isVisible(); });
    };
    return Measure(side, Collect);
}

double MeasureLayer(bool Collect) {
    TOwned<TMainForm> form(new TMainForm(nullptr));
    // Nothing else happens meanwhile: the help window and its timer are left out.
    Application->OnIdle = nullptr;
    form->Show();
    Application->ProcessMessages();
    TBoardHighlight* circle = form->IENHighlight;
    QWidget* board = WidgetOfControl(form->BoardImage1);
    const QPoint onCircle(circle->Left() + circle->Width() / 2,
                          circle->Top() + circle->Height() / 2);
    const QPoint away(10, form->BoardImage1->Height() - 10);
    // The first show builds the popup.
    MoveTo(board, onCircle);
    Application->ProcessMessages();
    TPopupForm* popup = circle->Popup();
    if (!popup) return -1;
    QWidget* client = ClientWidgetOfForm(popup);
    PaintCounter counter;
    client->installEventFilter(&counter);
    TSide side;
    side.Show = [&] {
        const int before = counter.Paints;
        MoveTo(board, onCircle);
        return RunUntil([&] { return counter.Paints > before && popup->Visible(); });
    };
    side.Hide = [&] {
        popup->Close();
        MoveTo(board, away);
        return RunUntil([&] { return !WindowOfForm(popup)->isVisible(); });
    };
    // Let the first show settle before measuring.
    if (!side.Hide()) return -1;
    const double median = Measure(side, Collect);
    client->removeEventFilter(&counter);
    return median;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* which = argc > 1 ? argv[1] : "both";
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    const bool collect = std::strcmp(which, "both") != 0;
    double layer = 0, bare = 0;
    if (std::strcmp(which, "bare") != 0) layer = MeasureLayer(collect);
    if (std::strcmp(which, "layer") != 0) bare = MeasureBare(collect);
    ShutdownPlatform();
    if (layer < 0 || bare < 0) {
        std::fprintf(stderr, "bench_popup_show: a show or hide did not complete\n");
        return 1;
    }
    std::printf("%.1f %.1f %d\n", layer, bare, kShows);
    return 0;
}
