// SPDX-License-Identifier: GPL-3.0-or-later
// The run readers' fuzz corpus, replayed through the same checks the fuzzers run, so that
// every build holds the run-file and result-code readers to them.
#include "tools/fuzz/runreadercheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Seed
{
    std::string name;
    std::string bytes;
};

std::vector<Seed> corpusOf(const std::string &target)
{
    std::vector<Seed> seeds;
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(FLITTA_FUZZ_CORPUS) / target)) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
    }
    return seeds;
}

// The corpus must be there: an empty folder would make the replay pass on nothing.
constexpr size_t MinimumSeeds = 8;

TEST(RunReaderReplay, RunFilesAreRefusedWithAReasonOrRecomputedAsTheGameScores)
{
    const std::vector<Seed> seeds = corpusOf("runfile");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const Seed &seed : seeds)
        EXPECT_EQ(checkRunFile(seed.bytes), std::nullopt) << seed.name;
}

TEST(RunReaderReplay, ResultCodesAreRefusedWithAReasonOrReadAsWritten)
{
    const std::vector<Seed> seeds = corpusOf("resultcode");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const Seed &seed : seeds)
        EXPECT_EQ(checkResultCode(seed.bytes), std::nullopt) << seed.name;
}

} // namespace
