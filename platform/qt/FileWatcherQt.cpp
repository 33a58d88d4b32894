// File watching through Qt's watcher (inotify on Linux): no polling.
#include "platform/controls/FileWatcher.h"
#include "platform/qt/QtSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {
class QtFileWatchPeer : public FileWatchPeer {
  public:
    explicit QtFileWatchPeer(std::function<void()> Changed) : FChanged(std::move(Changed)) {
        auto tell = [this] { SafeCall([this] { FChanged(); }); };
        QObject::connect(&FWatcher, &QFileSystemWatcher::fileChanged, tell);
        QObject::connect(&FWatcher, &QFileSystemWatcher::directoryChanged, tell);
    }

    // Each call replaces the whole set, so a path left out of the new list stops being reported. A
    // path that does not exist at this moment is skipped and needs another call once it does.
    void Watch(const std::vector<String>& Paths) override {
        const QStringList old = FWatcher.files() + FWatcher.directories();
        if (!old.isEmpty()) FWatcher.removePaths(old);
        QStringList now;
        for (const String& p : Paths) {
            const QString path = QFile::decodeName(QByteArray::fromStdString(p));
            if (QFileInfo::exists(path)) now << path;
        }
        if (!now.isEmpty()) FWatcher.addPaths(now);
    }

  private:
    // Declared before the watcher, so it is destroyed after it: the lambdas connected above call
    // it for as long as the watcher can signal.
    std::function<void()> FChanged;
    QFileSystemWatcher FWatcher;
};
} // namespace

std::unique_ptr<FileWatchPeer> CreateFileWatchPeer(std::function<void()> Changed) {
    return std::make_unique<QtFileWatchPeer>(std::move(Changed));
}
