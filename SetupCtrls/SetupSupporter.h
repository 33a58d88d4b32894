#pragma once
// The non-visual support component: the header over the board, the help, technical-support
// and card-list windows, and the timer that opens the help window and runs calibration (its
// definition in SetupSupporterCalibration.cpp).
#include "SetupCtrls/HelpForm.h"
#include "SetupCtrls/PCIForm.h"
#include "SetupCtrls/SetupSupporterCalibration.h"
#include "SetupCtrls/TechForm.h"
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

#include <cstdint>
#include <vector>

using TPCIEvent = std::function<String(TObject* Sender, std::int32_t CardIndex)>;

class TSetupSupporter : public TComponent {
    PLATFORM_CLASS(TSetupSupporter, TComponent)
  public:
    static constexpr std::uint8_t kDefaultChannels = 8;
    static constexpr bool kDefaultUseCardNameB = false;
    static constexpr bool kDefaultMultiPort = false;
    static constexpr bool kDefaultSeries = true;
    // The card list's line for one card and the calibration's text for one channel; the fields
    // in braces are filled in (TMainForm's CardString and CalibString use them).
    static constexpr const char* kDefaultCardText = "{card} card {number}";
    static constexpr const char* kDefaultChannelText =
        "reference {reference} V, reads {reading} V (simulated)";
    static const std::vector<String> kCardTextFields;
    static const std::vector<String> kChannelTextFields;

    explicit TSetupSupporter(TComponent* AOwner);
    ~TSetupSupporter() override;

    // Published properties.
    String CompanyName;
    String CardNameA;
    String CardNameB;
    bool UseCardNameB = kDefaultUseCardNameB;
    String CallHow;
    bool MultiPort = kDefaultMultiPort;
    std::uint8_t Channels = kDefaultChannels;
    // True although the declared default is False: only a stored False can switch it off.
    bool ChangeButtons = true;
    bool bSeries = kDefaultSeries;
    String CardText = kDefaultCardText;
    String ChannelText = kDefaultChannelText;
    // A card's own help and support texts, RTF documents from its folder; empty: the texts
    // are made from the properties above.
    String HelpRtf;
    String SupportRtf;
    const TNotifyEvent& OnBeginCalib() const { return FOnBeginCalib; }
    void SetOnBeginCalib(TNotifyEvent Handler);
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    // Start-up.
    // Whether the help window opens by itself once the interface is built; not in the
    // designer, nor for a card read again while the program runs.
    bool ShowHelpAtStart = true;
    void IdleStart(TObject* Sender, bool& Done);
    void BuildInterface();
    void HideOwnerForm(TObject* Sender);
    void ShowPCIForm(TObject* Sender);
    String CardName() const { return UseCardNameB ? CardNameB : CardNameA; }
    // The help document: the card's own, or the one made for the current property values.
    String HelpDocument() const;
    String SupportText() const;
    // The card list's line for the card at CardIndex (counted from 0), from CardText.
    String CardListText(std::int32_t CardIndex) const;
    // The windows BuildInterface made, owned by the main window; nullptr before it ran. The
    // card-list window exists only with a card-string handler.
    TLabel* HeaderLabel() const { return FHeaderLabel; }
    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }
    TPCIForm* PCIForm() const { return FPCIForm; }

    // Timer and calibration.
    void UpdateTimer();
    void SetRunning(bool Value);
    void StopCalibration(TObject* Sender);
    // Starts a calibration run: the run buttons take their running role.
    void StartCalibration(const String& StopCaption = "Stop");
    void AddChannelView(const TChannelView& View);

    bool HelpPending() const { return FHelpPending; }
    bool Running() const { return FRunning; }
    bool TimerActive() const { return FTimerActive; }
    HWND TimerWindow() const { return FTimerWindow; }

  private:
    // Builds the card list when a card-string handler is assigned; yields whether a card was
    // found (always true without a handler). A count beyond what a PC can hold is not walked
    // through: CountReport then says what the library answered.
    bool CardListStep(const String& Name, String& CountReport);
    TForm* MainForm() const;
    void KillTickTimer();
    void TimerWndProc(TMessage& Message);
    void TimerTick();
    // Writes into line Channel of every view; a view without that line is left alone.
    void ShowChannelText(std::uint8_t Channel, const String& Text);

    TLabel* FHeaderLabel = nullptr;
    TPCIForm* FPCIForm = nullptr;
    THelpForm* FHelpForm = nullptr;
    TTechForm* FTechForm = nullptr;
    bool FHelpPending = false;
    bool FRunning = false;
    bool FTimerActive = false;
    // A tick's error report is open: its message loop must not run another tick.
    bool FInTickReport = false;
    HWND FTimerWindow = 0;
    std::vector<TChannelView> FChannelViews;
    TNotifyEvent FOnBeginCalib;
};
