#pragma once
// What a control that the program paints itself tells assistive technology (screen readers)
// and tooltips. The binding shows every windowless control that implements TAccessible to the
// desktop's accessibility tree and, when it asks for it, in the Tab order.
#include "platform/Types.h"

#include <vector>

class TControl;

enum class TAccessibleRole { Button, StaticText };

struct TAccessibleStates {
    // Tab reaches it; Space and Enter run its first action.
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

struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::Button;
    String Name;
    String Description;
    // Its current setting in words, empty when it has none.
    String Value;
    TAccessibleStates States;
    std::vector<TAccessibleAction> Actions;
};

class TAccessible {
  public:
    virtual ~TAccessible() = default;
    virtual TAccessibleInfo AccessibleInfo() const = 0;
    // Runs action Index of AccessibleInfo().Actions; an index out of range does nothing.
    virtual void DoAccessibleAction(int Index) = 0;
    // The tooltip when the control's Hint is empty.
    virtual String DefaultHint() const { return {}; }
};

// A control's tooltip: its Hint when one is set, else what it says of itself, else empty.
String HintTextOf(const TControl* C);
