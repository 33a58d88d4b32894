#pragma once
// A card shown from its folder (`--card DIR`, `--design DIR`) that follows the folder: when the
// description or a picture it names is saved, the card is read again within a second and takes
// the place of the one on screen, keeping the open popups whose circles still exist. A
// description with problems leaves the last good card on screen and lists the problems
// (FILE:LINE) in a panel at the bottom of the window until a save mends them.
#include "app/CardFolder.h"
#include "app/DesignWindow.h"

#include <map>
#include <memory>
#include <optional>

class TFileWatcher;
class TMainForm;
class TMemo;
class TTimer;

class TCardSession {
  public:
    enum class TMode { Run, Design };
    TCardSession(String Dir, TMode Mode);
    ~TCardSession();
    TCardSession(const TCardSession&) = delete;
    TCardSession& operator=(const TCardSession&) = delete;

    // Builds the main window from Card, which was read from the folder, and starts watching the
    // files it came from. Raises what reading the description raises.
    void Start(const TCardDescription& Card);
    // Reads the folder again (the watcher calls this when a file changed).
    void Reload();

    TMainForm* Form() const { return FForm; }
    TDesignWindow* Designer() const { return FDesigner.get(); }
    // The problems on show, empty when the card on screen is the folder's.
    const String& Problems() const { return FProblems; }

  private:
    // Every file a reading used, with its bytes; nullopt for one that could not be read.
    using TSnapshot = std::map<String, std::optional<String>>;
    TOwned<TMainForm> Build(TCardDescription Card, TSnapshot& Used);
    TSnapshot ReadAgain(const TSnapshot& Files) const;
    void Replace(TOwned<TMainForm> Fresh, const TCardDescription& Card);
    void ShowProblems(const String& Text);
    void HideProblems();
    void Watch();
    void Saved(const String& Before, const String& After);

    String FDir;
    TMode FMode;
    TMainForm* FForm = nullptr;
    std::unique_ptr<TDesignWindow> FDesigner;
    TOwned<TFileWatcher> FWatcher;
    // Asks again for a reading that had to wait for a message box.
    TOwned<TTimer> FRetry;
    TSnapshot FGood;
    std::optional<TSnapshot> FFailed;
    String FProblems;
    TMemo* FProblemsView = nullptr;
};
