#pragma once
// Forms, the application object, the screen, and the services tests can set. Each has its own
// header; this one gathers them.
#include "platform/controls/Application.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Form.h"
#include "platform/controls/FormData.h"
#include "platform/controls/Screen.h"
#include "platform/objects/Menus.h"
#include "platform/objects/PlatformServices.h"
#include "platform/seam/HiddenWindows.h"
#include "platform/seam/ScreenImage.h"
