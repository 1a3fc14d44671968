// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"
#include "tests/core/corefixture.h"

#include <climits>
#include <cmath>

using namespace corefixture;

TEST(RunTest, CostIsFourFifthsOfTheDistanceRounded)
{
    // Cost is distance times 4/5, rounded to the nearest whole: 3 gives 2.4 and then 2, 7 gives
    // 5.6 and then 6, 26 gives 20.8 and then 21.
    const std::vector<std::pair<int32_t, int32_t>> distanceToCost = {
        {1, 1}, {3, 2}, {4, 3}, {7, 6}, {16, 13}, {26, 21}, {50, 40}, {100, 80},
    };
    for (const auto &[distance, cost] : distanceToCost) {
        // The bee straight left of the flower's centre point.
        ::Run run = RunWithBeeAt({{300, 300}}, 310 - distance, 310);
        const auto visit = Press(run, 1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->cost, cost) << "distance " << distance;
    }
}

TEST(RunTest, DistanceIsMeasuredFromWhereTheBeeIsNow)
{
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> cases = {
        // bee x, bee y, target x, target y, distance, cost
        {200, 200, 230, 240, 50, 40},
        {100, 100, 100, 160, 60, 48},
        {137, 201, 180, 233, 54, 43},
        {160, 100, 100, 100, 60, 48},
    };
    for (const auto &[bx, by, tx, ty, distance, cost] : cases) {
        ::Run run = RunWithBeeAt({{tx - 10, ty - 10}, {400, 400}}, bx, by);
        // Distance is rounded to a whole. For (137, 201) to (180, 233), dx 43 and dy 32 give the
        // root of 2873, about 53.6, so 54. Its cost is 43.2, so 43.
        EXPECT_EQ(run.BeeDistance(tx, ty), distance);
        const auto visit = Press(run, 1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->cost, cost);
        EXPECT_EQ(visit->targetX, tx);
        EXPECT_EQ(visit->targetY, ty);
        // Once landed, the next leg starts at the centre point of this flower.
        run.CompleteVisit();
        EXPECT_EQ(std::make_pair(run.BeeX(), run.BeeY()), std::make_pair(tx, ty));
        // Flower 2 at (400, 400) has centre (410, 410). The leg is costed through a default
        // Meadow, so LegCost here depends only on the points.
        EXPECT_EQ(Press(run, 2)->cost, Meadow{}.LegCost(tx, ty, 410, 410));
    }
}

TEST(RunTest, TotalsAndRatiosAreKeptInSinglePrecision)
{
    // Flower 1 pays 8 at distance 16 from the bee; flower 2 pays 3, 26 beyond it.
    Meadow meadow = Arranged({{300, 300}, {326, 300}}, 294, 310);
    meadow.flowers[0].reward = 8;
    meadow.flowers[1].reward = 3;
    ::Run run(meadow);

    const VisitRecord first = Visit(run, 1);
    EXPECT_EQ(first.cost, 13);
    EXPECT_EQ(first.reward, 8);
    EXPECT_EQ(first.ratio, 8.0f / 13.0f);
    EXPECT_EQ(run.TotalReward(), 8.0f);
    EXPECT_EQ(run.TotalCost(), 13.0f);
    // The ratio is the float quotient of the totals, 8/13 here and 11/34 after the second visit.
    EXPECT_EQ(run.RewardCostRatio(), 8.0f / 13.0f);

    const VisitRecord second = Visit(run, 2);
    EXPECT_EQ(second.cost, 21);
    EXPECT_EQ(second.ratio, 3.0f / 21.0f);
    EXPECT_EQ(run.TotalReward(), 11.0f);
    EXPECT_EQ(run.TotalCost(), 34.0f);
    EXPECT_EQ(run.RewardCostRatio(), 11.0f / 34.0f);
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.name, SpeciesName(2));
}

TEST(RunTest, QuotientsAreStoredInSinglePrecisionHalvesToEven)
{
    // a, b and the float the quotient is stored as, halves going to the even neighbour.
    const std::vector<std::tuple<int64_t, int64_t, float>> cases = {
        {8, 13, 8.0f / 13.0f},
        {11, 34, 11.0f / 34.0f},
        {1, 3, 1.0f / 3.0f},
        {0, 40, 0.0f},
        {150, 1000, 0.15f},
        {-5, 7, -5.0f / 7.0f},
        // 2^24 + 0.5 and 2^24 + 1.5: half-way points, to the even neighbour.
        {(int64_t{1} << 25) + 1, 2, 16777216.0f},
        {(int64_t{1} << 25) + 3, 2, 16777218.0f},
        {1, 1000000007, 1.0f / 1000000007.0f},
    };
    // Each quotient is exact up to one rounding into a float. (2^25 + 1) / 2 is 2^24 + 0.5 and
    // goes to 2^24. (2^25 + 3) / 2 is 2^24 + 1.5 and goes to 2^24 + 2.
    for (const auto &[a, b, expected] : cases)
        EXPECT_EQ(ExtendedQuotient(a, b), expected) << a << "/" << b;
    EXPECT_TRUE(std::isinf(ExtendedQuotient(1, 0)));
    EXPECT_TRUE(std::isnan(ExtendedQuotient(0, 0)));
    // 2^24 + 1 lies half-way between two floats and rounds to the even one, 2^24, so adding 1
    // changes nothing there.
    EXPECT_EQ(ExtendedSum(16777216.0f, 1), 16777216.0f);
    EXPECT_EQ(ExtendedSum(13.0f, 21), 34.0f);
}

TEST(RunTest, PressesThatAreNoVisitChangeNothing)
{
    // Before the first Reset.
    ::Run none;
    // A Run never given a meadow refuses presses and reports no active run.
    EXPECT_FALSE(none.BeginVisit(115, 115));
    EXPECT_FALSE(none.EndOfRunNoticeDue());
    EXPECT_FALSE(none.RunActive());

    ::Run run = RunWithBeeAt({{100, 100}, {200, 200}}, 300, 300);
    EXPECT_FALSE(run.BeginVisit(50, 50)) << "no flower under the point";

    ASSERT_TRUE(Press(run, 1));
    EXPECT_TRUE(run.Flying());
    EXPECT_FALSE(Press(run, 2)) << "a visit in flight";
    run.CompleteVisit();
    EXPECT_FALSE(run.Flying());

    const float cost = run.TotalCost();
    EXPECT_FALSE(Press(run, 1)) << "the flower visited last";
    // Flower numbers start at 1, so 0 and 101 are refused.
    EXPECT_FALSE(run.BeginVisitOf(0));
    EXPECT_FALSE(run.BeginVisitOf(101));
    EXPECT_EQ(run.VisitCount(), 1);
    // Refused presses leave the visit count, cost and last flower as they were.
    EXPECT_EQ(run.TotalCost(), cost);
    EXPECT_EQ(run.LastFlower(), 1);
    EXPECT_FALSE(run.CompleteVisit()) << "nothing in flight: nothing happens";
    EXPECT_EQ(run.visits().size(), 1u);
}

TEST(RunTest, LastFlowerRefusedOnlyWhereItIsTheTopBox)
{
    ::Run run = RunWithBeeAt({{100, 100}, {120, 120}}, 300, 300);
    Visit(run, 2); // flower 2 visited last
    // The point is refused rather than passed on to flower 1 underneath.
    EXPECT_FALSE(run.BeginVisit(125, 125)) << "point on both boxes, 2 on top";
    EXPECT_EQ(run.BeginVisit(105, 105)->index, 1) << "only flower 1 there";

    run = RunWithBeeAt({{100, 100}, {120, 120}}, 300, 300);
    Visit(run, 1);
    EXPECT_EQ(run.BeginVisit(125, 125)->index, 2) << "flower 2 on top of the last one";
}

TEST(RunTest, RevisitPaysNothingButCostsAndCounts)
{
    ::Run run = RunWithBeeAt({{100, 100}, {200, 100}}, 300, 300);
    Visit(run, 1);
    Visit(run, 2);
    EXPECT_EQ(run.rewardOf(1), 0);
    EXPECT_TRUE(run.visited(1));
    EXPECT_EQ(run.meadow()[1].reward, 1) << "the meadow keeps the full reward";
    const auto again = Press(run, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->reward, 0);
    EXPECT_EQ(again->ratio, 0.0f);
    // The bee sits at flower 2's centre (210, 110); flower 1's is (110, 110), 100 away, so the
    // cost is 80.
    EXPECT_EQ(again->cost, 80);
    EXPECT_EQ(again->number, 3);
}

TEST(RunTest, FifteenthVisitEndsTheRunBeforeItsFlight)
{
    ::Run run = RunWithBeeAt({{100, 100}, {200, 100}}, 300, 300);
    // Alternating flowers 2 and 1 avoids the last-flower refusal on all 15 visits.
    for (int32_t n = 1; n <= 15; ++n) {
        const auto visit = Press(run, n % 2 + 1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->number, n);
        // The run is over as soon as the 15th press is taken, while that visit is still in flight.
        // The notice only comes due after its booking.
        EXPECT_EQ(visit->runEnded, n == 15);
        EXPECT_EQ(run.RunActive(), n < 15);
        EXPECT_FALSE(run.EndOfRunNoticeDue()) << "never during a flight";
        EXPECT_EQ(run.CompleteVisit()->number, n) << "booking returns the visit booked";
    }
    EXPECT_TRUE(run.EndOfRunNoticeDue());
    EXPECT_FALSE(Press(run, 1));
    EXPECT_FALSE(Press(run, 2));
    EXPECT_EQ(run.VisitCount(), 15);

    // A Reset: a new run on a meadow.
    run = ::Run(run.meadow());
    EXPECT_FALSE(run.EndOfRunNoticeDue());
    EXPECT_EQ(run.LastFlower(), 0);
    EXPECT_TRUE(Press(run, 1)) << "after a Reset any flower may be visited first";
}

TEST(RunTest, TheRouteHoldsTheBookedVisitsOnly)
{
    ::Run run = RunWithBeeAt({{100, 100}, {200, 100}, {300, 100}}, 150, 300);
    for (const int32_t i : {2, 1, 2, 3})
        Visit(run, i);
    EXPECT_EQ(run.route(), (std::vector<int32_t>{2, 1, 2, 3}));
    // A visit begun but not yet booked is not part of the route.
    ASSERT_TRUE(Press(run, 1));
    EXPECT_EQ(run.route().size(), 4u);
    EXPECT_EQ(run.visits().back().index, 3);
    EXPECT_EQ(run.CompleteVisit()->index, 1);
    EXPECT_EQ(run.route().back(), 1);
}
