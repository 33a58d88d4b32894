#include "platform/objects/ExitStatus.h"
#include "platform/qt/FontCheck.h"
#include "platform/qt/QtSupport.h"
#include "platform/seam/Platform.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
// Made by InitPlatform and freed by ShutdownPlatform, never by the end of the process: a
// program ended by exit() from anywhere (a driver library, the last window) would otherwise
// destroy it among the static objects, after parts of the toolkit it needs, with the windows
// still open, and crash on its way out instead of ending with the status it was given.
std::unique_ptr<QApplication>& QtApp() {
    // The holder itself is never destroyed.
    static auto* app = new std::unique_ptr<QApplication>();
    return *app;
}

QtMessageHandler gDefaultHandler = nullptr;
bool gStarting = false;
// Started without a display (--check, --screenshot): nothing of the desktop session is used.
bool gNoDisplay = false;
std::string gScreenConfig;
QSize gScreenPixels;

// The embedded window icon, decoded the first time a window system asks for its picture: one
// that shows no icon (or takes it from the theme) never pays for decoding it.
class EmbeddedIconEngine : public QIconEngine {
  public:
    EmbeddedIconEngine(const unsigned char* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode, QIcon::State) override {
        Painter->drawPixmap(Rect, Decoded());
    }
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
        const QPixmap& own = Decoded();
        const QSize size = actualSize(Size, Mode, State);
        if (own.isNull() || size == own.size()) return own;
        return own.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& Size, QIcon::Mode, QIcon::State) override {
        const QSize own = OwnSize();
        return own.isEmpty() ? QSize() : own.scaled(Size, Qt::KeepAspectRatio).boundedTo(own);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        const QSize own = OwnSize();
        return own.isEmpty() ? QList<QSize>{} : QList<QSize>{own};
    }
    bool isNull() override { return OwnSize().isEmpty(); }
    QIconEngine* clone() const override { return new EmbeddedIconEngine(FData, FSize); }
    QString key() const override { return QStringLiteral("EmbeddedIconEngine"); }

  private:
    // A PNG names its size in its first chunk, which must follow the signature.
    QSize OwnSize() const {
        static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (!FData || FSize < 24 || std::memcmp(FData, signature, sizeof signature) != 0 ||
            std::memcmp(FData + 12, "IHDR", 4) != 0)
            return {};
        auto be32 = [this](std::size_t At) {
            return static_cast<int>((std::uint32_t{FData[At]} << 24) |
                                    (std::uint32_t{FData[At + 1]} << 16) |
                                    (std::uint32_t{FData[At + 2]} << 8) | FData[At + 3]);
        };
        const int w = be32(16), h = be32(20);
        return w > 0 && h > 0 ? QSize(w, h) : QSize();
    }
    const QPixmap& Decoded() {
        if (FPixmap.isNull() && FData) FPixmap.loadFromData(FData, static_cast<uint>(FSize), "PNG");
        return FPixmap;
    }

    const unsigned char* FData;
    std::size_t FSize;
    QPixmap FPixmap;
};

const char* Env(const char* Name) {
    const char* v = std::getenv(Name);
    return v && *v ? v : nullptr;
}

// Ends the program at once with a message of its own; it holds no data that could be lost,
// and the toolkit is in no state to tear its windows down.
[[noreturn]] void Fail(const QString& Text) {
    std::fprintf(stderr, "Settings: %s\n", Text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kExitFailure);
}

// The toolkit could not start on the chosen window system; Detail is its own last word.
[[noreturn]] void DisplayUnreachable(const QString& Detail) {
    const QString platform = QString::fromLocal8Bit(Env("QT_QPA_PLATFORM"));
    const QString display = QString::fromLocal8Bit(Env("DISPLAY") ? Env("DISPLAY") : "");
    const QString wayland =
        QString::fromLocal8Bit(Env("WAYLAND_DISPLAY") ? Env("WAYLAND_DISPLAY") : "wayland-0");
    const QString available = Detail.section(QLatin1String("Available platform plugins are:"), 1);
    if (platform.startsWith(QLatin1String("wayland"))) {
        if (!available.isEmpty() && !available.contains(QLatin1String("wayland")))
            Fail(QStringLiteral("cannot use Wayland: the toolkit's Wayland support is not "
                                "installed (Debian package qt6-wayland)."));
        Fail(QStringLiteral("cannot connect to the Wayland display \"%1\": no compositor answers "
                            "there. Check WAYLAND_DISPLAY and XDG_RUNTIME_DIR.")
                 .arg(wayland));
    }
    if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb")))
        Fail(QStringLiteral("cannot open the X display \"%1\": no X server answers there. Check "
                            "DISPLAY, or use --screenshot DIR to render the windows without one.")
                 .arg(display));
    Fail(QStringLiteral("the window system \"%1\" cannot be used: %2")
             .arg(platform, Detail.section(QLatin1Char('\n'), 0, 0)));
}

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    // The offscreen platform cannot raise windows or pass size limits on, and says so every
    // time; nothing is lost.
    if (msg == QLatin1String("This plugin does not support raise()") ||
        msg == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    // Without a display the toolkit still looks for a Wayland socket in the session's runtime
    // folder, which a run from a shell or a build machine has no need of.
    if (gNoDisplay && msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // The toolkit would exit from inside its event loop, with windows still open.
    if (msg.startsWith(QLatin1String("The X11 connection broke")) ||
        msg.startsWith(QLatin1String("The Wayland connection")))
        Fail(QStringLiteral("the connection to the display was lost (its X server or Wayland "
                            "compositor has stopped); the program ends."));
    if (gStarting) {
        if (type == QtFatalMsg) DisplayUnreachable(msg);
        // Said again, in the program's words, by the fatal message that follows.
        if (msg.startsWith(QLatin1String("could not connect to display")) ||
            msg.startsWith(QLatin1String("Failed to create wl_display")) ||
            msg.startsWith(QLatin1String("Could not load the Qt platform plugin")) ||
            msg.startsWith(QLatin1String("Could not find the Qt platform plugin")))
            return;
    }
    if (gDefaultHandler) gDefaultHandler(type, context, msg);
}

// With both an X display and a Wayland display (a Wayland desktop with Xwayland), the program
// runs through Xwayland, where it can place its popups exactly; on Wayland alone it runs natively.
// A window system named in QT_QPA_PLATFORM wins.
void ChooseWindowSystem() {
    if (Env("QT_QPA_PLATFORM")) return;
    if (Env("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    else if (Env("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "wayland", 1);
}
} // namespace

bool UseOffscreenScreen(int Width, int Height, double Scale) {
    // The offscreen platform reads its screens from a JSON file, once, while it starts.
    char path[] = "/tmp/settings-screen-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    const std::string json =
        "{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": " +
        std::to_string(Width) + ", \"height\": " + std::to_string(Height) +
        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    if (!written) {
        unlink(path);
        return false;
    }
    gScreenConfig = path;
    gScreenPixels = QSize(Width, Height);
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + gScreenConfig).c_str(), 1);
    setenv("QT_SCALE_FACTOR", std::to_string(Scale).c_str(), 1);
    gNoDisplay = true;
    return true;
}

void UseNoDisplay() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    gNoDisplay = true;
}

bool DisplayNamed() {
    return Env("QT_QPA_PLATFORM") || Env("DISPLAY") || Env("WAYLAND_DISPLAY");
}

void InitPlatform(int& argc, char** argv) {
    if (QtApp()) return;
    gDefaultHandler = qInstallMessageHandler(FilterMessages);
    ChooseWindowSystem();
    gStarting = true;
    QtApp() = std::make_unique<QApplication>(argc, argv);
    gStarting = false;
    if (!gScreenConfig.empty()) unlink(gScreenConfig.c_str());
    // The program ends when its main window closes, never because a message box or another
    // secondary window was the last one open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallEventFilter();
    InstallAccessibility();
    CreateApplicationObjects();
    WarnIfNoUsableFonts();
}

QSize OffscreenScreenPixels() {
    return gScreenPixels;
}

void SetDesktopIdentity(const String& DesktopId, const String& IconResource) {
    // The Wayland app id and the class part of WM_CLASS both name the desktop entry, so that
    // docks and switchers find its name and icon.
    QGuiApplication::setDesktopFileName(TextToQString(DesktopId));
    QCoreApplication::setApplicationName(TextToQString(DesktopId));
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    QIcon fallback;
    if (FindResourceData(IconResource, data, size))
        fallback = QIcon(new EmbeddedIconEngine(data, size));
    QApplication::setWindowIcon(QIcon::fromTheme(TextToQString(DesktopId), fallback));
}

void ShutdownPlatform() {
    DestroyApplicationObjects();
    QtApp().reset();
}
