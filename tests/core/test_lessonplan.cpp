// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare.h"
#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/lessonplan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int IndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < ReadyExperiments.size(); ++i)
        if (ReadyExperiments[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Routes whose measures are all v, except the ones set.
Measures Measured(double v, std::initializer_list<std::pair<Measure, double>> set = {})
{
    Measures measures;
    measures.fill(v);
    for (const auto &[measure, value] : set)
        measures[static_cast<std::size_t>(measure)] = value;
    return measures;
}

bool Has(const std::vector<std::string> &items, std::string_view item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

TEST(LessonPlanTest, EveryReadyMadeExperimentHasAWholePlanWithItsOwnCodes)
{
    constexpr uint32_t Seed = 4242;
    for (int i = 0; i < static_cast<int>(ReadyExperiments.size()); ++i) {
        const ReadyExperiment &ready = ReadyExperiments[static_cast<std::size_t>(i)];
        const LessonPlan plan = LessonPlanOf(i, Seed, {}, {}, ".");
        EXPECT_EQ(plan.title, ready.name);
        EXPECT_EQ(plan.question, ready.question);
        EXPECT_EQ(plan.conditions[0].fieldCode, EncodeFieldCode(FieldId{Seed, ready.first})) << ready.name;
        EXPECT_EQ(plan.conditions[1].fieldCode, EncodeFieldCode(FieldId{Seed, ready.second})) << ready.name;
        EXPECT_EQ(plan.conditions[0].label, "A: " + std::string(ready.firstName));
        EXPECT_EQ(plan.conditions[1].settings, ExperimentSummary(ready.second));
        for (const std::string *part : {&plan.idea, &plan.guess, &plan.why, &plan.sources, &plan.subtitle})
            EXPECT_GT(part->size(), 20u) << ready.name;
        EXPECT_EQ(plan.talk.size(), 3u);
        EXPECT_GE(plan.steps.size(), 4u);
        EXPECT_GE(plan.tableRows, 8);
        // A plan not yet predicted says how to get its figures.
        EXPECT_TRUE(plan.figures.empty());
        EXPECT_NE(plan.expected.find("Predict"), std::string::npos);
        // The pupils' table: a net-gain column only where a condition is judged by net gain.
        const bool netGain = ready.first.currency == Currency::NetGain || ready.second.currency == Currency::NetGain;
        EXPECT_EQ(Has(plan.tableColumns, "Net gain"), netGain) << ready.name;
        EXPECT_TRUE(Has(plan.tableColumns, "Ratio"));
    }
    // The run lengths are told where they differ.
    EXPECT_NE(LessonPlanText(LessonPlanOf(IndexOf("Short day, long day"), Seed, {}, {}, ".")).find("5 visits on meadow A, 20 on meadow B"),
              std::string::npos);
    EXPECT_NE(LessonPlanText(LessonPlanOf(IndexOf("Picky bee"), Seed, {}, {}, ".")).find("a whole run of 15 visits"),
              std::string::npos);
    // The poor flowers the pupils count are the two MeasureRoute counts as poor.
    EXPECT_TRUE(Has(LessonPlanOf(IndexOf("Picky bee"), Seed, {}, {}, ".").tableColumns, "Visits to Azalea or Poppy"));
    // Out of range: nothing to plan; a seed beyond the codes' 31 bits wraps as the sample does.
    EXPECT_TRUE(LessonPlanOf(-1, Seed, {}, {}, ".").title.empty());
    EXPECT_TRUE(LessonPlanOf(static_cast<int>(ReadyExperiments.size()), Seed, {}, {}, ".").title.empty());
    EXPECT_EQ(LessonPlanOf(0, 0x80000005u, {}, {}, ".").conditions[0].fieldCode,
              EncodeFieldCode(FieldId{5, ReadyExperiments[0].first}));
}

TEST(LessonPlanTest, TheFiguresAreTheSeedsOwnBestRoutesAndTheSampleMeans)
{
    using enum Measure;
    const int picky = IndexOf("Picky bee");
    // Two meadows per condition: the seed's own first.
    const std::vector<Measures> first = {Measured(1, {{PoorShare, 0.2}, {Ratio, 0.5}}), Measured(1, {{PoorShare, 0.4}, {Ratio, 0.25}})};
    const std::vector<Measures> second = {Measured(1, {{PoorShare, 0.6}, {Ratio, 0.125}}), Measured(1, {{PoorShare, 0.8}, {Ratio, 0.375}})};
    const LessonPlan plan = LessonPlanOf(picky, 7, first, second, ",");
    ASSERT_EQ(plan.figures.size(), 2u);
    // The poor share as visits out of the run's 15, one decimal for a mean, a comma as told.
    EXPECT_EQ(plan.figures[0].measure, "Visits to Azalea or Poppy");
    EXPECT_EQ(plan.figures[0].values, (std::array<std::string, 4>{"3", "9", "4,5", "10,5"}));
    EXPECT_EQ(plan.figures[1].values, (std::array<std::string, 4>{"0,500", "0,125", "0,375", "0,250"}));
    EXPECT_EQ(plan.figureColumns[2], "A: mean of 2");
    EXPECT_NE(plan.expected.find("4,5 on A and 10,5 on B"), std::string::npos) << plan.expected;
    EXPECT_NE(plan.expected.find("higher on meadow B"), std::string::npos) << plan.expected;

    // The direction told: within 5 % of the larger mean is about the same.
    const int flying = IndexOf("Does flying cost matter?");
    const struct
    {
        double a, b;
        const char *way;
    } cases[] = {{40, 30, "lower on meadow B"}, {40, 41.9, "about the same"}, {40, 38.1, "about the same"},
                 {40, 42.5, "higher on meadow B"}, {0, 0, "about the same"}};
    for (const auto &c : cases) {
        const LessonPlan flights = LessonPlanOf(flying, 7, {Measured(1, {{MeanFlight, c.a}})}, {Measured(1, {{MeanFlight, c.b}})}, ".");
        EXPECT_EQ(flights.figures.front().measure, "Distance flown per visit");
        EXPECT_NE(flights.expected.find(c.way), std::string::npos) << c.a << " " << c.b << ": " << flights.expected;
    }

    // Under a net-gain condition the table and the figures show net gain beside the ratio.
    const LessonPlan currency = LessonPlanOf(IndexOf("What is a good run?"), 7, {Measured(2)}, {Measured(3)}, ".");
    EXPECT_EQ(currency.figures.back().measure, "Net gain (reward \u2212 cost)");
    EXPECT_EQ(currency.figureColumns[3], "B: mean of 1");
}

TEST(LessonPlanTest, PredictedFiguresComeFromTheSolversBestRoutesOfTheSeedsOwnMeadows)
{
    // The whole way: the sample solved, the plan made from it.
    const int index = IndexOf("Short day, long day");
    const ReadyExperiment &ready = ReadyExperiments[static_cast<std::size_t>(index)];
    SolveOptions options;
    options.timeLimitSeconds = 30;
    std::vector<Measures> first;
    std::vector<Measures> second;
    PredictMeasures(FieldId{11, ready.first}, 2, options, {}, &first);
    PredictMeasures(FieldId{11, ready.second}, 2, options, {}, &second);
    const LessonPlan plan = LessonPlanOf(index, 11, first, second, ".");
    ASSERT_FALSE(plan.figures.empty());
    EXPECT_EQ(plan.figures.front().measure, "Kinds of flowers visited");
    EXPECT_EQ(plan.figures.front().values[0], std::to_string(static_cast<int>(first.front()[0])));
    EXPECT_EQ(plan.figures.front().values[1], std::to_string(static_cast<int>(second.front()[0])));
}
