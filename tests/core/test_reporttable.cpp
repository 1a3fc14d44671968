// SPDX-License-Identifier: GPL-3.0-or-later
// The run report's table, as the desktop and the page both show and copy it.
#include "core/classtable.h"
#include "core/logtext.h"
#include "core/reporttable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

TEST(ReportTable, ARowGivesTheRoutesFiguresAndItsShareOfTheBestRatio)
{
    // The row is checked under both currencies, because the share column depends on the currency.
    for (const Currency currency : {Currency::Ratio, Currency::NetGain}) {
        Experiment rules;
        rules.currency = currency;
        const Meadow meadow = MeadowOf(FieldId{5, rules});
        const Route greedy = RuleForager(meadow, Forager::Greedy, meadow.visitsPerRun());
        BestRoute best;
        best.route = RuleForager(meadow, Forager::Richest, meadow.visitsPerRun());
        // Only the first two flowers of the greedy route are reported, so the row's visit count is
        // 2 and its figures come from the last of those steps.
        const std::vector<int32_t> firstTwo(greedy.flowers.begin(), greedy.flowers.begin() + 2);
        const std::vector<RouteStep> steps = RouteSteps(meadow, firstTwo);
        const Row row = ReportTableRow("greedy", meadow, &firstTwo, &best, ",");
        // The share compares the row's totals with the best route's reward and cost.
        const std::string share = currency == Currency::NetGain
                                      ? std::string() // a share of the best ratio says nothing here
                                      : PercentOfBestText(steps.back().totalReward, steps.back().totalCost,
                                                          best.route.reward, best.route.cost, ",");
        EXPECT_EQ(row, (Row{"greedy", "2", std::to_string(steps.back().totalReward), std::to_string(steps.back().totalCost),
                            TotalsRatioText(steps.back().totalReward, steps.back().totalCost, ","), share}));
        // Makes sure the Ratio case produced a share, so the row check cannot pass with two empty
        // strings.
        EXPECT_FALSE(currency == Currency::Ratio && share.empty());
    }
}

TEST(ReportTable, RowsWithoutARouteOrABestRouteKeepEveryColumn)
{
    const Meadow meadow = MeadowOf(FieldId{5, {}});
    const std::vector<int32_t> none;
    // With no route every figure is blank, but all six cells remain.
    EXPECT_EQ(ReportTableRow("best", meadow, nullptr, nullptr, "."), (Row{"best", "", "", "", "", ""}));
    // An empty route shows zero visits, reward and cost. Its ratio is blank, and with no best
    // route the share is blank too.
    EXPECT_EQ(ReportTableRow("student", meadow, &none, nullptr, "."), (Row{"student", "0", "0", "0", "", ""}));
}

TEST(ReportTable, CopyGivesTheFieldTheHeaderTheRowsAndTheProofLineEachWithCrLf)
{
    // Cells are joined by tabs, so empty cells leave runs of tabs. Each line, the proof line last,
    // ends in CRLF.
    EXPECT_EQ(ReportTableText("2000-005J", {{"student", "1", "8", "40", "0.200", ""}, {"best", "", "", "", "", ""}}, "working..."),
              "Field\t2000-005J\r\nforager\tvisits\treward\tcost\tratio\t% of best\r\n"
              "student\t1\t8\t40\t0.200\t\r\nbest\t\t\t\t\t\r\nworking...\r\n");
}

} // namespace
