#include "platform/CustomControl.h"

#include "platform/TypeInfo.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::SetOpaque(bool v) {
    TControlStyle s = ControlStyle();
    if (v)
        s.Include(csOpaque);
    else
        s.Exclude(csOpaque);
    SetControlStyle(s);
}

namespace {
const TClassRegistrar kCustomControl{{"TCustomControl", "TWinControl", {}, {}}};
} // namespace
