#pragma once
// Binding to the card maker's driver library, loaded on demand. The program calls only
// GetNumCards; the other entry points are resolved so that DriverLoaded tells whether the
// library is complete.
#include <cstdint>

// Number of installed cards. The count is the library's 32-bit signed result; a library that
// returns a wider value is read as the calling convention reads a 32-bit one.
using TGetNumCards = std::int32_t (*)();

// The most cards one PC can hold, with room to spare: even with expansion chassis a PC has a
// few dozen slots. A larger count is a fault of the library, not a list to walk through.
constexpr std::int32_t kMaxCardsInOnePC = 256;
// Entry points the program resolves but never calls. Their real signatures belong to the
// library; a caller would have to cast to the right one.
using TDriverEntry = void (*)();

// Entry references as last resolved; null when the library was not found or lacks the name.
// Check a reference before calling through it.
extern TGetNumCards GetNumCards;
extern TDriverEntry QueryCardInfo;
extern TDriverEntry QueryBARBase;
extern TDriverEntry WaitForIRQ;
extern TDriverEntry COSWaitForIRQ;
extern TDriverEntry WDGHandleIRQ;
extern TDriverEntry AbortRequest;
extern TDriverEntry CloseCard;
extern TDriverEntry WDGInit;
extern TDriverEntry WDGSetTimeout;
extern TDriverEntry WDGSetResetDuration;
extern TDriverEntry WDGPet;
extern TDriverEntry WDGReadTemp;
extern TDriverEntry WDGReadStatus;
extern TDriverEntry WDGStart;
extern TDriverEntry WDGStop;
extern TDriverEntry EmergencyReboot;
extern TDriverEntry InPortB;
extern TDriverEntry OutPortB;
extern TDriverEntry InPort;
extern TDriverEntry OutPort;
extern TDriverEntry InPortL;
extern TDriverEntry OutPortL;
extern TDriverEntry InPortDWord;
extern TDriverEntry OutPortDWord;
extern TDriverEntry RelInPortB;
extern TDriverEntry RelOutPortB;
extern TDriverEntry RelInPort;
extern TDriverEntry RelOutPort;
extern TDriverEntry RelInPortL;
extern TDriverEntry RelOutPortL;
extern TDriverEntry RelInPortDWord;
extern TDriverEntry RelOutPortDWord;

// True when the last resolution found all 33 entry points.
extern bool DriverLoaded;

// Loads "TRNWDM.dll" (on Linux, failing that, "libtrnwdm.so") through the standard library
// search and resolves every entry point. Does nothing once DriverLoaded is true; a failed
// load leaves every reference as it was. Reports nothing.
void LoadDriver();

// Test only: back to the state at program start (every reference null, DriverLoaded false).
// The library itself stays loaded.
void ResetDriverForTests();
