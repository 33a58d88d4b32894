#pragma once
// What a control that the program paints itself tells assistive technology (screen readers)
// and tooltips. The binding shows every windowless control that implements TAccessible to the
// desktop's accessibility tree and, when it asks for it, in the Tab order.
#include "platform/objects/Types.h"

#include <optional>
#include <vector>

class TControl;
class TLabel;

enum class TAccessibleRole { Button, StaticText };

struct TAccessibleStates {
    // Tab reaches it; Space and Enter run its key action.
    bool Focusable = false;
    // A window belongs to it, and whether that window is open.
    bool HasPopup = false;
    bool Expanded = false;
    // It holds on to something (a pinned window), and whether it does now.
    bool Checkable = false;
    bool Checked = false;
    bool Disabled = false;
};

struct TAccessibleAction {
    String Name;
    String Description;
};

// A setting as a number, for assistive technology that reads values as numbers.
struct TAccessibleRange {
    int Current = 0;
    int Minimum = 0;
    int Maximum = 0;
};

struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::Button;
    String Name;
    String Description;
    // Its current setting in words, empty when it has none.
    String Value;
    std::optional<TAccessibleRange> Range;
    TAccessibleStates States;
    std::vector<TAccessibleAction> Actions;
    // The action that Space and Enter run while it has the keyboard focus.
    int KeyAction = 0;
    // Its shape is round: the focus frame around it is an ellipse.
    bool Round = false;
};

class TAccessible {
  public:
    virtual ~TAccessible() = default;
    virtual TAccessibleInfo AccessibleInfo() const = 0;
    // Runs action Index of AccessibleInfo().Actions; an index out of range does nothing.
    virtual void DoAccessibleAction(int Index) = 0;
    // The tooltip when the control's Hint is empty.
    virtual String DefaultHint() const { return {}; }
    // The keyboard focus came to the control or left it; one that shows its focus in its own
    // picture repaints.
    virtual void AccessibleFocusChanged(bool Focused) { (void)Focused; }
};

// A control's tooltip: its Hint when one is set, else what it says of itself, else empty.
String HintTextOf(const TControl* C);

// The label that heads C as a caption over a group: the nearest visible label with text whose
// bottom lies above C's middle, no farther than two of C's heights above C, and that spans
// C's left edge. nullptr when none does.
const TLabel* HeadingLabelOf(const TControl* C);
