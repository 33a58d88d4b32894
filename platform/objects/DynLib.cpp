#include "platform/objects/DynLib.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>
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

namespace {

// The loader opens a library with an ordinary open and reads it, so a FIFO under the library's
// name would keep it waiting for a writer forever. A file is therefore opened here first, with
// an open that does not wait, and loaded only when that descriptor shows a regular file. (It
// is then loaded by its name, which the loader keeps for diagnostics; whoever could swap the
// file in between could as well put any library there.) Null with LastError set on failure.
HMODULE OpenChecked(const String& Path) {
    const int fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        LastError = "\"" + Path + "\": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return nullptr;
    }
    HMODULE Lib = nullptr;
    if (!S_ISREG(st.st_mode)) {
        LastError = "\"" + Path + "\" is not a regular file";
    } else if (!(Lib = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL))) {
        TakeLoaderError("cannot load \"" + Path + "\"");
    }
    close(fd);
    return Lib;
}

// The file of that name in the first folder of LD_LIBRARY_PATH that has one, which is where the
// loader's search begins; empty when none has it. Anyone who starts the program chooses these
// folders; the loader cache and the system's folders after them are written only by the
// administrator and are left to the loader. As for the loader, an empty entry is the current
// folder, and a program running with raised privileges ignores the variable.
String FindInLibraryPath(const String& FileName) {
    const char* path = std::getenv("LD_LIBRARY_PATH");
    if (!path || getauxval(AT_SECURE)) return {};
    const String dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find_first_of(":;", start), dirs.size());
        const String dir = dirs.substr(start, end - start);
        const String candidate = (dir.empty() ? String(".") : dir) + "/" + FileName;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace

HMODULE LoadLibrary(const String& FileName) {
    HMODULE Lib = nullptr;
    if (FileName.empty()) {
        LastError = "no file name";
    } else if (FileName.find('/') != String::npos) {
        Lib = OpenChecked(FileName);
    } else if (const String found = FindInLibraryPath(FileName); !found.empty()) {
        Lib = OpenChecked(found);
    } else {
        Lib = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!Lib) TakeLoaderError("cannot load \"" + FileName + "\"");
    }
    if (Lib) LastError.clear();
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
