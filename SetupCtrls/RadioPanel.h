#pragma once
// The content panel that a highlight's popup takes in.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

using TRadioPanelChangeEvent = std::function<void(TObject* Sender)>;

class TBoardHighlight;

class TRadioPanel : public TCustomPanel {
    PLATFORM_CLASS(TRadioPanel, TCustomPanel)
  public:
    // Also the memo height of a popup that has no panel.
    static constexpr int kDefaultMemoHeight = 58;
    // What a popup adds below the panel besides the memo: a 1-pixel gap, 6 above the buttons,
    // the buttons and the status bar.
    static constexpr int kPopupChromeHeight = 51;
    static constexpr bool kDefaultRadioEnabled = false;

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

    // Told by the popup that took the panel in, once it has made the memo under it; from then
    // on FinalAnchors applies at once.
    void MovedIntoPopup(TMemo* StatusMemo);
    bool InPopup() const { return FInPopup; }
    TMemo* StatusMemo() const { return FStatusMemo; }
    bool DesignHidden() const { return FDesignHidden; }

    // The popup that takes the panel in is as wide as the panel and holds the memo and the
    // buttons below it; its image is what the panel costs.
    TPoint ImageExtent() const override;
    long long KeptPixelBytes() const override;

  protected:
    void Paint() override;

  private:
    bool FRadioEnabled = kDefaultRadioEnabled;
    std::unique_ptr<TStringList> FLines;
    int FMemoHeight = kDefaultMemoHeight;
    bool FDesignHidden = false;
    TAnchors FFinalAnchors{akLeft, akTop};
    TMemo* FStatusMemo = nullptr;
    bool FInPopup = false;
    // The highlights whose RadioPanel this is, kept by them so that the sharing rule looks at
    // these and not at every sibling; they forget the panel when it goes first.
    friend class TBoardHighlight;
    std::vector<TBoardHighlight*> FHolders;
};
