/*
 * Declares a bar that owns its panels by value and hands out references to them for editing. A
 * panel is plain data and reports nothing, so call PanelsChanged after writing to one.
 */
#pragma once
// Status bars with panels.
#include "platform/controls/WinControl.h"

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
    String Text;
    int Width = 50;
    TStatusPanelBevel Bevel = pbLowered;
};

class TStatusBar : public TWinControl {
    PLATFORM_CLASS(TStatusBar, TWinControl)
  public:
    static constexpr bool kDefaultSimplePanel = false;
    explicit TStatusBar(TComponent* AOwner);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    // An index out of range throws std::out_of_range.
    TStatusPanel& Panels(int Index) { return FPanels.at(Index); }
    TStatusPanel& AddPanel();
    void PanelsChanged();
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool v);
    void PaintWindow(TCanvas& Canvas) override;

  private:
    std::vector<TStatusPanel> FPanels;
    bool FSimplePanel = kDefaultSimplePanel;
};
