/*
 * Implements a check box that keeps its state in FState and mirrors it to a window-system peer.
 * Changes by the program and toggles by the user both pass through SetState, so they share one
 * path for the peer update and the click event.
 */
#include "platform/CheckBox.h"

#include "platform/Peer.h"
#include "platform/StandardControlProperties.h"

namespace {
// Shared by the constructor and the published default, so the two cannot drift apart.
constexpr bool kTabStop = true;
} // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateCheckBoxPeer(this));
    SetBounds(0, 0, 97, 17);
    SetTabStop(kTabStop);
}

// An equal state returns early, so it raises no click, and neither does a state set while form
// data loads. The peer knows only checked or not, so cbGrayed reaches it as unchecked.
void TCheckBox::SetState(TCheckBoxState v) {
    if (v == FState) return;
    FState = v;
    if (Peer()) Peer()->SetChecked(FState == cbChecked);
    if (!IsLoading()) Click();
}

// A grayed box counts as not checked, so toggling it gives cbChecked.
void TCheckBox::UserToggled() {
    SetChecked(!Checked());
}

namespace {
using namespace props;

const TClassRegistrar kCheckBox{
    {"TCheckBox", "TWinControl", Creator<TCheckBox>(),
     WindowedCommon({
         Enum<TCheckBox, TAlignment>("Alignment", "taRightJustify", AlignmentNames(),
                                     [](TCheckBox& c, TAlignment v) { c.SetAlignment(v); }),
         Ctl().Publish("Caption"),
         Bool<TCheckBox>("Checked", "False", [](TCheckBox& c, bool v) { c.SetChecked(v); }),
         Ctl().Publish("Color", "clWindow"),
         Ctl().Publish("ParentColor", "False"),
         Enum<TCheckBox, TCheckBoxState>("State", "cbUnchecked",
                                         {"cbUnchecked", "cbChecked", "cbGrayed"},
                                         [](TCheckBox& c, TCheckBoxState v) { c.SetState(v); }),
         Win().Publish("TabStop", BoolText(kTabStop)),
     })}};
} // namespace
