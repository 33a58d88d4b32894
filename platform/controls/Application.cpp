/*
 * Runs the program around its main form: Run shows the form and enters the message loop, and
 * Terminate ends the loop. Exceptions from showing the form or from the idle handler end in
 * HandleException, which hands them to OnException or shows them in a message box. The two global
 * functions create and free Application and Screen.
 */
#include "platform/controls/Application.h"

#include "platform/controls/Screen.h"
#include "platform/objects/PlatformServices.h"
#include "platform/seam/MessageBoxes.h"
#include "platform/seam/Peer.h"

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() = default;

void TApplication::Run() {
    if (FMainForm) {
        try {
            FMainForm->Show();
        } catch (...) {
            HandleException(this);
        }
    }
    FTerminated = false;
    RunMessageLoop();
}

void TApplication::Terminate() {
    FTerminated = true;
    QuitMessageLoop();
}

void TApplication::ProcessMessages() {
    ProcessPendingMessages();
}

void TApplication::Idle() {
    if (!OnIdle) return;
    bool done = true;
    // The handler may replace itself while it runs; call a copy.
    const TIdleEvent handler = OnIdle;
    try {
        handler(this, done);
    } catch (...) {
        HandleException(this);
    }
}

// Rethrows the exception being handled to sort it by type, so it must be called while one is
// active; otherwise the bare throw ends the program. Other exception types are wrapped, so that
// OnException receives an Exception in each case.
void TApplication::HandleException(TObject* Sender) {
    auto report = [&](const Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    };
    try {
        throw;
    } catch (const Exception& e) {
        report(e);
    } catch (const std::exception& e) {
        report(Exception(e.what()));
    } catch (...) {
        report(Exception("Unknown error"));
    }
}

void TApplication::ShowException(const Exception& E) {
    MessageBox(E.Message(), FTitle.empty() ? "Settings" : FTitle, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const String& Text, const String& Caption, unsigned Flags) {
    // Counts in a destructor so that the count also drops when the answer throws; nested boxes
    // count separately.
    struct TOpen {
        int& Count;
        explicit TOpen(int& C) : Count(C) { ++Count; }
        ~TOpen() { --Count; }
    } open(FOpenMessageBoxes);
    if (Services().MessageBoxAnswer) return Services().MessageBoxAnswer(Text, Caption, Flags);
    return ShowNativeMessageBox(Text, Caption, Flags);
}

void CreateApplicationObjects() {
    if (!Screen) Screen = new TScreen(nullptr);
    if (!Application) Application = new TApplication(nullptr);
}

// Each global stays set while its object is freed, so code run by the destruction can still reach
// it. The application goes first, while Screen still exists.
void DestroyApplicationObjects() {
    if (Application) {
        TApplication* a = Application;
        a->Free();
        Application = nullptr;
    }
    if (Screen) {
        TScreen* s = Screen;
        s->Free();
        Screen = nullptr;
    }
}
