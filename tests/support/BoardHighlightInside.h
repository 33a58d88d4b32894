#pragma once
// What tests, and the benchmarks that drive a circle, look at inside a circle beyond what its
// users see: whether it is lit and active, the wait for the pointer, its glyphs with their glow
// strengths, and its menu.
#include "SetupCtrls/BoardHighlight.h"

class BoardHighlightInside {
  public:
    explicit BoardHighlightInside(const TBoardHighlight* Highlight) : F(*Highlight) {}

    bool Hot() const { return F.FHot; }
    bool ActiveFlag() const { return F.FActive; }
    bool WaitingForPointer() const { return F.WaitingForPointer(); }
    TTimer* WayTimer() const { return F.FWayTimer; }
    const String& MenuName() const { return F.FMenuName; }
    TMainMenu* MainMenu() const { return F.FMainMenu; }
    TColor GlowColor() const { return F.FGlowColor; }
    float IdleStrength() const { return F.FIdleStrength; }
    float FocusStrength() const { return F.FFocusStrength; }
    float LitStrength() const { return F.FLitStrength; }
    TBitmap* IdleGlyph() const { return F.FIdleGlyph.get(); }
    TBitmap* FocusGlyph() const { return F.FFocusGlyph.get(); }
    TBitmap* LitGlyph() const { return F.FLitGlyph.get(); }
    TBitmap* CurrentGlyph() const { return F.CurrentGlyph(); }

  private:
    const TBoardHighlight& F;
};

// Highlight: a pointer to a circle, plain or owning.
template <class Pointer> BoardHighlightInside InsideOf(const Pointer& Highlight) {
    return BoardHighlightInside(&*Highlight);
}
