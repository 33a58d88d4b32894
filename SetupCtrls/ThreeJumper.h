#pragma once
// A clickable picture of a three-pin jumper block; what assistive technology sees of it is
// defined in ThreeJumperAccessible.cpp.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/Accessibility.h"
#include "platform/stdctrls/StdCtrls.h"

#include <optional>

enum TJumperState { jsOpen, jsLeft, jsRight };
enum TOrientationType { otUp, otDown, otLeft, otRight };

class TThreeJumper : public TGraphicControl, public TAccessible {
    PLATFORM_CLASS(TThreeJumper, TGraphicControl)
  public:
    // A new jumper's size, lying horizontally.
    static constexpr int kDefaultWidth = 43;
    static constexpr int kDefaultHeight = 18;
    static constexpr TColor kDefaultBaseColor = clGray;
    static constexpr TColor kDefaultPinColor = clYellow;
    static constexpr TColor kDefaultJumperColor = clMaroon;
    static constexpr bool kDefaultAllowOpen = true;

    explicit TThreeJumper(TComponent* AOwner);
    ~TThreeJumper() override;

    TJumperState JumperState() const { return FJumperState; }
    void SetJumperState(TJumperState Value);
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor Value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor Value);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor Value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool AllowOpen() const { return FAllowOpen; }
    void SetAllowOpen(bool Value);
    // The check box kept in step with the cap, both ways: ticking it moves the cap to
    // CheckedState, clearing it to the other side; the cap moving (by a click, a key or the
    // program) ticks the box exactly when it reaches CheckedState. Like every reference
    // between the components of one form it is not watched: both live and die with the form.
    TCheckBox* CheckBox() const { return FCheckBox; }
    void SetCheckBox(TCheckBox* Value);
    // jsLeft or jsRight.
    TJumperState CheckedState() const { return FCheckedState; }
    void SetCheckedState(TJumperState Value);
    // Whether the check box, if any, shows what the cap says.
    bool InStepWithCheckBox() const;

    void Click() override;
    // Where a click moves the cap.
    TJumperState NextJumperState() const;

    // What screen readers and the tooltip tell of the jumper: its name is the label beside it
    // on its panel; its one action, "Move cap", is a click, and Space and Enter run it.
    TAccessibleInfo AccessibleInfo() const override;
    void DoAccessibleAction(int Index) override;
    String DefaultHint() const override;
    bool SwapPending() const { return FSwapPending; }
    bool Painted() const { return FPainted; }
    const TBitmap& Output() const { return *FOutput; }
    // The picture drawn upright and the one turned for the orientation, four bytes a pixel each.
    long long KeptPixelBytes() const override { return 2 * 4LL * Width() * Height(); }

  protected:
    void Paint() override;
    // Its bitmaps have its size.
    int MaxExtent() const override;

  private:
    void TellCheckBox();
    void CheckBoxChanged();
    // Everything the picture shows: while it stays the same, a paint (a neighbour's repaint
    // reaching into the jumper) copies the picture drawn before.
    struct TLook {
        TJumperState State = jsOpen;
        TOrientationType Orientation = otUp;
        TColor Base = 0, Jumper = 0, Pin = 0, Background = 0;
        TBorderStyle Border = bsNone;
        int Width = 0, Height = 0;
        double Scale = 0;
        bool operator==(const TLook&) const = default;
    };
    TLook Look() const;
    // Draws FOutput for the look.
    void DrawPicture();

    TOrientationType FOrientation = otUp;
    TJumperState FJumperState = jsOpen;
    std::unique_ptr<TBitmap> FOutput = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> FWork = std::make_unique<TBitmap>();
    bool FSwapPending = false;
    bool FPainted = false;
    std::optional<TLook> FDrawnLook;
    TColor FBaseColor = kDefaultBaseColor;
    TColor FJumperColor = kDefaultJumperColor;
    TColor FPinColor = kDefaultPinColor;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAllowOpen = kDefaultAllowOpen;
    TCheckBox* FCheckBox = nullptr;
    TJumperState FCheckedState = jsLeft;
    // The cap is ticking its box: the box's news of that change is the cap's own.
    bool FTellingCheckBox = false;
};
