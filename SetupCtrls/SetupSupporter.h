#pragma once
// The non-visual support component: header, help, technical-support and card-list windows,
// the start-up timer and the calibration cycle.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <cstdint>
#include <vector>

using TPCIEvent = std::function<String(TObject* Sender, std::int32_t CardIndex)>;
using TCalibEvent = std::function<String(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad)>;

class THelpForm : public TForm {
    PLATFORM_CLASS(THelpForm, TForm)
  public:
    explicit THelpForm(TComponent* AOwner);
    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* StartButton = nullptr;
    void StartButtonClick(TObject* Sender);
};

class TTechForm : public TForm {
    PLATFORM_CLASS(TTechForm, TForm)
  public:
    explicit TTechForm(TComponent* AOwner);
    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};

class TPCIForm : public TForm {
    PLATFORM_CLASS(TPCIForm, TForm)
  public:
    explicit TPCIForm(TComponent* AOwner);
    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
};

// A calibration view: each member names the place where the program keeps the object, which
// is looked up there at each use.
struct TChannelView {
    TStrings** TextView = nullptr;      // line n shows channel n
    TButton** RunButton = nullptr;      // given back its Start role when a run ends
    TControl** HiddenControl = nullptr; // hidden at the start of every step
};

class TSetupSupporter : public TComponent {
    PLATFORM_CLASS(TSetupSupporter, TComponent)
  public:
    explicit TSetupSupporter(TComponent* AOwner);
    ~TSetupSupporter() override;

    // Published properties.
    String CompanyName;
    String CardNameA;
    String CardNameB;
    bool UseCardNameB = false;
    String CallHow;
    bool MultiPort = false;
    std::uint8_t Channels = 8;
    bool ChangeButtons = true;
    bool bSeries = true;
    const TNotifyEvent& OnBeginCalib() const { return FOnBeginCalib; }
    void SetOnBeginCalib(TNotifyEvent Handler);
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    // Start-up.
    void IdleStart(TObject* Sender, bool& Done);
    void BuildInterface();
    void HideOwnerForm(TObject* Sender);
    void ShowPCIForm(TObject* Sender);
    String CardName() const { return UseCardNameB ? CardNameB : CardNameA; }
    // The help document for the current property values.
    String HelpDocument() const;
    String SupportText() const;

    // Timer and calibration.
    void UpdateTimer();
    void SetRunning(bool Value);
    void TimerWndProc(TMessage& Message);
    void TimerTick();
    // Writes into line Channel of every view; a view without that line is left alone.
    void ShowChannelText(std::uint8_t Channel, const String& Text);
    void StopCalibration(TObject* Sender);
    // Starts a calibration run: the run buttons take their running role.
    void StartCalibration(const String& StopCaption = "Stop");
    void AddChannelView(const TChannelView& View);

    bool HelpPending() const { return FHelpPending; }
    bool Running() const { return FRunning; }
    bool TimerActive() const { return FTimerActive; }
    HWND TimerWindow() const { return FTimerWindow; }

    TLabel* FHeaderLabel = nullptr;
    TPCIForm* FPCIForm = nullptr;
    THelpForm* FHelpForm = nullptr;
    TTechForm* FTechForm = nullptr;

  private:
    // Builds the card list when a card-string handler is assigned; yields whether a card was
    // found (always true without a handler). A count beyond what a PC can hold is not walked
    // through: CountReport then says what the library answered.
    bool CardListStep(const String& Name, String& CountReport);
    TForm* MainForm() const;

    bool FHelpPending = false;
    bool FRunning = false;
    bool FTimerActive = false;
    // A tick's error report is open: its message loop must not run another tick.
    bool FInTickReport = false;
    HWND FTimerWindow = 0;
    std::vector<TChannelView> FChannelViews;
    TNotifyEvent FOnBeginCalib;
};
