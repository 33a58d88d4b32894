/*
 * Gives a windowed control its own canvas for its whole life and registers it beneath TWinControl.
 */
#include "platform/CustomControl.h"

#include "platform/TypeInfo.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

namespace {
const TClassRegistrar kCustomControl{{"TCustomControl", "TWinControl", {}, {}}};
} // namespace
