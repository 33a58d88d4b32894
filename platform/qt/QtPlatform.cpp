#include "platform/Platform.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <memory>

namespace {
std::unique_ptr<QApplication>& QtApp() {
    static std::unique_ptr<QApplication> app;
    return app;
}
} // namespace

namespace {
QtMessageHandler gDefaultHandler = nullptr;

// The offscreen platform cannot raise windows and says so every time; nothing is lost.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg == QLatin1String("This plugin does not support raise()")) return;
    if (gDefaultHandler) gDefaultHandler(type, context, msg);
}
} // namespace

void InitPlatform(int& argc, char** argv) {
    if (QtApp()) return;
    gDefaultHandler = qInstallMessageHandler(FilterMessages);
    QtApp() = std::make_unique<QApplication>(argc, argv);
    // The program ends when its main window closes, never because a message box or another
    // secondary window was the last one open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallEventFilter();
    CreateApplicationObjects();
}


void ShutdownPlatform() {
    DestroyApplicationObjects();
    QtApp().reset();
}
