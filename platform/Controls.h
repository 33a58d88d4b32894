#pragma once
// Controls: windowless and windowed, the parent tree, stacking order, messages, painting.
// Each family has its own header; this one gathers them.
#include "platform/Control.h"
#include "platform/CustomControl.h"
#include "platform/GraphicControl.h"
#include "platform/Panel.h"
#include "platform/PointerTracking.h"
#include "platform/WinControl.h"
