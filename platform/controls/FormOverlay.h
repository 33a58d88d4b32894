#pragma once
// A layer over a form's client area, above every control on it, for a form designer: it paints
// over the controls and takes the pointer and the keyboard from them, so that they neither see
// nor hear the user while it lies there. While a mouse button is held it keeps the pointer,
// also outside the window (a drag).
#include "platform/controls/Control.h"

class TForm;

// Key codes of KeyDown: letters and digits are their upper-case characters.
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_ADD = 0x6B;
constexpr unsigned short VK_SUBTRACT = 0x6D;

// The pointer's look over the overlay.
enum class TPointerShape { Arrow, Move, SizeWE, SizeNS, SizeNWSE, SizeNESW };

// The window system's side of an overlay.
class OverlayPeer {
  public:
    virtual ~OverlayPeer() = default;
    virtual void Invalidate() = 0;
    virtual void SetPointerShape(TPointerShape Shape) = 0;
    virtual void TakeFocus() = 0;
};

class TFormOverlay {
  public:
    // Lays the overlay over Form's client area; it lies there until it is destroyed, which
    // must happen before the form goes.
    explicit TFormOverlay(TForm& Form);
    virtual ~TFormOverlay();
    TFormOverlay(const TFormOverlay&) = delete;
    TFormOverlay& operator=(const TFormOverlay&) = delete;

    TForm& Form() const { return FForm; }
    // Asks for Paint to run again soon.
    void Invalidate();
    void SetPointerShape(TPointerShape Shape);
    // Gives the overlay the keyboard focus.
    void TakeFocus();

    // Called by the binding (and by tests), in the form's client coordinates.
    virtual void Paint(TCanvas& Canvas) = 0;
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P) = 0;
    virtual void MouseMove(TShiftState Shift, TPoint P) = 0;
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, TPoint P) = 0;
    // True when the overlay used the key.
    virtual bool KeyDown(unsigned short Key, TShiftState Shift) = 0;

  private:
    TForm& FForm;
    std::unique_ptr<OverlayPeer> FPeer;
};

std::unique_ptr<OverlayPeer> CreateOverlayPeer(TFormOverlay& Overlay);
