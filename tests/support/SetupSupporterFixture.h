/*
 * Each test gets a new form and reset platform services, built in SetUp and undone in TearDown.
 * SetUp installs a hook in the global services that stores each message box in Boxes, then asks
 * Answer for the button, or returns IDOK while Answer is unset. A test therefore sets Answer
 * before the action and reads Boxes after it. The Application object and the services are shared
 * state that outlives the fixture.
 */
#pragma once
// A main window with the support component on it, configured with the product's values, and
// message boxes answered and recorded instead of shown.
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/SetupSupporter.h"
#include "platform/controls/Forms.h"
#include "platform/objects/Menus.h"

#include <gtest/gtest.h>
#include <vector>

class TTestMainForm : public TForm {
    PLATFORM_CLASS(TTestMainForm, TForm)
  public:
    explicit TTestMainForm(TComponent* AOwner) : TForm(AOwner) {}
};

struct TBoxCall {
    String Text;
    String Caption;
    unsigned Flags = 0;
};

inline const String kCallHow = "between 8 am and 5 pm Pacific Time at (555) 010-4477";

class SupporterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Boxes.clear();
        Answer = nullptr;
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{800, 600};
        Services().MessageBoxAnswer = [this](const String& Text, const String& Caption,
                                             unsigned Flags) {
            Boxes.push_back({Text, Caption, Flags});
            return Answer ? Answer(Text, Caption, Flags) : IDOK;
        };
        Main.reset(new TTestMainForm(nullptr));
        Application->SetMainForm(Main.get());
        Sup = new TSetupSupporter(Main.get());
        Sup->SetName("SetSup");
        Sup->CompanyName = "Ombrix";
        Sup->CardNameA = "Tarn-8812";
        Sup->CardNameB = "Tarn8812";
        Sup->CallHow = kCallHow;
        Sup->ChangeButtons = true;
        Sup->bSeries = false;
    }

    void TearDown() override {
        // Application outlives the test, so what it holds of this form and its parts is cleared
        // before the form is destroyed.
        Application->OnIdle = nullptr;
        Application->SetMainForm(nullptr);
        Main.reset();
        // Drops the message box hook, which holds a pointer to this fixture.
        Services() = TPlatformServices{};
    }

    // The product's menu bar: "&File" with "&Exit", then "&Help".
    TMainMenu* AddProductMenu(const String& FileCaption = "&File") {
        auto* menu = new TMainMenu(Main.get());
        auto* file = new TMenuItem(Main.get());
        file->SetName("File1");
        file->SetCaption(FileCaption);
        menu->Items()->Add(file);
        auto* exit = new TMenuItem(Main.get());
        exit->SetName("Exit1");
        exit->SetCaption("&Exit");
        file->Add(exit);
        auto* help = new TMenuItem(Main.get());
        help->SetName("Help1");
        help->SetCaption("&Help");
        menu->Items()->Add(help);
        Main->SetMenu(menu);
        return menu;
    }

    TOwned<TTestMainForm> Main;
    // Created with Main as its owner and not deleted here; the pointer must not be used once Main
    // is reset.
    TSetupSupporter* Sup = nullptr;
    std::vector<TBoxCall> Boxes;
    std::function<int(const String&, const String&, unsigned)> Answer;
};
