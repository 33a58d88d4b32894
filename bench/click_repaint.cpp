// Click -> repaint: a click on a jumper picture painted by the layer, until the window has
// painted it again, against a bare Qt widget that paints the same picture and repaints
// itself on a click. Both on Qt's offscreen platform in one process; prints the median of
// each in microseconds: "<layer> <bare>".
#include "SetupCtrls/ThreeJumper.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "platform/qt/Peers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

void RegisterEmbeddedResources();

namespace {

constexpr int kClicks = 400;

// The same picture as the layer's jumper (base, cap, three pins), painted straight by Qt.
class BareJumper : public QWidget {
  public:
    // It paints every pixel, as the layer's panel does.
    explicit BareJumper(QWidget* Parent) : QWidget(Parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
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
        update();
    }

  private:
    bool FLeft = true;
};

QWidget* WidgetOf(const TWinControl* C) {
    return WidgetOfControl(C);
}

void Click(QWidget* W, QPoint At) {
    const QPointF local(At), global(W->mapToGlobal(At));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(W, &press);
    QApplication::sendEvent(W, &release);
}

// Median time of a click followed by the event processing that repaints.
template <class Painted> double MedianMicros(QWidget* Target, QPoint At, Painted paints) {
    std::vector<double> times;
    for (int i = 0; i < kClicks; ++i) {
        const int before = paints();
        QElapsedTimer t;
        t.start();
        Click(Target, At);
        while (paints() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Counts paints of a widget without changing it.
class PaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    double layer = 0, bare = 0;
    {
        TOwned<TForm> form(new TForm(nullptr));
        form->SetPosition(poDesigned);
        form->SetBounds(0, 0, 240, 160);
        auto* panel = new TPanel(form.get());
        panel->SetBounds(10, 10, 200, 100);
        panel->SetParent(form.get());
        auto* jumper = new TThreeJumper(form.get());
        jumper->SetBounds(20, 30, 43, 18);
        jumper->SetParent(panel);
        form->Show();
        Application->ProcessMessages();
        QWidget* w = WidgetOf(panel);
        if (!w) {
            std::fprintf(stderr, "click_repaint: no widget for the panel\n");
            return 1;
        }
        PaintCounter counter;
        w->installEventFilter(&counter);
        layer = MedianMicros(w, QPoint(20 + 21, 30 + 9), [&] { return counter.Paints; });
        w->removeEventFilter(&counter);
    }
    {
        QWidget window;
        window.setGeometry(0, 0, 240, 160);
        QWidget panel(&window);
        panel.setGeometry(10, 10, 200, 100);
        auto* jumper = new BareJumper(&panel);
        jumper->setGeometry(20, 30, 43, 18);
        window.show();
        QCoreApplication::processEvents();
        bare = MedianMicros(jumper, QPoint(21, 9), [&] { return jumper->Paints; });
    }
    std::printf("%.1f %.1f\n", layer, bare);
    ShutdownPlatform();
    return 0;
}
