#pragma once
// Forms, the application object, the screen, and the services tests can set. Each has its own
// header; this one gathers them.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/FormData.h"
#include "platform/HiddenWindows.h"
#include "platform/Menus.h"
#include "platform/PlatformServices.h"
#include "platform/Screen.h"
#include "platform/ScreenImage.h"
