#pragma once
// Labels (windowless), buttons, check boxes, memos, rich-text views and status bars. Each
// family has its own header; this one gathers them.
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
