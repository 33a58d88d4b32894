#pragma once
// Loading shared libraries at run time and looking up what they export. A library that is
// missing, unreadable or lacks a name is an ordinary outcome here: the result is null and
// nothing is thrown or reported.
#include "platform/objects/Types.h"

#include <functional>

// Opaque handle of a loaded library; null stands for "not loaded".
using HMODULE = void*;

// Loads a library by file name through the system loader's standard search (a name without
// a slash is looked up along LD_LIBRARY_PATH, the loader cache and the default directories).
// A file named directly or found along LD_LIBRARY_PATH is opened without waiting and must be a
// regular file: a FIFO under the name fails the load rather than blocking it. All symbols are
// bound at once and kept private to the library. Libraries are never unloaded. Returns null
// when loading fails.
HMODULE LoadLibrary(const String& FileName);

// Address of the function the library itself exports under that name, or null. A name that
// the library exports as data, or that only one of the libraries it depends on defines, is
// null too: calling such an address as a function would crash the program. A null library
// yields null: it never falls back to the symbols of the whole process.
void* GetProcAddress(HMODULE Lib, const String& ProcName);

// The loader's text for the last failed LoadLibrary or GetProcAddress, for diagnostics;
// empty after a success.
String LastDynLibError();

// Test hook: called after every LoadLibrary with the file name asked for and whether it
// loaded. Pass an empty function to remove it. Not for product code.
using TLoadLibraryObserver = std::function<void(const String& FileName, bool Loaded)>;
void SetLoadLibraryObserver(TLoadLibraryObserver Observer);
