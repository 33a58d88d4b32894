#pragma once
// Objects, components with ownership and names, string lists and embedded resources. Each has
// its own header; this one gathers them.
#include "platform/objects/Component.h"
#include "platform/objects/Object.h"
#include "platform/objects/Resources.h"
#include "platform/objects/StringList.h"
