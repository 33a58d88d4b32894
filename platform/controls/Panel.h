/*
 * Keeps a panel's look in plain fields whose initial values come from the same constants the
 * property catalog declares, so a new panel and its published defaults agree. TPanel adds no
 * behaviour of its own, only a class that can be created and registered.
 */
#pragma once
// Panels: a background, bevels, a border and a centred caption.
#include "platform/controls/CustomControl.h"

// The property catalog finds a value's name by its position, so a value added or moved here needs
// the same change in the name list.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
    PLATFORM_CLASS(TCustomPanel, TCustomControl)
  public:
    // Public because the registration of TPanel, outside the class, publishes it as the default of
    // Color.
    static constexpr TColor kDefaultColor = clBtnFace;

    explicit TCustomPanel(TComponent* AOwner);
    static const TPropCatalog& DeclaredProperties();
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool FullRepaint() const { return FFullRepaint; }
    // Asks for no repaint, since the flag does not change what Paint draws.
    void SetFullRepaint(bool v) { FFullRepaint = v; }

  protected:
    // Background in Color, bevels and border, and the caption centred.
    void Paint() override;

  private:
    // The published properties declare these as their defaults.
    static constexpr TBevelCut kDefaultBevelInner = bvNone;
    static constexpr TBevelCut kDefaultBevelOuter = bvRaised;
    static constexpr int kDefaultBevelWidth = 1;
    static constexpr int kDefaultBorderWidth = 0;
    static constexpr TBorderStyle kDefaultBorderStyle = bsNone;
    static constexpr bool kDefaultFullRepaint = true;
    TBevelCut FBevelInner = kDefaultBevelInner;
    TBevelCut FBevelOuter = kDefaultBevelOuter;
    int FBevelWidth = kDefaultBevelWidth;
    int FBorderWidth = kDefaultBorderWidth;
    TBorderStyle FBorderStyle = kDefaultBorderStyle;
    bool FFullRepaint = kDefaultFullRepaint;
};

class TPanel : public TCustomPanel {
    PLATFORM_CLASS(TPanel, TCustomPanel)
  public:
    using TCustomPanel::TCustomPanel;
};

namespace props {
// Lets registration lists pick panel properties in the same way as those from Ctl() and Win().
inline const TPropCatalog& Panel() {
    return TCustomPanel::DeclaredProperties();
}
} // namespace props
