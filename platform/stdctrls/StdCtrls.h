#pragma once
// Labels (windowless), buttons, check boxes, memos, rich-text views and status bars. Each
// family has its own header; this one gathers them.
#include "platform/controls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/StatusBar.h"
