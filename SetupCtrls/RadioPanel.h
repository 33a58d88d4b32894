#pragma once
// The content panel that a highlight's popup takes in.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

using TRadioPanelChangeEvent = std::function<void(TObject* Sender)>;

class TRadioPanel : public TCustomPanel {
    PLATFORM_CLASS(TRadioPanel, TCustomPanel)
  public:
    explicit TRadioPanel(TComponent* AOwner);
    ~TRadioPanel() override;

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool v) { FRadioEnabled = v; }
    TRadioPanelChangeEvent OnRadioChange;
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(const TStrings& Value);
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int v) { FMemoHeight = v; }
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors Value);
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Written by the highlight that moves the panel into its popup.
    TMemo* FStatusMemo = nullptr;
    bool FInPopup = false;
    bool DesignHidden() const { return FDesignHidden; }

  protected:
    void Paint() override;

  private:
    bool FRadioEnabled = false;
    std::unique_ptr<TStringList> FLines;
    int FMemoHeight = 58;
    bool FDesignHidden = false;
    TAnchors FFinalAnchors{akLeft, akTop};
};
