// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare page's cells: each condition's figures with their spread, the signed
// differences and whether the class moved as predicted, as both front ends show them.
#include "core/comparison.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SignedCase
{
    Measure measure;
    double value;
    const char *separator;
    const char *text;
};

TEST(Comparison, SignedDifferenceShowsItsSignUnlessItRoundsToZero)
{
    const SignedCase cases[] = {
        {Measure::NetGain, 1.5, ".", "+1.5"},
        {Measure::NetGain, -3.5, ".", "-3.5"},
        {Measure::NetGain, -0.04, ".", "0.0"}, // rounds to zero: neither sign
        {Measure::NetGain, 0.04, ".", "0.0"},
        {Measure::Ratio, -0.5, ",", "-0,5000"},
        {Measure::Ratio, 0.00004, ",", "0,0000"},
        {Measure::PoorShare, 0.0006, ".", "+0.001"},
        {Measure::Species, 2, ".", "+2.00"},
        {Measure::Revisits, 10, ".", "+10.00"}, // the zero test looks at every digit, not the first
    };
    for (const SignedCase &c : cases)
        EXPECT_EQ(SignedValueText(c.measure, c.value, c.separator), c.text) << MeasureName(c.measure) << " " << c.value;
}

// A condition with every figure of the ratio measure set (the others zero).
ComparedCondition Condition(int runs, double mean, double spread, bool solved, double best, int meadows,
                            double predicted)
{
    ComparedCondition condition;
    const auto at = static_cast<std::size_t>(Measure::Ratio);
    condition.runs.count = runs;
    condition.runs.mean[at] = mean;
    condition.runs.spread[at] = spread;
    condition.solved = solved;
    condition.best[at] = best;
    condition.predicted = meadows > 0;
    condition.prediction.count = meadows;
    condition.prediction.mean[at] = predicted;
    condition.prediction.spread[at] = 0.125;
    return condition;
}

CompareRow RatioRow(const std::vector<CompareRow> &rows)
{
    return rows.at(static_cast<std::size_t>(Measure::Ratio));
}

TEST(Comparison, RowsHoldEveryMeasureInOrderWithItsCells)
{
    const ComparedCondition first = Condition(3, 2.5, 0.5, true, 4.25, 20, 3.0);
    const ComparedCondition second = Condition(5, 3.0, 0.25, true, 4.5, 20, 3.5);
    const std::vector<CompareRow> rows = CompareRows(first, second, ",");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(MeasureCount));
    for (int m = 0; m < MeasureCount; ++m)
        EXPECT_EQ(rows[static_cast<std::size_t>(m)].measure, static_cast<Measure>(m));

    const CompareRow row = RatioRow(rows);
    EXPECT_EQ(row.conditions[0].runs.text, "2,5000 \u00b1 0,5000");
    EXPECT_EQ(row.conditions[0].runs.value, 2.5);
    EXPECT_EQ(row.conditions[0].best.text, "4,2500");
    EXPECT_EQ(row.conditions[1].predicted.text, "3,5000 \u00b1 0,1250");
    EXPECT_EQ(row.conditions[1].predicted.value, 3.5);
    // second - first, with the two classes' spreads pooled: sqrt((2 * 0.25 + 4 * 0.0625) / 6).
    EXPECT_EQ(row.classDifference.text, "+0,5000 (0,3536)");
    EXPECT_EQ(row.classDifference.value, 0.5);
    EXPECT_EQ(row.predictedDifference.text, "+0,5000");
    EXPECT_EQ(row.direction, MoveDirection::SameWay);
}

TEST(Comparison, FiguresNotKnownYetLeaveTheirCellsEmpty)
{
    // The first field has no counted runs, no best route and no prediction yet.
    const ComparedCondition first = Condition(0, 0, 0, false, 0, 0, 0);
    const ComparedCondition second = Condition(2, 3.0, 0.25, true, 4.5, 20, 3.5);
    const CompareRow row = RatioRow(CompareRows(first, second, "."));
    for (const CompareCell *cell : {&row.conditions[0].runs, &row.conditions[0].best, &row.conditions[0].predicted,
                                    &row.classDifference, &row.predictedDifference}) {
        EXPECT_FALSE(cell->shown);
        EXPECT_EQ(cell->text, "");
    }
    EXPECT_TRUE(row.conditions[1].runs.shown);
    EXPECT_EQ(row.direction, MoveDirection::Unknown);
    EXPECT_EQ(DirectionText(row.direction), "");
}

TEST(Comparison, ClassMovingAgainstThePredictionIsSaidSo)
{
    const ComparedCondition first = Condition(4, 3.0, 0.5, true, 4.0, 20, 3.0);
    const ComparedCondition second = Condition(4, 2.0, 0.5, true, 4.0, 20, 3.5);
    const CompareRow row = RatioRow(CompareRows(first, second, "."));
    EXPECT_EQ(row.classDifference.text, "-1.0000 (0.5000)");
    EXPECT_EQ(row.direction, MoveDirection::OtherWay);
    EXPECT_EQ(DirectionText(row.direction), "the other way");
}

} // namespace
