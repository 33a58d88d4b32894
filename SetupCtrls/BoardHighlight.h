#pragma once
// The glowing circle over a place on the board photograph: its glyphs, its popup and its
// menu entry. Its definition is spread by concern: glyphs and paint in BoardHighlight.cpp,
// pointer and popup in BoardHighlightPopup.cpp, menu entry and walking in
// BoardHighlightMenu.cpp, what assistive technology sees in BoardHighlightAccessible.cpp.
#include "SetupCtrls/HoverIntent.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PointerTracking.h"
#include "platform/stdctrls/Accessibility.h"

#include <chrono>
#include <optional>
#include <unordered_map>

class TRadioPanel;
class TPopupForm;
class TTimer;

enum THighlightType { htOptions, htSettings, htCalibration };

class TBoardHighlight : public TGraphicControl, public TAccessible, private TPointerWatcher {
    PLATFORM_CLASS(TBoardHighlight, TGraphicControl)
  public:
    // A new circle's width and height.
    static constexpr int kDefaultSize = 65;
    static constexpr bool kDefaultCreatePopup = true;

    explicit TBoardHighlight(TComponent* AOwner);
    ~TBoardHighlight() override;

    // Published properties.
    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool v) { FCreatePopup = v; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType Value);
    TRadioPanel* RadioPanel() const { return FRadioPanel; }
    void SetRadioPanel(TRadioPanel* Value);
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value);

    // Appearance.
    void RenderGlyphs();
    void AttachToBoard();
    static String StripAmpersands(const String& Text);
    static String MakeIdentifier(const String& Text);

    // Popups.
    void Click() override;
    // Marks the circle's linked set active or not, as its popup gains or loses the focus.
    void SetActive(bool Value);
    // Told by the popup when the pointer enters it.
    void PopupEntered();
    void AssignRadioPanel(TRadioPanel* Value);

    // Menus and navigation.
    void MenuEntryClick(TObject* Sender);
    void DoneClick(TObject* Sender);

    // What screen readers and the tooltip tell of the circle; its actions are 0 "Open" (as
    // pointing at it does) and 1 "Pin" (as a click does).
    TAccessibleInfo AccessibleInfo() const override;
    void DoAccessibleAction(int Index) override;
    String DefaultHint() const override;
    // With the keyboard focus the circle shows its focus glyph.
    void AccessibleFocusChanged(bool Focused) override;
    // The popup of the linked set, whichever member owns it, or nullptr.
    TPopupForm* LinkedPopup() const;
    // Where the popup opens, on the screen, for a panel that stood at PanelPlace (the designer
    // shows panels there too).
    TPoint PopupPlace(std::optional<TPoint> PanelPlace) const;

    // The circle's state.
    bool Pinned() const { return FPinned; }
    TPopupForm* Popup() const { return FPopup; }
    const String& PopupCaption() const { return FPopupCaption; }
    // The idle, focus and lit glyphs, four bytes a pixel each.
    long long KeptPixelBytes() const override { return 3 * 4LL * Width() * Height(); }

  protected:
    void Paint() override;
    // Its bitmaps have its size.
    int MaxExtent() const override;
    void WndProc(TMessage& Message) override;

  private:
    // Tests look inside through this.
    friend class BoardHighlightInside;

    // The pointer left the circle for elsewhere and the popup waits to see whether it is on
    // its way there; the timer (FWayTimer) ends the wait.
    bool WaitingForPointer() const;
    // The glyph Paint draws for the current FHot and FActive, or the focus glyph while the
    // circle has the keyboard focus.
    TBitmap* CurrentGlyph() const;
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void PinPopup();
    void PinAndFocus();
    void ShowPopup();
    void ApplyActive(bool Value, bool Propagate);
    void PopupClose(TObject* Sender, TCloseAction& Action);
    void ClearHot();
    // The pointer went from the circle into the popup: it stays open until the pointer leaves it.
    void PointerReachedPopup();
    bool PointerInPopup() const;
    // The pointer left the circle, not into the popup: the popup waits while it is on its way.
    void FollowPointer();
    void PointerMoved(const TPointerPlace& Place) override;
    void WaitForPointer(int Ms);
    void StopFollowingPointer();
    void PointerLostItsWay();
    TPoint BoardOnScreen() const;
    // Puts a hidden popup back at its place before it shows again.
    void PlacePopup();
    // Calls Visit on every linked child of the parent board, by index over a count read once.
    void VisitLinked(const std::function<void(TBoardHighlight*)>& Visit);
    // Other as a highlight linked to this one (same title and type), or nullptr.
    TBoardHighlight* AsLinked(TControl* Other) const;
    // Takes Value as the panel, and tells the old and the new panel who holds them.
    void HoldPanel(TRadioPanel* Value);
    void BuildMenuEntry();
    void CheckMenuEntry(bool Value);
    void PreviousClick(TObject* Sender);
    void NextClick(TObject* Sender);
    void Navigate(bool Forward);
    // This highlight's entry in its category menu, or nullptr.
    TMenuItem* OwnEntry() const;
    // The entries that circles of this menu share, each with whether choosing it can open a
    // popup (some circle sharing it can make one): one look at every circle for a whole walk.
    std::unordered_map<const TMenuItem*, bool> EntriesThatCanShowPopups() const;

    std::unique_ptr<TBitmap> FIdleGlyph;
    std::unique_ptr<TBitmap> FFocusGlyph;
    std::unique_ptr<TBitmap> FLitGlyph;
    float FIdleStrength = 0;
    float FFocusStrength = 0;
    float FLitStrength = 0;
    TColor FGlowColor = 0;
    THighlightType FHighlightType = htOptions;
    bool FHot = false;
    TPopupForm* FPopup = nullptr;
    String FTitle;
    String FPopupCaption;
    String FMenuName;
    TMainMenu* FMainMenu = nullptr;
    bool FAttached = false;
    bool FCreatePopup = kDefaultCreatePopup;
    bool FPinned = false;
    TRadioPanel* FRadioPanel = nullptr;
    bool FActive = false;
    bool FKeyboardFocus = false;
    TTimer* FWayTimer = nullptr;
    std::optional<THoverIntent> FIntent;
    std::chrono::steady_clock::time_point FLeftAt;
    // Where the board lay on the screen when the popup was last placed, where the popup
    // belongs relative to it, and where it was put then (after it was kept on the screen).
    TPoint FBoardAtPlacement;
    TPoint FPopupOffset;
    TPoint FPlacedAt;
    // The entry whose check mark this highlight set last, by component name.
    String FCheckedEntryName;
};

// Shades an elliptical disc and ring into a 32-bit bitmap, in place through its scan lines.
void ShadeGlow(TBitmap& Bitmap, int MaxX, int MaxY, float Strength, TColor Color, bool WhiteRim);
