#pragma once
// The main window: the card's photograph, its highlight and panel, the menus and the support
// component, all from the form data in resources/MainForm.form.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/ThreeJumper.h"
#include "app/AboutForm.h"
#include "app/CardFolder.h"
#include "platform/controls/Forms.h"

class TMainForm : public TForm {
    PLATFORM_CLASS(TMainForm, TForm)
  public:
    // The built-in card.
    explicit TMainForm(TComponent* AOwner);
    // A card described at run time (Settings --card DIR); Report, when given, gathers what the
    // reading noticed without refusing the description.
    TMainForm(TComponent* AOwner, const TCardDescription& Card, TCardReport* Report = nullptr);
    // Binds the published fields and handlers but reads no form data: for feeding the form
    // other data (the form-data fuzzer).
    struct WithoutFormData {};
    TMainForm(TComponent* AOwner, WithoutFormData);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* About1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight* IENHighlight = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TRadioPanel* IENPanel = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label23 = nullptr;
    TThreeJumper* IENJumper1 = nullptr;
    TLabel* Label1 = nullptr;
    TThreeJumper* IENJumper0 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TCheckBox* IENCheck0 = nullptr;
    TCheckBox* IENCheck1 = nullptr;
    // Optional parts for cards with a calibration circle: the run button and the memo that
    // shows one line per channel.
    TButton* CalibButton = nullptr;
    TMemo* CalibMemo = nullptr;

    void Howtousethisprogram1Click(TObject* Sender);
    void Exit2Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void IENCheckClick(TObject* Sender);
    void IENJumperClick(TObject* Sender);
    // Calibration hooks a card description may bind: start and stop a run, and the text for
    // one channel at each step.
    void CalibStartClick(TObject* Sender);
    void CalibStopClick(TObject* Sender);
    String CalibString(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad);
    // The card-list hook a card description may bind: each card's line from SetSup's CardText.
    String CardString(TObject* Sender, std::int32_t CardIndex);

    // Made at the first Help > About, owned by this form.
    TAboutForm* AboutForm = nullptr;
    // FormCreate ran, so the help window opens by itself at start.
    bool HelpStarts() const { return FHelpStarts; }

  private:
    bool FHelpStarts = false;
    TStrings* FCalibLines = nullptr;
    bool FCalibViewAdded = false;
    int FCalibStep = 0;
};

extern TMainForm* MainForm;
