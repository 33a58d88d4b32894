#pragma once
// Replacing a file so that a crash at any moment leaves either the old file or the new one,
// never a part of either.
#include "platform/objects/Types.h"

// Writes Bytes to a new file beside Path, flushes it to the disk and renames it over Path; the
// old file's permissions carry over. False with the reason in Error; Path is then untouched.
bool WriteFileAtomically(const String& Path, const String& Bytes, String& Error);
