#include "app/MainForm.h"

#include "SetupCtrls/TextTemplate.h"
#include "platform/objects/TypeInfo.h"

#include <cstdio>

TMainForm* MainForm = nullptr;

namespace {
const TClassRegistrar kMainForm{{"TMainForm", "TForm", {}, {}}};
} // namespace

TMainForm::TMainForm(TComponent* AOwner) : TMainForm(AOwner, WithoutFormData{}) {
    InitFromFormData("MainForm.form");
}

TMainForm::TMainForm(TComponent* AOwner, const TCardDescription& Card, TCardReport* Report)
    : TMainForm(AOwner, WithoutFormData{}) {
    TFormDataOptions options;
    options.Resources = Card.Resources;
    if (Report) {
        options.SourceMap = &Report->Where;
        options.OnWarning = [Report](int Line, const String& Text) {
            Report->Warnings.push_back({Line, Text});
        };
    }
    InitFromText(Card.Text, Card.SourceName, options);
}

TMainForm::TMainForm(TComponent* AOwner, WithoutFormData) : TForm(AOwner) {
    RegisterField("MainMenu1", MainMenu1);
    RegisterField("File1", File1);
    RegisterField("Help1", Help1);
    RegisterField("Howtousethisprogram1", Howtousethisprogram1);
    RegisterField("Exit2", Exit2);
    RegisterField("TechnicalSupport1", TechnicalSupport1);
    RegisterField("N1", N1);
    RegisterField("About1", About1);
    RegisterField("BoardImage1", BoardImage1);
    RegisterField("IENHighlight", IENHighlight);
    RegisterField("SetSup", SetSup);
    RegisterField("IENPanel", IENPanel);
    RegisterField("Label6", Label6);
    RegisterField("Label3", Label3);
    RegisterField("Label2", Label2);
    RegisterField("Label23", Label23);
    RegisterField("IENJumper1", IENJumper1);
    RegisterField("Label1", Label1);
    RegisterField("IENJumper0", IENJumper0);
    RegisterField("Label4", Label4);
    RegisterField("Label5", Label5);
    RegisterField("IENCheck0", IENCheck0);
    RegisterField("IENCheck1", IENCheck1);
    RegisterField("CalibButton", CalibButton);
    RegisterField("CalibMemo", CalibMemo);
    // The support component builds the help windows and the header: without it the program
    // cannot start.
    RequireField("SetSup");
    // What the program makes on this form as it starts, and the picture of the whole screen
    // that --screenshot writes beside those of the windows, named after them.
    ReserveName("HeaderLabel", "the header over the photograph");
    ReserveName("HelpForm", "its help window");
    ReserveName("TechForm", "its technical-support window");
    ReserveName("PCIForm", "its card list");
    ReserveName("AboutForm", "its About window");
    ReserveName("Screen", "the picture of the whole screen that --screenshot writes");
    // Each handler serves the events it was written for: a click, or the supporter's start and
    // stop; FormCreate hooks the start-up once, from OnCreate.
    auto bind = [this](const char* name, void (TMainForm::*method)(TObject*),
                       std::vector<String> needs, std::vector<String> serves) {
        RegisterMethod(name, TNotifyEvent([this, method](TObject* s) { (this->*method)(s); }),
                       std::move(needs), std::move(serves));
    };
    const std::vector<String> ienPairs = {"IENJumper0", "IENJumper1", "IENCheck0", "IENCheck1"};
    const std::vector<String> click = {"OnClick"};
    bind("Howtousethisprogram1Click", &TMainForm::Howtousethisprogram1Click, {"SetSup"}, click);
    bind("Exit2Click", &TMainForm::Exit2Click, {}, click);
    bind("TechnicalSupport1Click", &TMainForm::TechnicalSupport1Click, {"SetSup"}, click);
    bind("About1Click", &TMainForm::About1Click, {"SetSup"}, click);
    bind("FormCreate", &TMainForm::FormCreate, {"SetSup"}, {"OnCreate"});
    bind("IENCheckClick", &TMainForm::IENCheckClick, ienPairs, click);
    bind("IENJumperClick", &TMainForm::IENJumperClick, ienPairs, click);
    bind("CalibStartClick", &TMainForm::CalibStartClick, {"SetSup", "CalibButton", "CalibMemo"},
         {"OnClick", "OnStartButtonClick"});
    bind("CalibStopClick", &TMainForm::CalibStopClick, {"SetSup"},
         {"OnClick", "OnStopButtonClick"});
    RegisterMethod("CalibString", TCalibEvent([this](TObject* s, std::uint8_t c, bool& bad) {
                       return CalibString(s, c, bad);
                   }),
                   {"SetSup"});
    RegisterMethod("CardString",
                   TPCIEvent([this](TObject* s, std::int32_t i) { return CardString(s, i); }),
                   {"SetSup"});
}

void TMainForm::Exit2Click(TObject*) {
    Close();
}

void TMainForm::FormCreate(TObject*) {
    FHelpStarts = true;
    TSetupSupporter* sup = SetSup;
    Application->OnIdle = [sup](TObject* Sender, bool& Done) { sup->IdleStart(Sender, Done); };
}

void TMainForm::Howtousethisprogram1Click(TObject*) {
    if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*) {
    if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

void TMainForm::About1Click(TObject*) {
    if (!AboutForm) AboutForm = new TAboutForm(this, SetSup);
    AboutForm->Show();
    AboutForm->SetFocus();
}

// A ticked box is the left ("EN") position of its jumper; pair 0 first, whichever raised it.
void TMainForm::IENCheckClick(TObject*) {
    IENJumper0->SetJumperState(IENCheck0->Checked() ? jsLeft : jsRight);
    IENJumper1->SetJumperState(IENCheck1->Checked() ? jsLeft : jsRight);
}

void TMainForm::IENJumperClick(TObject*) {
    IENCheck0->SetChecked(IENJumper0->JumperState() == jsLeft);
    IENCheck1->SetChecked(IENJumper1->JumperState() == jsLeft);
}

void TMainForm::CalibStartClick(TObject*) {
    if (!FCalibViewAdded) {
        FCalibLines = CalibMemo->Lines();
        SetSup->AddChannelView({&FCalibLines, &CalibButton, nullptr});
        FCalibViewAdded = true;
    }
    // One line per channel: the supporter writes into existing lines only.
    while (FCalibLines->Count() < SetSup->Channels)
        FCalibLines->Add("");
    FCalibStep = 0;
    SetSup->StartCalibration();
}

void TMainForm::CalibStopClick(TObject* Sender) {
    SetSup->StopCalibration(Sender);
}

// No driver call reads this card's converter, so a run shows how the cycle behaves: each
// channel settles on its reference over the first steps, marked as simulated.
String TMainForm::CalibString(TObject*, std::uint8_t Channel, bool& ItsAllBad) {
    if (Channel == 0) ++FCalibStep;
    const double reference = 1.25 * (Channel % 4 + 1);
    const double error = 0.08 * (Channel + 1) / (FCalibStep * FCalibStep);
    ItsAllBad = false;
    const auto volts = [](double V) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", V);
        return String(text);
    };
    return FillTemplate(SetSup->ChannelText, {{"channel", IntToStr(Channel)},
                                              {"reference", volts(reference)},
                                              {"reading", volts(reference + error)}});
}

String TMainForm::CardString(TObject*, std::int32_t CardIndex) {
    return SetSup->CardListText(CardIndex);
}
