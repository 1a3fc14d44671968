// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/logtext.h"
#include "tests/shared/locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a record as a run would. The ratio is divided in long double and narrowed to float, so
// 7/83 is stored as about 0.0843.
VisitRecord visit(int32_t number, const std::string &name, int32_t reward, int32_t cost)
{
    VisitRecord record;
    record.number = number;
    record.name = name;
    record.reward = reward;
    record.cost = cost;
    record.ratio = static_cast<float>(static_cast<long double>(reward) / cost);
    return record;
}

// Pins the separator to a full stop before each test and restores the regional one after, so
// expected texts don't depend on the machine and a test that switches to a comma leaves nothing
// behind.
class LogText : public ::testing::Test
{
protected:
    void SetUp() override { UseDecimalSeparator("."); }
    void TearDown() override { UseRegionalDecimalSeparator(); }
};

} // namespace

TEST_F(LogText, HeaderHasTheRatioColumnOnlyWithTheRatioOption)
{
    // The header names the columns in the order of the visit line's fields, with the ratio last so
    // dropping it drops only the end.
    EXPECT_EQ(LogHeader(true), "Visit #\tFlower\tReward\tCost\tRatio");
    EXPECT_EQ(LogHeader(false), "Visit #\tFlower\tReward\tCost");
}

TEST_F(LogText, VisitLineJoinsItsFieldsWithSingleTabsAndNoTrailingTab)
{
    const VisitRecord rose = visit(3, "Rose", 7, 83);
    // 7/83 is about 0.0843, which rounds to "0.084".
    EXPECT_EQ(RegionalVisitLine(rose, true), "3\tRose\t7\t83\t0.084");
    EXPECT_EQ(RegionalVisitLine(rose, false), "3\tRose\t7\t83");
}

TEST_F(LogText, RepeatedFlowerGivesRewardAndRatioZero)
{
    // A reward of 0 gives ratio 0, written with its three decimals as "0.000".
    EXPECT_EQ(RegionalVisitLine(visit(12, "Camel", 0, 140), true), "12\tCamel\t0\t140\t0.000");
}

TEST_F(LogText, VisitLineUsesTheRegionalDecimalSeparatorForTheRatioOnly)
{
    UseDecimalSeparator(",");
    // 35/1234 is about 0.02836, giving "0,028"; the whole numbers carry no separator, so only the
    // ratio shows the comma.
    EXPECT_EQ(RegionalVisitLine(visit(15, "Poppy", 35, 1234), true), "15\tPoppy\t35\t1234\t0,028");
}

TEST_F(LogText, RunSummaryFollowsTheTwoOptions)
{
    const float reward = 83, cost = 640, ratio = 83.0f / 640; // 0.1296875
    // With both options on, the totals, the ratio line and the closing lines appear; 0.1296875
    // rounds to "0.130".
    EXPECT_EQ(RegionalRunSummaryLines(reward, cost, ratio, true, true),
              (std::vector<std::string>{"Total Reward:\t83", "Total Cost  :\t640",
                                        "Total Reward/Cost:\t0.130",
                                        "----------------------------------------------------",
                                        "End of run.  Click Reset to run again."}));
    // Here the closing lines are the named constants, so this row checks their use while the row
    // above pins their text.
    EXPECT_EQ(RegionalRunSummaryLines(reward, cost, ratio, true, false),
              (std::vector<std::string>{"Total Reward:\t83", "Total Cost  :\t640", std::string(RuleLine),
                                        std::string(EndOfRunLine)}));
    // With the first option off, only the closing lines remain, whatever the second option says.
    for (const bool costBenefit : {true, false})
        EXPECT_EQ(RegionalRunSummaryLines(reward, cost, ratio, false, costBenefit),
                  (std::vector<std::string>{std::string(RuleLine), std::string(EndOfRunLine)}));
}

TEST_F(LogText, FixedTextsHaveTheirExactBlanksAndLengths)
{
    // The rule is exactly 52 hyphens. Equal prefix lengths keep the two totals' tabs aligned, and
    // "End of " is 7 bytes, so the find pins two blanks after "run.".
    EXPECT_EQ(RuleLine, std::string(52, '-'));
    EXPECT_EQ(TotalCostPrefix.size(), TotalRewardPrefix.size());
    EXPECT_EQ(EndOfRunLine.find("run.  Click"), 7u);
    EXPECT_EQ(StartLine, "Click the Reset button to begin.");
    EXPECT_EQ(CopiedLine, "Copied into clipboard buffer");
}
