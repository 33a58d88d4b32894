/*
 * Implements the push button on top of TWinControl. The constructor replaces the general peer with
 * a button peer, and later changes of the default and cancel roles go to that peer. The
 * registration at the end publishes the properties that form data can set.
 */
#include "platform/controls/Button.h"

#include "platform/controls/StandardControlProperties.h"
#include "platform/seam/Peer.h"

namespace {
// Used by both the constructor and the published default: a property that form data leaves out
// keeps its constructed value, so the two must agree.
constexpr bool kTabStop = true;
} // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetPeer(CreateButtonPeer(this));
    SetBounds(0, 0, 75, 25);
    SetTabStop(kTabStop);
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    // The peer takes both roles in one call, so the unchanged one is sent along.
    if (Peer()) Peer()->SetButtonRoles(FDefault, FCancel);
}

void TButton::SetCancel(bool v) {
    if (v == FCancel) return;
    FCancel = v;
    if (Peer()) Peer()->SetButtonRoles(FDefault, FCancel);
}

namespace {
using namespace props;

const TClassRegistrar kButton{{"TButton", "TWinControl", Creator<TButton>(),
                               WindowedCommon({
                                   Bool<TButton>("Cancel", BoolText(TButton::kDefaultCancel),
                                                 [](TButton& c, bool v) { c.SetCancel(v); }),
                                   Ctl().Publish("Caption"),
                                   Bool<TButton>("Default", BoolText(TButton::kDefaultDefault),
                                                 [](TButton& c, bool v) { c.SetDefault(v); }),
                                   Int<TButton>("ModalResult", "0", {0, 32767},
                                                [](TButton& c, int v) { c.SetModalResult(v); }),
                                   Win().Publish("TabStop", BoolText(kTabStop)),
                               })}};
} // namespace
