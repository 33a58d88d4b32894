#pragma once
// A main window with a menu bar ("&File", "&Help") and a board that does not centre itself,
// highlights and content panels added per test, the pointer and the screen driven through the
// layer's services, and message boxes recorded instead of shown.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/objects/Menus.h"
#include "platform/stdctrls/StdCtrls.h"
#include "tests/support/BoardHighlightInside.h"

#include <gtest/gtest.h>
#include <vector>

struct TPopupBoxCall {
    String Text;
    unsigned Flags = 0;
};

class PopupScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{1280, 1024};
        Services().MessageBoxAnswer = [this](const String& Text, const String&, unsigned Flags) {
            Boxes.push_back({Text, Flags});
            return Answer;
        };
        Main.reset(new TForm(nullptr));
        Main->SetName("MainForm");
        Main->SetCaption("Setup");
        Main->SetPosition(poDesigned);
        Main->SetBounds(0, 0, 1000, 700);
        Menu = new TMainMenu(Main.get());
        Menu->SetName("MainMenu1");
        AddTopItem("&File", "File1");
        AddTopItem("&Help", "Help1");
        Main->SetMenu(Menu);
        Board = new TBoardImage(Main.get());
        Board->SetName("BoardImage1");
        Board->SetAutoSize(false);
        Board->SetCenterOnForm(false);
        Board->SetParent(Main.get());
        Board->SetBounds(100, 40, 600, 420);
        Board->SetMenu(Menu);
        Main->Show();
    }

    void TearDown() override {
        Main.reset();
        Services() = TPlatformServices{};
    }

    TMenuItem* AddTopItem(const String& Caption, const String& Name) {
        auto* item = new TMenuItem(Main.get());
        item->SetName(Name);
        item->SetCaption(Caption);
        Menu->Items()->Add(item);
        return item;
    }

    TBoardHighlight* AddHighlight(const String& Name, const String& Title, THighlightType Type,
                                  int Left, int Top, TRadioPanel* Panel = nullptr,
                                  TWinControl* Parent = nullptr) {
        auto* h = new TBoardHighlight(Main.get());
        h->SetName(Name);
        h->SetParent(Parent ? Parent : Board);
        h->SetBounds(Left, Top, 65, 65);
        h->SetTitle(Title);
        h->SetHighlightType(Type);
        if (Panel) h->SetRadioPanel(Panel);
        return h;
    }

    TRadioPanel* AddPanel(const String& Name, int Left, int Top, int Width = 194,
                          int Height = 100) {
        auto* p = new TRadioPanel(Main.get());
        p->SetName(Name);
        p->SetParent(Main.get());
        p->SetBounds(Left, Top, Width, Height);
        return p;
    }

    // The first paint: the board remembers its place and each highlight attaches itself
    // (glyphs and menu entry).
    void PaintBoard() {
        TBitmap surface;
        surface.SetSize(Board->Width(), Board->Height());
        Board->PaintWindow(*surface.Canvas());
        Board->PaintWindowlessChildren(*surface.Canvas());
    }

    static TPoint Nowhere() { return TPoint{5000, 5000}; }

    // The window system tells the program where the pointer went: into the client area of the
    // topmost window there, onto its frame, or off the program's windows.
    static void MovePointer(TPoint P) { PointerMovedTo(P); }
    // The popup's wait for a pointer that left its circle for elsewhere runs out (the timer's
    // tick).
    static void EndWait(TBoardHighlight* H) {
        if (InsideOf(H).WaitingForPointer())
            SendMessageTo(InsideOf(H).WayTimer()->Handle(), WM_TIMER, 1, 0);
    }
    // The popup's wait for a pointer that left it for its frame or the desktop runs out.
    static void EndLeaveFollowUp(TPopupForm* P) {
        if (P->FollowingLeave()) SendMessageTo(P->LeaveTimer()->Handle(), WM_TIMER, 1, 0);
    }
    static TPoint OnCircle(const TBoardHighlight* H) { return H->ClientToScreen(TPoint{32, 32}); }
    static TPoint InPopup(const TForm* P) {
        return TPoint{P->Left() + P->Width() / 2, P->Top() + P->Height() / 2};
    }

    // The entry captioned Title under the top-level item captioned Category, or nullptr.
    TMenuItem* Entry(const String& Category, const String& Title) const {
        for (int i = 0; i < Menu->Items()->Count(); ++i) {
            TMenuItem* c = Menu->Items()->Items(i);
            if (c->Caption() != Category) continue;
            for (int j = 0; j < c->Count(); ++j)
                if (c->Items(j)->Caption() == Title) return c->Items(j);
        }
        return nullptr;
    }

    std::vector<String> TopCaptions() const {
        std::vector<String> out;
        for (int i = 0; i < Menu->Items()->Count(); ++i)
            out.push_back(Menu->Items()->Items(i)->Caption());
        return out;
    }

    template <class T> static T* Child(TPopupForm* P, const String& Name) {
        return As<T>(P->FindComponent(Name));
    }

    TOwned<TForm> Main;
    TMainMenu* Menu = nullptr;
    TBoardImage* Board = nullptr;
    std::vector<TPopupBoxCall> Boxes;
    int Answer = IDOK;
};
