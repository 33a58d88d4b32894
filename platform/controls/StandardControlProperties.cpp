/*
 * Supplies names and published properties that the standard controls share, for use in their own
 * registrations.
 */
#include "platform/controls/StandardControlProperties.h"

#include "platform/controls/WinControl.h"

namespace props {
const std::vector<String>& AlignmentNames() {
    static const std::vector<String> names = {"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

// Takes the list by value and appends to it, so a control's own properties stay in front of the
// common ones.
std::vector<TPropInfo> WindowedCommon(std::vector<TPropInfo> Own) {
    for (const char* name :
         {"Align", "Anchors", "BiDiMode", "Constraints", "Enabled", "Font", "ParentBiDiMode",
          "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
          "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Own.push_back(Ctl().Publish(name));
    for (const char* name : {"Ctl3D", "ParentCtl3D", "TabOrder", "OnEnter", "OnExit"})
        Own.push_back(Win().Publish(name));
    return Own;
}
} // namespace props
