#include "platform/DynLib.h"

#include <dlfcn.h>
#include <utility>

namespace {

String LastError;
TLoadLibraryObserver LoadObserver;

// dlerror() clears itself when read, so it is read exactly once per failure.
void TakeLoaderError(const String& Fallback) {
    const char* Text = dlerror();
    LastError = Text ? Text : Fallback;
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
    if (Proc)
        LastError.clear();
    else
        TakeLoaderError("\"" + ProcName + "\" not found");
    return Proc;
}

String LastDynLibError() {
    return LastError;
}

void SetLoadLibraryObserver(TLoadLibraryObserver Observer) {
    LoadObserver = std::move(Observer);
}
