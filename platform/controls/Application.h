#pragma once
// The application object: the main form, the message loop, idle time and error reports.
#include "platform/controls/Form.h"

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
    PLATFORM_CLASS(TApplication, TComponent)
  public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    // Creates a form owned by the application; the first becomes the main form.
    template <class T, class... Args> T* CreateForm(Args&&... A) {
        T* f = new T(this, std::forward<Args>(A)...);
        if (!FMainForm) FMainForm = f;
        return f;
    }
    TForm* MainForm() const { return FMainForm; }
    void SetMainForm(TForm* F) { FMainForm = F; }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Delivers pending events without waiting (tests).
    void ProcessMessages();
    // Called by the message loop when its queue is empty.
    void Idle();

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    const String& Title() const { return FTitle; }
    void SetTitle(const String& v) { FTitle = v; }

    // The standard exception report: a message box with the error's text; the loop goes on.
    // Call from a catch block.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);
    int MessageBox(const String& Text, const String& Caption, unsigned Flags);
    // A message box is waiting for its answer. Its own loop delivers events meanwhile; work
    // that would free what opened the box waits until it is answered.
    bool MessageBoxOpen() const { return FOpenMessageBoxes > 0; }

  private:
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    String FTitle;
    int FOpenMessageBoxes = 0;
};

extern TApplication* Application;

// Creates and frees the global application and screen objects.
void CreateApplicationObjects();
void DestroyApplicationObjects();
