// The yardstick for `Settings --screenshot`: the same visible work written directly on Qt,
// with nothing of our layer in between. A maximised window with a menu bar, a heading and the
// card's photograph (decoded by Qt from a compiled-in copy) drawn at 600 x 420 with one
// glowing circle; after the first idle moment a 100 ms timer opens a stay-on-top window of
// the program's size with its heading, its whole rich text in the same faces and colours, and
// a button; then both windows are written to DIR/<name>.png and the program ends.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class PhotoView : public QWidget {
  public:
    explicit PhotoView(QWidget* parent) : QWidget(parent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
        // Decoded once, as the program does when it reads its form.
        if (!photo_.load(":/board.jpg"))
            std::fprintf(stderr, "baseline: cannot decode the photograph\n");
        // The heading over the photograph, in the face and size the program draws it with.
        auto* heading = new QLabel("Tarn-8812 Settings Program", this);
        QFont f("DejaVu Sans Condensed");
        f.setPixelSize(24);
        f.setBold(true);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignHCenter);
        heading->setGeometry(0, 8, 1916, 32);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QRect(166, 122, 600, 420), photo_);
        // One glowing circle over the photograph, as the program shows its first highlight.
        QRadialGradient glow(QPointF(166 + 533 + 23, 122 + 63 + 20.5), 23);
        glow.setColorAt(0, QColor(255, 255, 0, 200));
        glow.setColorAt(1, QColor(255, 255, 0, 0));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRect(166 + 533, 122 + 63, 46, 41));
    }

  private:
    QImage photo_;
};

// The help window's text as the program shows it: the same words, faces, sizes and colours.
const char* kHelpText =
    "<div style=\"font-family: 'DejaVu Sans'; font-size: 12pt; color: #404040\">"
    "<p><span style=\"font-size: 16pt; font-weight: bold\">Ombrix Tarn-8812 Settings "
    "Program</span></p><p></p>"
    "<p>This program will help you configure the option jumpers and settings associated with "
    "this product. You should have the product in-hand when first using this program.</p><p></p>"
    "<p><b style=\"color: #ffff40\">Yellow circles</b> provide information on configuring "
    "jumpers and switches.</p><p></p>"
    "<p><b style=\"color: #4040ff\">Blue circles</b> are informational only. They provide "
    "information on standard and optional features of the product family.</p><p></p>"
    "<p><b style=\"color: #ff4040\">Red circles</b> handle calibration and types of "
    "configuration that require actually controlling the hardware device. Run this settings "
    "program again once the card is installed. Repeat the <span style=\"color: #ffff40\">setup "
    "circles</span> (using the same settings) to configure this program, then perform the "
    "<span style=\"color: #ff4040\">calibration circles</span>.</p><p></p>"
    "<p>Mouse over the highlight circles to see configuration or information popups for "
    "<span style=\"color: #ffff40\">setup</span>, <span style=\"color: #4040ff\">features</span>, "
    "and <span style=\"color: #ff4040\">calibration</span>. Click a highlight circle to make its "
    "popup remain on-screen. You can have all or as many of these popups onscreen at the same "
    "time as you desire.</p><p></p>"
    "<p>To see a list of Tarn-8812 cards installed, click \"Display Tarn-8812 Cards "
    "Installed\" under the File menu.</p></div>";

bool Save(QWidget* w, const QString& dir, const QString& name) {
    return w->grab().save(dir + "/" + name + ".png", "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_baseline DIR\n");
        return 2;
    }
    // Offscreen unless told otherwise (bench/run times it under Xvfb too), on a screen of the
    // size `Settings --screenshot` uses, so that both draw windows of the same size.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    char config[] = "/tmp/bench-screen-XXXXXX";
    if (!platform || std::string(platform) == "offscreen") {
        const int fd = mkstemp(config);
        const std::string json = "{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, "
                                 "\"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, "
                                 "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
        if (fd < 0 || write(fd, json.data(), json.size()) != static_cast<ssize_t>(json.size())) {
            std::fprintf(stderr, "baseline: cannot write the screen's description\n");
            return 1;
        }
        close(fd);
        setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + config).c_str(), 1);
    }
    QApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);

    QMainWindow main;
    main.setWindowTitle("Setup");
    QMenu* file = main.menuBar()->addMenu("&File");
    file->addAction("E&xit", &main, &QWidget::close);
    main.menuBar()->addMenu("&Settings");
    QMenu* help = main.menuBar()->addMenu("&Help");
    help->addAction("&How to use this program");
    help->addAction("&Technical Support");
    main.setCentralWidget(new PhotoView(&main));
    main.showMaximized();

    std::unique_ptr<QWidget> helpWindow;
    int result = 0;
    auto openHelp = [&] {
        helpWindow = std::make_unique<QWidget>(&main, Qt::Window | Qt::WindowStaysOnTopHint);
        helpWindow->setWindowTitle("Instructions for Settings utility");
        auto* layout = new QVBoxLayout(helpWindow.get());
        layout->setContentsMargins(0, 0, 0, 4);
        auto* heading = new QLabel("How to use this program");
        QFont f("DejaVu Sans");
        f.setPixelSize(16);
        f.setBold(true);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignHCenter);
        layout->addWidget(heading);
        auto* text = new QTextEdit;
        text->setReadOnly(true);
        text->setHtml(kHelpText);
        layout->addWidget(text);
        auto* start = new QPushButton("Start");
        start->setFixedWidth(172);
        layout->addWidget(start, 0, Qt::AlignHCenter);
        // The size the program gives its help window on this screen.
        helpWindow->resize(732, 331);
        helpWindow->show();
        // Written once the window has had its first turn of the loop, then the program ends.
        QTimer::singleShot(0, [&] {
            if (!Save(&main, dir, "MainForm") || !Save(helpWindow.get(), dir, "HelpForm"))
                result = 1;
            app.quit();
        });
    };
    // A zero timer fires when the queue first runs dry: the first idle moment.
    QTimer::singleShot(0, [&] { QTimer::singleShot(100, openHelp); });
    const int loop = app.exec();
    if (config[sizeof config - 2] != 'X') unlink(config);
    return loop != 0 ? loop : result;
}
