#pragma once
// What the standard controls publish in common.
#include "platform/objects/TypeInfo.h"

#include <vector>

namespace props {
const std::vector<String>& AlignmentNames();
// What every windowed standard control publishes besides its own properties.
std::vector<TPropInfo> WindowedCommon(std::vector<TPropInfo> Own);
} // namespace props
