#include "platform/controls/FileWatcher.h"

#include "platform/controls/Timers.h"

#include <algorithm>
#include <filesystem>

TFileWatcher::TFileWatcher(TComponent* AOwner) : TComponent(AOwner) {
    FSettle = new TTimer(this);
    FSettle->SetInterval(kSettleMs);
    FSettle->OnTimer = [this](TObject*) { Settled(); };
    FPeer = CreateFileWatchPeer([this] { Changed(); });
}

TFileWatcher::~TFileWatcher() = default;

void TFileWatcher::Watch(const std::vector<String>& Files) {
    FFiles = Files;
    std::vector<String> paths = Files;
    for (const String& f : Files) {
        const std::filesystem::path parent = std::filesystem::path(f).parent_path();
        const String folder = parent.empty() ? String(".") : parent.string();
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(folder);
    }
    FPeer->Watch(paths);
}

void TFileWatcher::Changed() {
    // Each change starts the wait again, so a burst is told once.
    FSettle->SetEnabled(true);
}

void TFileWatcher::Settled() {
    FSettle->SetEnabled(false);
    // A file replaced by a rename is a new file: watch it anew.
    Watch(FFiles);
    if (OnChange) OnChange(this);
}
