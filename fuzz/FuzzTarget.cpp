// One libFuzzer target; FUZZ_ENTRY names the entry of Entries.h it drives.
#include "app/EmbeddedResources.h"
#include "fuzz/Entries.h"
#include "platform/seam/Platform.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    InitPlatform(*argc, *argv);
    // libFuzzer ends with exit(); the toolkit must go before the static objects it relies on.
    std::atexit(ShutdownPlatform);
    RegisterEmbeddedResources();
    FuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FUZZ_ENTRY(Data, Size);
    return 0;
}
