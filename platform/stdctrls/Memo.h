/*
 * Declares a shared base that owns the text and options, and two concrete edits that add the peer.
 * Text is held once, in the line list, and the other text accessors read or write that list. The
 * window system reports typing through UserEdited.
 */
#pragma once
// Multi-line text: the plain memo and the rich-text view.
#include "platform/controls/WinControl.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TWinControl {
    PLATFORM_CLASS(TCustomMemo, TWinControl)
  public:
    static constexpr bool kDefaultReadOnly = false;
    static constexpr bool kDefaultWordWrap = true;
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;
    // The memo keeps ownership; changes made through this pointer are shown as well, by way of the
    // list's change event.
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
    // Runs after a change to the lines; an override must call this one for the peer to get them.
    virtual void LinesChanged();
    void OptionsChanged();

  private:
    std::unique_ptr<TStringList> FLines;
    bool FReadOnly = kDefaultReadOnly;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = kDefaultWordWrap;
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
    // Source of the document on show, empty while the plain lines are shown.
    String FRtf;
};
