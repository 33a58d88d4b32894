// Unit tests run in-process on the offscreen platform with the embedded resources.
#include "app/EmbeddedResources.h"
#include "platform/seam/Platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    const int result = RUN_ALL_TESTS();
    ShutdownPlatform();
    return result;
}
