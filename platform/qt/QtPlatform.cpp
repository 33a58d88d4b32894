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

void InitPlatform(int& argc, char** argv) {
    if (QtApp()) return;
    QtApp() = std::make_unique<QApplication>(argc, argv);
    InstallEventFilter();
    CreateApplicationObjects();
}

bool PlatformInitialized() { return QApplication::instance() != nullptr; }

void ShutdownPlatform() {
    DestroyApplicationObjects();
    QtApp().reset();
}
