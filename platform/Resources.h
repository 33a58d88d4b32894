#pragma once
#include "platform/Classes.h"
