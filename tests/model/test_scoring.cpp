// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/model/modelfixture.h"

#include <climits>

namespace {

// A press in the middle of flower i's box.
std::pair<int32_t, int32_t> centreOf(int32_t i)
{
    // Flowers is indexed by flower number from 1, as the first arranged flower is pressed with
    // press(1). The point lies 15 in from the box corner, inside the box but 5 past the visit's
    // target point at corner plus 10, so the costs checked below are measured to the target and
    // not to where the press landed.
    return {Flowers[i].x + 15, Flowers[i].y + 15};
}

// Empty when BeginVisit starts no visit, so a test can EXPECT_FALSE on a refused press.
std::optional<VisitRecord> press(int32_t i)
{
    const auto [x, y] = centreOf(i);
    return BeginVisit(x, y);
}

} // namespace

TEST_F(ModelTest, CostIsFourFifthsOfTheDistanceRounded)
{
    // Cost is distance times four fifths, rounded to nearest: 3 gives 2.4 and so 2, 7 gives 5.6
    // and so 6, 16 gives 12.8 and so 13.
    const std::vector<std::pair<int32_t, int32_t>> distanceToCost = {
        {1, 1}, {3, 2}, {4, 3}, {7, 6}, {16, 13}, {26, 21}, {50, 40}, {100, 80},
    };
    for (const auto &[distance, cost] : distanceToCost) {
        // The bee straight left of the flower's centre point.
        arrange({{300, 300}});
        // The flower's target point is its corner plus 10, here (310, 310), so the bee is exactly
        // distance away along x.
        startRunWithBeeAt(310 - distance, 310);
        const auto visit = press(1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->cost, cost) << "distance " << distance;
    }
}

TEST_F(ModelTest, DistanceIsTheEuclideanDistanceRounded)
{
    // 137,201 to 180,233 is 43 across and 32 down, the square root of 2873, about 53.6, which
    // rounds to 54; four fifths of it rounds to 43.
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> cases = {
        // bee x, bee y, target x, target y, distance, cost
        {200, 200, 230, 240, 50, 40},
        {100, 100, 100, 160, 60, 48},
        {137, 201, 180, 233, 54, 43},
        {160, 100, 100, 100, 60, 48},
    };
    for (const auto &[bx, by, tx, ty, distance, cost] : cases) {
        // A corner 10 up and left of the target makes the flower's target point exactly (tx, ty).
        arrange({{tx - 10, ty - 10}});
        startRunWithBeeAt(bx, by);
        EXPECT_EQ(BeeDistance(tx, ty), distance);
        const auto visit = press(1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->cost, cost);
        EXPECT_EQ(visit->targetX, tx);
        EXPECT_EQ(visit->targetY, ty);
    }
}

TEST_F(ModelTest, TotalsAndRatiosAreKeptInSinglePrecision)
{
    // Flower 1 pays 8 at distance 16 from the bee; flower 2 pays 3, 26 beyond it.
    arrange({{300, 300}, {326, 300}});
    Flowers[1].reward = 8;
    Flowers[2].reward = 3;
    startRunWithBeeAt(294, 310);

    const auto first = press(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cost, 13);
    EXPECT_EQ(first->reward, 8);
    // Exact equality with float quotients is what holds the ratio and totals to single precision.
    EXPECT_EQ(first->ratio, 8.0f / 13.0f);
    EXPECT_EQ(TotalReward, 8.0f);
    EXPECT_EQ(TotalCost, 13.0f);
    EXPECT_EQ(RewardCostRatio, 8.0f / 13.0f);
    CompleteVisit(first->index);
    // Moves the bee to the first target; without it the second cost would be measured from 294.
    SetBeePos(first->targetX, first->targetY);

    const auto second = press(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->cost, 21);
    EXPECT_EQ(second->ratio, 3.0f / 21.0f);
    EXPECT_EQ(TotalReward, 11.0f);
    EXPECT_EQ(TotalCost, 34.0f);
    EXPECT_EQ(RewardCostRatio, 11.0f / 34.0f);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(second->name, "Flower2");
}

TEST_F(ModelTest, PressesThatAreNoVisitChangeNothing)
{
    arrange({{100, 100}, {200, 200}});
    // Before the first Reset.
    EXPECT_FALSE(press(1));
    EXPECT_FALSE(EndOfRunNoticeDue());

    startRunWithBeeAt(300, 300);
    // Point 50,50 lies outside both boxes, whose corners are at 100 and 200.
    EXPECT_FALSE(BeginVisit(50, 50)) << "no flower under the point";

    Flying = true;
    EXPECT_FALSE(press(1)) << "a flight under way";
    Flying = false;

    const auto visit = press(1);
    ASSERT_TRUE(visit);
    CompleteVisit(visit->index);
    const float cost = TotalCost;
    // Refusing the last flower must leave VisitCount and TotalCost as they were.
    EXPECT_FALSE(press(1)) << "the flower visited last";
    EXPECT_EQ(VisitCount, 1);
    EXPECT_EQ(TotalCost, cost);
    EXPECT_EQ(LastFlower, 1);
}

// The boxes overlap, so 125,125 hits both with flower 2 on top; a refusal there must not fall
// through to flower 1 beneath.
TEST_F(ModelTest, LastFlowerRefusedOnlyWhereItIsTheTopBox)
{
    arrange({{100, 100}, {120, 120}});
    startRunWithBeeAt(300, 300);
    // CompleteVisit alone, with no begun visit, is enough to make flower 2 the last flower.
    CompleteVisit(2); // flower 2 visited last
    EXPECT_FALSE(BeginVisit(125, 125)) << "point on both boxes, 2 on top";
    EXPECT_EQ(BeginVisit(105, 105)->index, 1) << "only flower 1 there";

    ResetRunState();
    CompleteVisit(1);
    EXPECT_EQ(BeginVisit(125, 125)->index, 2) << "flower 2 on top of the last one";
}

TEST_F(ModelTest, RevisitPaysNothingButCostsAndCounts)
{
    arrange({{100, 100}, {200, 100}});
    startRunWithBeeAt(300, 300);
    for (int32_t i : {1, 2}) {
        const auto visit = press(i);
        ASSERT_TRUE(visit);
        CompleteVisit(visit->index);
        SetBeePos(visit->targetX, visit->targetY);
    }
    EXPECT_EQ(Flowers[1].reward, 0);
    EXPECT_TRUE(Flowers[1].visited);
    const auto again = press(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->reward, 0);
    EXPECT_EQ(again->ratio, 0.0f);
    // The bee sits at flower 2's target (210, 110), 100 from flower 1's target (110, 110), so cost
    // is 80.
    EXPECT_EQ(again->cost, 80);
    EXPECT_EQ(again->number, 3);
}

TEST_F(ModelTest, FifteenthVisitEndsTheRunBeforeItsFlight)
{
    arrange({{100, 100}, {200, 100}});
    startRunWithBeeAt(300, 300);
    for (int32_t n = 1; n <= 15; ++n) {
        // Alternates flowers 2, 1, 2, ... so no press hits the last flower and every one is a
        // visit.
        const auto visit = press(n % 2 + 1);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->number, n);
        EXPECT_EQ(visit->runEnded, n == 15);
        // The run is already over once the fifteenth visit begins, before its completion.
        EXPECT_EQ(RunActive, n < 15);
        Flying = true;
        // The notice waits while Flying is set even though the run has ended.
        EXPECT_FALSE(EndOfRunNoticeDue()) << "never during a flight";
        SetBeePos(visit->targetX, visit->targetY);
        Flying = false;
        CompleteVisit(visit->index);
    }
    EXPECT_TRUE(EndOfRunNoticeDue());
    EXPECT_FALSE(press(1));
    EXPECT_FALSE(press(2));
    EXPECT_EQ(VisitCount, 15);

    ResetRunState();
    EXPECT_FALSE(EndOfRunNoticeDue());
    EXPECT_EQ(LastFlower, 0);
    EXPECT_TRUE(press(1)) << "after a Reset any flower may be visited first";
}

TEST_F(ModelTest, VisitOfAReplacedRunIsRecognised)
{
    arrange({{100, 100}});
    startRunWithBeeAt(300, 300);
    const auto visit = press(1);
    ASSERT_TRUE(visit);
    EXPECT_TRUE(BelongsToCurrentRun(*visit));
    ResetRunState();
    EXPECT_FALSE(BelongsToCurrentRun(*visit));
}

TEST_F(ModelTest, OverflowAndBadIndexesAreErrorsNotWrapArounds)
{
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), std::overflow_error);
    EXPECT_THROW(CheckedMul(1 << 30, 4), std::overflow_error);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), std::overflow_error);
    EXPECT_THROW(CompleteVisit(0), std::out_of_range);
    EXPECT_THROW(CompleteVisit(111), std::out_of_range);
    SetBeePos(0, INT_MIN);
    EXPECT_THROW(BeeDistance(0, 5), std::overflow_error);
    SetBeePos(INT_MAX, 0);
    EXPECT_THROW(BeeDistance(INT_MIN, 0), std::overflow_error);
}

// The route keeps completed visits in order, repeats included: flower 2 may come again once flower
// 1 came between.
TEST_F(ModelTest, TheRunsRouteHoldsTheBookedVisitsAndStartsEmpty)
{
    arrange({{100, 100}, {200, 100}, {300, 100}});
    startRunWithBeeAt(150, 300);
    for (const int32_t i : {2, 1, 2, 3}) {
        const auto visit = press(i);
        ASSERT_TRUE(visit);
        CompleteVisit(visit->index);
    }
    EXPECT_EQ(RunRoute, (std::vector<int32_t>{2, 1, 2, 3}));
    // A visit begun but not yet booked is not part of the route.
    ASSERT_TRUE(press(1));
    EXPECT_EQ(RunRoute.size(), 4u);
    ResetRunState();
    EXPECT_TRUE(RunRoute.empty());
}
