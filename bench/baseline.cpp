// The yardstick for `Settings --screenshot`: the same visible work written directly on Qt,
// with nothing of our layer in between. A maximised window with a menu bar and the card's
// photograph (decoded by Qt from a compiled-in copy) drawn at 600 x 420; after the first idle
// moment a 100 ms timer opens a stay-on-top window with a heading, a short rich text and a
// button; then both windows are written to DIR/<name>.png and the program ends.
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
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QRect(166, 122, 600, 420), photo_);
    }

  private:
    QImage photo_;
};

const char* kHelpText =
    "<p><b>Settings Program</b></p>"
    "<p>This program will help you configure the option jumpers and settings associated with "
    "this product. You should have the product in-hand when first using this program.</p>"
    "<p><b>Yellow circles</b> provide information on configuring jumpers and switches.</p>"
    "<p><b>Blue circles</b> are informational only.</p>"
    "<p><b>Red circles</b> handle calibration.</p>";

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
        layout->addWidget(new QLabel("How to use this program"));
        auto* text = new QTextEdit;
        text->setReadOnly(true);
        text->setHtml(kHelpText);
        layout->addWidget(text);
        layout->addWidget(new QPushButton("Start"));
        helpWindow->resize(305, 140);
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
