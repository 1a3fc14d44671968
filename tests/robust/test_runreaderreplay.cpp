// SPDX-License-Identifier: GPL-3.0-or-later
// The run readers' fuzz corpus, replayed through the same checks the fuzzers run, so that
// every build holds the run-file and result-code readers to them.
#include "tools/fuzz/runreadercheck.h"

#include "tests/robust/corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The corpus must be there: an empty folder would make the replay pass on nothing.
constexpr size_t MinimumSeeds = 8;

TEST(RunReaderReplay, RunFilesAreRefusedWithAReasonOrRecomputedAsTheGameScores)
{
    const std::vector<CorpusSeed> seeds = CorpusOf("runfile");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const CorpusSeed &seed : seeds)
        EXPECT_EQ(checkRunFile(seed.bytes), std::nullopt) << seed.name;
}

TEST(RunReaderReplay, ResultCodesAreRefusedWithAReasonOrReadAsWritten)
{
    const std::vector<CorpusSeed> seeds = CorpusOf("resultcode");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const CorpusSeed &seed : seeds)
        EXPECT_EQ(checkResultCode(seed.bytes), std::nullopt) << seed.name;
}

} // namespace
