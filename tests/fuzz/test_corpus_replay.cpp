// SPDX-License-Identifier: GPL-3.0-or-later
// Every fuzz target, compiled with the normal compiler, replays its committed corpus and the
// inputs that once found a fault, so that a regression shows in the suite without clang. A target
// reports a broken invariant by aborting; the note then names the input.

#include "support/CrashNote.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Each target's entry points, renamed by the build so that all of them fit in this program. Only
// some targets have an initialisation.
#define VURODOR_FUZZ_TARGET(name)                                                                  \
    extern "C" int FuzzTestOneInput_##name(const uint8_t*, size_t);                                \
    extern "C" int FuzzInitialize_##name(int*, char***) __attribute__((weak));
#include "FuzzTargets.inc"
#undef VURODOR_FUZZ_TARGET

namespace vurodor
{
namespace
{

struct FuzzTarget
{
    const char* name;
    int (*testOneInput)(const uint8_t*, size_t);
    int (*initialize)(int*, char***);
};

const FuzzTarget kTargets[] = {
#define VURODOR_FUZZ_TARGET(name) {#name, FuzzTestOneInput_##name, FuzzInitialize_##name},
#include "FuzzTargets.inc"
#undef VURODOR_FUZZ_TARGET
};

// Names the target in test listings rather than its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.name; }

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget>
{
};

TEST_P(CorpusReplay, EveryCorpusFileAndEveryOldFindingPasses)
{
    const FuzzTarget& target = GetParam();
    const fs::path root = VURODOR_FUZZ_DIR;
    const std::vector<fs::path> corpus = FilesIn(root / "corpus" / target.name);
    const std::vector<fs::path> regressions = FilesIn(root / "regressions" / target.name);
    ASSERT_FALSE(corpus.empty()) << "fuzz/corpus/" << target.name << " holds no seed";

    if (target.initialize)
    {
        int argc = 0;
        char** argv = nullptr;
        target.initialize(&argc, &argv);
    }
    for (const std::vector<fs::path>* files : {&corpus, &regressions})
        for (const fs::path& file : *files)
        {
            test::SetCrashNote("fuzz target " + std::string(target.name) + " replaying " +
                               file.string());
            const std::string bytes = ReadBytes(file);
            target.testOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
    test::ClearCrashNote();
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info)
                         { return std::string(info.param.name); });

} // namespace
} // namespace vurodor
