// Click -> repaint: a click on the jumper picture "IEN0" in the interrupt-enable circle's real
// popup, opened as the help window's Start button opens it, until the popup has painted it
// again (its check box "Group 0" follows the cap), against a bare Qt window whose jumper widget
// paints the same picture, moves its cap on a click and ticks a check box beside it. Both on
// Qt's offscreen platform in one process, the clicks sent as Qt mouse events to the widget
// under the pointer.
//
// Prints the median of 400 clicks and the first click of each, in microseconds:
//   "<layer median> <bare median> <layer first> <bare first>".
// With --first-only it makes only the first click of each, for counting its instructions:
// callgrind with --toggle-collect=BenchClickFirstLayer (or BenchClickFirstBare).
#include "SetupCtrls/PopupForm.h"
#include "app/EmbeddedResources.h"
#include "app/MainForm.h"
#include "bench/PaintCounter.h"
#include "platform/controls/Forms.h"
#include "platform/qt/Peers.h"
#include "platform/seam/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// The first click of each side; callgrind counts what happens inside.
extern "C" __attribute__((noinline)) void BenchClickFirstLayer(const std::function<void()>* Click) {
    (*Click)();
}
extern "C" __attribute__((noinline)) void BenchClickFirstBare(const std::function<void()>* Click) {
    (*Click)();
}

namespace {

constexpr int kClicks = 400;

// The same picture as the layer's jumper (base, cap, three pins), painted straight by Qt, with
// a check box that follows the cap.
class BareJumper : public QWidget {
  public:
    // It paints every pixel, as the layer's panel does.
    BareJumper(QWidget* Parent, QCheckBox* Box) : QWidget(Parent), FBox(Box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        FBox->setChecked(FLeft);
    }
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(Qt::gray);
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), height() / 4.0,
                          height() / 4.0);
        p.setBrush(QColor(128, 0, 0));
        const int cap = FLeft ? 0 : width() / 2 - 5;
        p.drawRect(QRectF(cap + 0.5, 0.5, width() / 2 + 4, height() - 1));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::yellow);
        for (int x : {9, width() / 2, width() - 9})
            p.drawEllipse(QPointF(x, height() / 2.0), 3, 3);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {
        FLeft = !FLeft;
        FBox->setChecked(FLeft);
        update();
    }

  private:
    QCheckBox* FBox;
    bool FLeft = true;
};

void Click(QWidget* W, QPoint At) {
    const QPointF local(At), global(W->mapToGlobal(At));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(W, &press);
    QApplication::sendEvent(W, &release);
}

// A click followed by the event processing that repaints the picture, and whatever else that
// turn of the event loop had queued (the check box that followed), in microseconds.
template <class Painted> double ClickAndRepaint(QWidget* Target, QPoint At, Painted paints) {
    const int before = paints();
    QElapsedTimer t;
    t.start();
    Click(Target, At);
    while (paints() == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<double>(t.nsecsElapsed()) / 1000.0;
}

template <class Painted> double MedianMicros(QWidget* Target, QPoint At, Painted paints) {
    std::vector<double> times;
    for (int i = 0; i < kClicks; ++i)
        times.push_back(ClickAndRepaint(Target, At, paints));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct TSide {
    double First = 0;
    double Median = 0;
};

// The product's main window with the interrupt-enable popup open, as Start leaves it.
bool LayerClicks(bool FirstOnly, TSide& Out) {
    TOwned<TMainForm> form(new TMainForm(nullptr));
    // The help window is not part of this; the form's OnCreate hands the idle event to it.
    Application->OnIdle = nullptr;
    form->Show();
    Application->ProcessMessages();
    PaintCounter counter;
    QWidget* panel = WidgetOfControl(form->IENPanel);
    if (panel) panel->installEventFilter(&counter);
    form->BoardImage1->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
    // The popup is on the screen, painted, before the first click.
    for (int i = 0; i < 100 && counter.Paints == 0; ++i)
        Application->ProcessMessages();
    Application->ProcessMessages();
    TPopupForm* popup = form->IENHighlight->Popup();
    if (!popup || !popup->Visible() || !panel || counter.Paints == 0 ||
        form->IENJumper0->Parent() != form->IENPanel) {
        std::fprintf(stderr, "click_repaint: the popup with the jumper did not open\n");
        return false;
    }
    const TThreeJumper& jumper = *form->IENJumper0;
    const QPoint at(jumper.Left() + jumper.Width() / 2, jumper.Top() + jumper.Height() / 2);
    auto paints = [&] { return counter.Paints; };
    const bool checkedBefore = form->IENCheck0->Checked();
    const std::function<void()> first = [&] { Out.First = ClickAndRepaint(panel, at, paints); };
    BenchClickFirstLayer(&first);
    if (form->IENCheck0->Checked() == checkedBefore) {
        std::fprintf(stderr, "click_repaint: the check box did not follow the jumper\n");
        return false;
    }
    if (!FirstOnly) Out.Median = MedianMicros(panel, at, paints);
    return true;
}

void BareClicks(bool FirstOnly, TSide& Out) {
    QWidget window;
    window.setGeometry(0, 0, 240, 160);
    QWidget panel(&window);
    panel.setGeometry(10, 10, 200, 100);
    auto* box = new QCheckBox("Group 0", &panel);
    box->setGeometry(8, 60, 97, 17);
    auto* jumper = new BareJumper(&panel, box);
    jumper->setGeometry(20, 30, 43, 18);
    window.show();
    for (int i = 0; i < 100 && jumper->Paints == 0; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto paints = [&] { return jumper->Paints; };
    const std::function<void()> first = [&] {
        Out.First = ClickAndRepaint(jumper, QPoint(21, 9), paints);
    };
    BenchClickFirstBare(&first);
    if (!FirstOnly) Out.Median = MedianMicros(jumper, QPoint(21, 9), paints);
}

} // namespace

int main(int argc, char** argv) {
    const bool firstOnly = argc == 2 && std::strcmp(argv[1], "--first-only") == 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    Application->Initialize();
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    TSide layer, bare;
    const bool ok = LayerClicks(firstOnly, layer);
    if (ok) BareClicks(firstOnly, bare);
    if (ok)
        std::printf("%.1f %.1f %.1f %.1f\n", layer.Median, bare.Median, layer.First, bare.First);
    ShutdownPlatform();
    return ok ? 0 : 1;
}
