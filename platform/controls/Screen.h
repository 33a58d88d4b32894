#pragma once
// The screen: its size and work area, and every form with its stacking order.
#include "platform/controls/Form.h"

#include <vector>

class TScreen : public TComponent {
    PLATFORM_CLASS(TScreen, TComponent)
  public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    int Width() const;
    int Height() const;
    // The part of the monitor showing Form that windows may cover (panels left out).
    TRect WorkAreaFor(const TForm* Form) const;
    // Whether the program's windows go where it puts them. On native Wayland the compositor
    // places every window, and where it put one is not told.
    bool PlacesWindows() const;
    // Every form in creation order, hidden ones included.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int Index) const { return FForms.at(Index); }
    TForm* ActiveForm() const { return FActiveForm; }
    // Visible forms that are not minimised, topmost first (stay-on-top ones above the others).
    std::vector<TForm*> FormsByZOrder() const;

    void AddForm(TForm* F);
    void RemoveForm(TForm* F);
    void RaiseForm(TForm* F);

  private:
    // The active form changes only through activation, which tells both forms in order.
    friend void ActivateForm(TForm*);
    std::vector<TForm*> FForms;
    std::vector<TForm*> FZOrder; // bottom first
    TForm* FActiveForm = nullptr;
};

extern TScreen* Screen;
