#pragma once
// Controls: windowless and windowed, the parent tree, stacking order, messages, painting.
// Each family has its own header; this one gathers them.
#include "platform/controls/Control.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PointerTracking.h"
#include "platform/controls/WinControl.h"
