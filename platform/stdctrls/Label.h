#pragma once
// Labels: text drawn on the parent's surface.
#include "platform/controls/GraphicControl.h"
#include "platform/stdctrls/Accessibility.h"

#include <optional>

enum TTextLayout { tlTop, tlCenter, tlBottom };

// A caption as it reads: mnemonic ampersands dropped, a doubled one kept as one.
String WithoutMnemonics(const String& Caption);

// Windowless, so it takes no window of its own for a line of text; screen readers still find
// it through its accessible caption.
class TLabel : public TGraphicControl, public TAccessible {
    PLATFORM_CLASS(TLabel, TGraphicControl)
  public:
    static constexpr bool kDefaultWordWrap = false;
    static constexpr bool kDefaultTransparent = false;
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
    TAccessibleInfo AccessibleInfo() const override;
    void DoAccessibleAction(int) override {}

  protected:
    void Paint() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void Loaded() override;

  private:
    // Resizes to the text: the height only when aligned to the top or bottom edge.
    void AdjustBounds();
    // The text's measured box at the client rectangle's top-left corner, in the canvas's font.
    // Kept while the caption, font, width and flags stay the same, so that a paint that reaches
    // only the label's empty margin, or a centred label painted again, lays out no text.
    TRect TextBox(TCanvas& Canvas, unsigned Flags);
    struct TMeasured {
        String Caption;
        TFont Font;
        int Width = 0;
        unsigned Flags = 0;
        TRect Box;
    };
    std::optional<TMeasured> FMeasured;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = kDefaultWordWrap;
    bool FTransparent = kDefaultTransparent;
};
