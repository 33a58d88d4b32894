#include "platform/GraphicControl.h"

#include "platform/TypeInfo.h"

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

namespace {
const TClassRegistrar kGraphicControl{{"TGraphicControl", "TControl", {}, {}}};
} // namespace
