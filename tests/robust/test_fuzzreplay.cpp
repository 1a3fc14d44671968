// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' seed corpus, replayed through the same checks the fuzzers run, so
// that every build holds the settings text editor and the whole-number rule to them.
#include "tools/fuzz/inieditcheck.h"
#include "tools/fuzz/wholenumbercheck.h"

#include "tests/robust/corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The corpus must be there: an empty folder would make the replay pass on nothing.
constexpr size_t MinimumSeeds = 10;

TEST(FuzzReplay, SettingsEditKeepsEveryOtherLineAndReadsBackExactly)
{
    const std::vector<CorpusSeed> seeds = CorpusOf("iniedit");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const CorpusSeed &seed : seeds) {
        const std::optional<std::string> broken = CheckIniEdit(seed.bytes, ReadBack::Exact);
        EXPECT_EQ(broken, std::nullopt) << seed.name;
    }
}

TEST(FuzzReplay, WholeNumbersAgreeWithThePlainRule)
{
    const std::vector<CorpusSeed> seeds = CorpusOf("wholenumber");
    ASSERT_GE(seeds.size(), MinimumSeeds);
    for (const CorpusSeed &seed : seeds) {
        const std::optional<std::string> broken = CheckWholeNumber(seed.bytes);
        EXPECT_EQ(broken, std::nullopt) << seed.name;
    }
}

// The reference itself, on the documented decisions, so that a wrong reference cannot
// agree with a wrong parser unnoticed.
TEST(FuzzReplay, ReferenceRuleFollowsTheDocumentedDecisions)
{
    struct Case
    {
        const char *text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"-$A", -10}, {"$-A", std::nullopt}, {"$000000001", 1}, {"$FFFFFFFF", -1}, {"$100000000", std::nullopt},
        {" \t7", 7}, {"\n7", std::nullopt}, {"7 ", std::nullopt}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"0x", std::nullopt}, {"X1f", 31}, {"-$80000000", INT32_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReferenceWholeNumber(c.text), c.expected) << c.text;
}

} // namespace
