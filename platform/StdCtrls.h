#pragma once
// Labels (windowless), buttons, check boxes, memos, rich-text views and status bars.
#include "platform/Accessibility.h"
#include "platform/Controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Drawn on the parent's surface like any windowless control; screen readers read its caption.
// A caption as it reads: mnemonic ampersands dropped, a doubled one kept as one.
String WithoutMnemonics(const String& Caption);

class TLabel : public TGraphicControl, public TAccessible {
    PLATFORM_CLASS(TLabel, TGraphicControl)
  public:
    explicit TLabel(TComponent* AOwner);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    void SetAutoSize(bool v) override;
    // Resizes to the text: the height only when aligned to the top or bottom edge.
    void AdjustBounds();
    TAccessibleInfo AccessibleInfo() const override;
    void DoAccessibleAction(int) override {}

  protected:
    void Paint() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void Loaded() override;

  private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
};

class TButton : public TWinControl {
    PLATFORM_CLASS(TButton, TWinControl)
  public:
    explicit TButton(TComponent* AOwner);
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }

  private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Its click event also fires when the program changes its state to a different value.
class TCheckBox : public TWinControl {
    PLATFORM_CLASS(TCheckBox, TWinControl)
  public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { FAlignment = v; }
    // The user toggled it in the window system.
    void UserToggled();

  private:
    TCheckBoxState FState = cbUnchecked;
    TAlignment FAlignment = taRightJustify;
};

class TCustomMemo : public TWinControl {
    PLATFORM_CLASS(TCustomMemo, TWinControl)
  public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(const TStrings& v) { FLines->Assign(v); }
    String Text() const { return FLines->Text(); }
    void SetText(const String& v) { FLines->SetText(v); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);

    // The user changed the text in the window system.
    void UserEdited(const String& Text);

  protected:
    virtual void LinesChanged();
    void OptionsChanged();
    std::unique_ptr<TStringList> FLines;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
    PLATFORM_CLASS(TMemo, TCustomMemo)
  public:
    explicit TMemo(TComponent* AOwner);
};

// Shows an RTF document read by our own reader.
class TRichEdit : public TCustomMemo {
    PLATFORM_CLASS(TRichEdit, TCustomMemo)
  public:
    explicit TRichEdit(TComponent* AOwner);
    void LoadFromRtf(const String& Rtf);
    const String& Rtf() const { return FRtf; }

  protected:
    void LinesChanged() override;

  private:
    String FRtf;
};

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
    String Text;
    int Width = 50;
    TStatusPanelBevel Bevel = pbLowered;
};

class TStatusBar : public TWinControl {
    PLATFORM_CLASS(TStatusBar, TWinControl)
  public:
    explicit TStatusBar(TComponent* AOwner);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    TStatusPanel& Panels(int Index) { return FPanels.at(Index); }
    TStatusPanel& AddPanel();
    void PanelsChanged();
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool v);
    void PaintWindow(TCanvas& Canvas) override;

  private:
    std::vector<TStatusPanel> FPanels;
    bool FSimplePanel = false;
};
