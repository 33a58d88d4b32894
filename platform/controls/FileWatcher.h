#pragma once
// Tells when files change on disk, also when an editor saves by writing a new file and renaming
// it over the old one. Changes that come in a burst (an editor's write, rename and touch) are
// told once, a moment after the last of them.
#include "platform/objects/Classes.h"

#include <functional>
#include <memory>
#include <vector>

class TTimer;

// The window system's side: calls Changed whenever a watched file or folder changes.
class FileWatchPeer {
  public:
    virtual ~FileWatchPeer() = default;
    // Replaces what is watched; paths that do not exist are left out.
    virtual void Watch(const std::vector<String>& Paths) = 0;
};
std::unique_ptr<FileWatchPeer> CreateFileWatchPeer(std::function<void()> Changed);

class TFileWatcher : public TComponent {
    PLATFORM_CLASS(TFileWatcher, TComponent)
  public:
    // How long OnChange waits after the last change it heard of.
    static constexpr unsigned kSettleMs = 150;

    explicit TFileWatcher(TComponent* AOwner);
    ~TFileWatcher() override;
    // Watches these files and the folders that hold them, where a file renamed over a watched
    // one shows.
    void Watch(const std::vector<String>& Files);
    TNotifyEvent OnChange;

  private:
    void Changed();
    void Settled();
    std::unique_ptr<FileWatchPeer> FPeer;
    TTimer* FSettle = nullptr;
    std::vector<String> FFiles;
};
