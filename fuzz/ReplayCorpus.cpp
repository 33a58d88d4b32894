// Feeds every committed corpus file through the fuzz targets' entry points in the normal
// build, so inputs that once crashed a reader keep being tried without libFuzzer.
#include "fuzz/Entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file must come through; the reader must accept files named valid-* and damaged-* (kept
// as far as they could be read) and refuse files named refused-*.
void Replay(const char* Target, Entry Run) {
    FuzzSetUp();
    const std::filesystem::path dir = std::filesystem::path(FUZZ_CORPUS_DIR) / Target;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const std::vector<std::uint8_t> bytes = ReadFile(e.path());
        const int accepted = Run(bytes.data(), bytes.size());
        const std::string name = e.path().filename().string();
        if (name.rfind("valid-", 0) == 0 || name.rfind("damaged-", 0) == 0) {
            EXPECT_EQ(accepted, 1) << e.path() << " was refused: " << FuzzLastRefusal();
        } else if (name.rfind("refused-", 0) == 0) {
            EXPECT_EQ(accepted, 0) << e.path() << " was accepted";
        }
        ++files;
    }
    EXPECT_GE(files, 3) << "the corpus in " << dir << " is missing";
}

TEST(FuzzCorpus, FormData) {
    Replay("formdata", FuzzFormData);
}

TEST(FuzzCorpus, Rtf) {
    Replay("rtf", FuzzRtf);
}

TEST(FuzzCorpus, Jpeg) {
    Replay("jpeg", FuzzJpeg);
}

} // namespace
