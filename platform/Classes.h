#pragma once
// Objects, components with ownership and names, string lists and embedded resources. Each has
// its own header; this one gathers them.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/StringList.h"
