#pragma once
// Files compiled into the program.
#include "platform/objects/Types.h"

#include <cstddef>

// Embedded resources, registered at start-up from the compiled-in files.
void RegisterResource(const String& Name, const unsigned char* Data, std::size_t Size);
bool FindResourceData(const String& Name, const unsigned char*& Data, std::size_t& Size);
