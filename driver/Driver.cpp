/*
 * Binds the program to the card driver's library at run time, through global function pointers
 * that start null and are filled by name. LoadDriver opens the first library that loads, looks up
 * each entry in it and records in DriverLoaded whether the whole set was found. The pointers and
 * the flag are shared global state with no locking here, so LoadDriver has to run before a call
 * through any of them.
 */
#include "driver/Driver.h"

#include "platform/objects/DynLib.h"

// This entry has a pointer type of its own, while the others share TDriverEntry; that is why
// Resolve is a template.
TGetNumCards GetNumCards = nullptr;
TDriverEntry QueryCardInfo = nullptr;
TDriverEntry QueryBARBase = nullptr;
TDriverEntry WaitForIRQ = nullptr;
TDriverEntry COSWaitForIRQ = nullptr;
TDriverEntry WDGHandleIRQ = nullptr;
TDriverEntry AbortRequest = nullptr;
TDriverEntry CloseCard = nullptr;
TDriverEntry WDGInit = nullptr;
TDriverEntry WDGSetTimeout = nullptr;
TDriverEntry WDGSetResetDuration = nullptr;
TDriverEntry WDGPet = nullptr;
TDriverEntry WDGReadTemp = nullptr;
TDriverEntry WDGReadStatus = nullptr;
TDriverEntry WDGStart = nullptr;
TDriverEntry WDGStop = nullptr;
TDriverEntry EmergencyReboot = nullptr;
TDriverEntry InPortB = nullptr;
TDriverEntry OutPortB = nullptr;
TDriverEntry InPort = nullptr;
TDriverEntry OutPort = nullptr;
TDriverEntry InPortL = nullptr;
TDriverEntry OutPortL = nullptr;
TDriverEntry InPortDWord = nullptr;
TDriverEntry OutPortDWord = nullptr;
TDriverEntry RelInPortB = nullptr;
TDriverEntry RelOutPortB = nullptr;
TDriverEntry RelInPort = nullptr;
TDriverEntry RelOutPort = nullptr;
TDriverEntry RelInPortL = nullptr;
TDriverEntry RelOutPortL = nullptr;
TDriverEntry RelInPortDWord = nullptr;
TDriverEntry RelOutPortDWord = nullptr;

// True only after one pass has found every entry. False does not mean that all pointers are null:
// after a partial match, the entries that were found stay set.
bool DriverLoaded = false;

namespace {

// The maker's name comes first; the shared-object name is how the library is
// conventionally installed on Linux.
constexpr const char* DriverLibraryNames[] = {
    "TRNWDM.dll",
#ifdef __linux__
    "libtrnwdm.so",
#endif
};

// Tries the names in array order and stops at the first that loads, even if that library turns out
// to lack some entries.
HMODULE OpenDriverLibrary() {
    for (const char* Name : DriverLibraryNames)
        if (HMODULE Lib = LoadLibrary(Name)) return Lib;
    return nullptr;
}

// Stores the looked-up address (null when missing) and tells whether it was found.
template <typename TEntry> bool Resolve(HMODULE Lib, const char* Name, TEntry& Ref) {
    // The cast is unchecked: only the name is matched, so the declared pointer type must agree
    // with the library's function.
    Ref = reinterpret_cast<TEntry>(GetProcAddress(Lib, Name));
    return Ref != nullptr;
}

// Looks up every name, also after a miss; a null library sets every reference to null.
bool ResolveEntries(HMODULE Lib) {
    // &= evaluates its right side even when All is already false, where && would skip the
    // remaining lookups and leave those pointers at their old values. For example, if only WDGPet
    // is missing, WDGReadTemp and the rest are still set, and the result is false.
    bool All = true;
    All &= Resolve(Lib, "GetNumCards", GetNumCards);
    All &= Resolve(Lib, "QueryCardInfo", QueryCardInfo);
    All &= Resolve(Lib, "QueryBARBase", QueryBARBase);
    All &= Resolve(Lib, "WaitForIRQ", WaitForIRQ);
    All &= Resolve(Lib, "COSWaitForIRQ", COSWaitForIRQ);
    All &= Resolve(Lib, "WDGHandleIRQ", WDGHandleIRQ);
    All &= Resolve(Lib, "AbortRequest", AbortRequest);
    All &= Resolve(Lib, "CloseCard", CloseCard);
    All &= Resolve(Lib, "WDGInit", WDGInit);
    All &= Resolve(Lib, "WDGSetTimeout", WDGSetTimeout);
    All &= Resolve(Lib, "WDGSetResetDuration", WDGSetResetDuration);
    All &= Resolve(Lib, "WDGPet", WDGPet);
    All &= Resolve(Lib, "WDGReadTemp", WDGReadTemp);
    All &= Resolve(Lib, "WDGReadStatus", WDGReadStatus);
    All &= Resolve(Lib, "WDGStart", WDGStart);
    All &= Resolve(Lib, "WDGStop", WDGStop);
    All &= Resolve(Lib, "EmergencyReboot", EmergencyReboot);
    All &= Resolve(Lib, "InPortB", InPortB);
    All &= Resolve(Lib, "OutPortB", OutPortB);
    All &= Resolve(Lib, "InPort", InPort);
    All &= Resolve(Lib, "OutPort", OutPort);
    All &= Resolve(Lib, "InPortL", InPortL);
    All &= Resolve(Lib, "OutPortL", OutPortL);
    All &= Resolve(Lib, "InPortDWord", InPortDWord);
    All &= Resolve(Lib, "OutPortDWord", OutPortDWord);
    All &= Resolve(Lib, "RelInPortB", RelInPortB);
    All &= Resolve(Lib, "RelOutPortB", RelOutPortB);
    All &= Resolve(Lib, "RelInPort", RelInPort);
    All &= Resolve(Lib, "RelOutPort", RelOutPort);
    All &= Resolve(Lib, "RelInPortL", RelInPortL);
    All &= Resolve(Lib, "RelOutPortL", RelOutPortL);
    All &= Resolve(Lib, "RelInPortDWord", RelInPortDWord);
    All &= Resolve(Lib, "RelOutPortDWord", RelOutPortDWord);
    return All;
}

} // namespace

// Does nothing after a complete load; after a failed or partial one, the next call searches again.
void LoadDriver() {
    if (DriverLoaded) return;
    HMODULE Lib = OpenDriverLibrary();
    if (!Lib) return;
    // The handle is dropped on purpose: the library stays loaded for the life of the process.
    DriverLoaded = ResolveEntries(Lib);
}

// Nulls the pointers through the null-library pass and clears the flag, so the next LoadDriver
// does a full lookup. It does not unload a library opened earlier.
void ResetDriverForTests() {
    ResolveEntries(nullptr);
    DriverLoaded = false;
}
