/*
 * Keeps a three-state check box in step with its peer and reports its changes. Program and user
 * changes both end in SetState, which stores the value, updates the peer, then tells the state
 * listeners and last fires the click.
 */
#include "platform/stdctrls/CheckBox.h"

#include "platform/controls/StandardControlProperties.h"
#include "platform/seam/Peer.h"

namespace {
constexpr bool kTabStop = true;
} // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateCheckBoxPeer(this));
    SetBounds(0, 0, 97, 17);
    SetTabStop(kTabStop);
}

void TCheckBox::SetState(TCheckBoxState v) {
    // An unchanged value ends here, so a listener that sets the same state again starts no second
    // round.
    if (v == FState) return;
    FState = v;
    if (Peer()) Peer()->SetChecked(FState == cbChecked);
    if (IsLoading()) return;
    // A copy: a listener may remove itself.
    const auto listeners = FStateListeners;
    // A listener taken out by an earlier one during this loop still gets this call.
    for (const auto& [key, listener] : listeners)
        listener(this);
    Click();
}

void TCheckBox::AddStateListener(const void* Key, TNotifyEvent Listener) {
    // One listener per key: adding a key again replaces its listener and moves it to the end of
    // the calling order.
    RemoveStateListener(Key);
    FStateListeners.emplace_back(Key, std::move(Listener));
}

void TCheckBox::RemoveStateListener(const void* Key) {
    std::erase_if(FStateListeners, [Key](const auto& L) { return L.first == Key; });
}

void TCheckBox::UserToggled() {
    // A grayed box becomes checked, since Checked() is false for it.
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
