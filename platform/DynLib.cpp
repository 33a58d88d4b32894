#include "platform/DynLib.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <utility>

namespace {

String LastError;
TLoadLibraryObserver LoadObserver;

// dlerror() clears itself when read, so it is read exactly once per failure.
void TakeLoaderError(const String& Fallback) {
    const char* Text = dlerror();
    LastError = Text ? Text : Fallback;
}

// dlsym answers with any symbol of that name in the library or in its dependencies, data
// included. Only a function that the library itself defines counts: the symbol at the address
// must be of function type and belong to the library's own object.
bool IsOwnFunction(HMODULE Lib, void* Address) {
    link_map* Own = nullptr;
    if (dlinfo(Lib, RTLD_DI_LINKMAP, &Own) != 0 || !Own) return false;
    Dl_info Info{};
    link_map* Defining = nullptr;
    if (!dladdr1(Address, &Info, reinterpret_cast<void**>(&Defining), RTLD_DL_LINKMAP) ||
        Defining != Own)
        return false;
    ElfW(Sym)* Symbol = nullptr;
    if (!dladdr1(Address, &Info, reinterpret_cast<void**>(&Symbol), RTLD_DL_SYMENT) || !Symbol ||
        Info.dli_saddr != Address)
        return false;
    return ELF64_ST_TYPE(Symbol->st_info) == STT_FUNC; // the same macro for 32-bit ELF
}

} // namespace

HMODULE LoadLibrary(const String& FileName) {
    HMODULE Lib = FileName.empty() ? nullptr : dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Lib)
        LastError.clear();
    else
        TakeLoaderError("cannot load \"" + FileName + "\"");
    if (LoadObserver) LoadObserver(FileName, Lib != nullptr);
    return Lib;
}

void* GetProcAddress(HMODULE Lib, const String& ProcName) {
    // dlsym(nullptr, ...) means RTLD_DEFAULT to glibc and would search the whole process.
    if (!Lib) {
        LastError = "no library";
        return nullptr;
    }
    dlerror();
    void* Proc = dlsym(Lib, ProcName.c_str());
    if (!Proc) {
        TakeLoaderError("\"" + ProcName + "\" not found");
        return nullptr;
    }
    if (!IsOwnFunction(Lib, Proc)) {
        LastError = "\"" + ProcName + "\" is not a function of the library itself";
        return nullptr;
    }
    LastError.clear();
    return Proc;
}

String LastDynLibError() {
    return LastError;
}

void SetLoadLibraryObserver(TLoadLibraryObserver Observer) {
    LoadObserver = std::move(Observer);
}
