// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldcode.h"
#include "core/routes.h"
#include "core/run.h"
#include "tests/core/routes/randommeadow.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace {

// Plays the presses through the game's own run on the meadow; false when the run refuses one.
bool Replay(const Meadow &meadow, const std::vector<int32_t> &presses, ::Run &run)
{
    // Starts a fresh run on the meadow, so the totals the caller reads afterwards come from these
    // presses alone.
    run = ::Run(meadow);
    for (const int32_t k : presses) {
        // Corner + 15 lies in no other flower's box on a layout the game would make.
        const auto visit = run.BeginVisit(meadow[k].x + 15, meadow[k].y + 15);
        // A refused press gives no visit, and a visit of another index means the click fell in a
        // different flower's box. Either way the sequence does not replay.
        if (!visit || visit->index != k)
            return false;
        // Each visit is completed before the next press begins.
        run.CompleteVisit();
    }
    return true;
}

} // namespace

// LegCost must match the game's charge, which is four fifths of the run's bee distance rounded
// half up. For example, a bee distance of 50 gives (4·50+2)/5 = 40, the first row's cost.
TEST(RoutesTest, LegCostIsWhatTheGameCharges)
{
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> cases = {
        // from x, from y, to x, to y, cost
        {200, 200, 230, 240, 40}, {100, 100, 100, 160, 48}, {137, 201, 180, 233, 43},
        {160, 100, 100, 100, 48}, {294, 310, 310, 310, 13}, {310, 310, 336, 310, 21},
        {100, 100, 101, 100, 1},  {100, 100, 103, 100, 2},  {1, 1, 490, 490, 554},
    };
    for (const auto &[fx, fy, tx, ty, cost] : cases)
        EXPECT_EQ(Meadow{}.LegCost(fx, fy, tx, ty), cost) << fx << "," << fy << " to " << tx << "," << ty;

    // A fixed seed keeps the 20000 random legs the same on every run, with coordinates from 0 to
    // 499.
    std::mt19937 generator(15);
    for (int n = 0; n < 20000; ++n) {
        const int32_t fx = static_cast<int32_t>(generator() % 500);
        const int32_t fy = static_cast<int32_t>(generator() % 500);
        const int32_t tx = static_cast<int32_t>(generator() % 500);
        const int32_t ty = static_cast<int32_t>(generator() % 500);
        ::Run run(SiteMeadow({{tx, ty, 1, 1}}, fx, fy));
        ASSERT_EQ(Meadow{}.LegCost(fx, fy, tx, ty), (4 * run.BeeDistance(tx, ty) + 2) / 5) << fx << "," << fy << " to " << tx << "," << ty;
    }
}

// The start is (100, 100). Flower 1 is 20 right (cost (80+2)/5 = 16) and flower 2 a further 26
// (cost (104+2)/5 = 21). The route 1, 2, 1 earns 8 + 3 = 11 because the return to flower 1 pays
// nothing, yet its 21 is still charged.
TEST(RoutesTest, ScoreRoutePaysFirstVisitsAndRefusesWhatTheGameRefuses)
{
    const Meadow meadow = SiteMeadow({{120, 100, 8, 3}, {146, 100, 3, 2}}, 100, 100);
    Route route;
    ASSERT_TRUE(ScoreRoute(meadow, {1, 2, 1}, route));
    EXPECT_EQ(route.reward, 11);
    EXPECT_EQ(route.cost, 16 + 21 + 21);
    EXPECT_EQ(route.flowers, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_FALSE(ScoreRoute(meadow, {1, 1}, route)) << "the same flower twice in a row";
    // Flowers are numbered from 1, so 0 and one past the count are refused.
    EXPECT_FALSE(ScoreRoute(meadow, {0}, route));
    EXPECT_FALSE(ScoreRoute(meadow, {3}, route));
}

// CompareRatios gives the sign of a/b against c/d without rounding. 112/470 against 113/471 is -1
// since 112·471 = 52752 < 113·470 = 53110, and 1/3 edges out 333333/1000000 although the two are
// close as floats.
TEST(RoutesTest, RatiosCompareExactly)
{
    const std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t, int>> cases = {
        {1, 3, 2, 6, 0}, {1, 3, 333333, 1000000, 1}, {112, 470, 113, 471, -1}, {0, 5, 0, 7, 0},
    };
    for (const auto &[a, b, c, d, order] : cases)
        EXPECT_EQ(CompareRatios(a, b, c, d), order) << a << "/" << b << " against " << c << "/" << d;
}

TEST(RoutesTest, RuleForagersFollowTheirRules)
{
    // Start (100, 100). Flower 1: poppy 10 right (cost 8); 2: camel 40 down (cost 32);
    // 3: daisy 60 left (cost 48); 4: camel 40 up (cost 32, a tie with 2).
    const Meadow meadow = SiteMeadow({{110, 100, 3, 2}, {100, 140, 10, 6}, {40, 100, 8, 3}, {100, 60, 10, 6}}, 100, 100);
    const std::vector<std::tuple<Forager, std::vector<int32_t>>> cases = {
        // nearest: 1; from there 2 and 4 tie at cost 33: the lower number; from 2, 3 costs
        // 58 and 4 costs 64.
        {Forager::Nearest, {1, 2, 3, 4}},
        // greedy: 1 (3/8) beats the camels (10/32); then 2 and 4 tie at 10/33: 2; from 2,
        // 4 (10/64) beats 3 (8/58).
        {Forager::Greedy, {1, 2, 4, 3}},
        // richest: the camels first (2, the lower number of a tie), then the daisy, then the
        // poppy, whatever they cost.
        {Forager::Richest, {2, 4, 3, 1}},
    };
    for (const auto &[rule, expected] : cases) {
        const Route route = RuleForager(meadow, rule, 4);
        EXPECT_EQ(route.flowers, expected) << ForagerName(rule);
        // The forager's own totals must agree with ScoreRoute on the same presses.
        Route scored;
        ASSERT_TRUE(ScoreRoute(meadow, expected, scored));
        EXPECT_EQ(route.reward, scored.reward);
        EXPECT_EQ(route.cost, scored.cost);
    }
    EXPECT_EQ(RuleForager(meadow, Forager::Nearest, 6).flowers.size(), 4u) << "no revisits";
}

// On six 100-flower meadows, the solver's route and each forager's must have VisitsPerRun presses.
// Each must replay in the game's run to the same reward and cost, with the integer totals
// converted to the run's floats.
TEST(RoutesTest, ReturnedRoutesReplayToTheSameTotalsInTheGame)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const Meadow meadow = RandomMeadow(seed, 100);
        SolveOptions options;
        options.timeLimitSeconds = 30;
        std::vector<Route> routes = {SolveBestRoute(meadow, options).route};
        for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest})
            routes.push_back(RuleForager(meadow, rule, VisitsPerRun));
        for (const Route &route : routes) {
            ::Run run;
            ASSERT_EQ(route.flowers.size(), static_cast<size_t>(VisitsPerRun));
            ASSERT_TRUE(Replay(meadow, route.flowers, run)) << "seed " << seed;
            EXPECT_EQ(run.TotalReward(), static_cast<float>(route.reward)) << "seed " << seed;
            EXPECT_EQ(run.TotalCost(), static_cast<float>(route.cost)) << "seed " << seed;
        }
    }
}

TEST(RoutesTest, TheMeadowOfASeedHoldsItsSpeciesAndReplaysInTheGame)
{
    // Seeds 0 and FieldSeedLimit - 1 cover both ends of the seed range.
    for (const uint32_t seed : {0u, 1u, 123456789u, FieldSeedLimit - 1}) {
        const Meadow meadow = MeadowOfSeed(seed);
        ASSERT_EQ(meadow.flowers.size(), 100u);
        // The entries sit at each species' first and last table number, giving blocks 1–8, 9–43,
        // 44–62, 63–71, 72–83 and 84–100. Each block has a single reward.
        const std::vector<std::tuple<int32_t, int32_t, int32_t>> entries = {
            // table number, species, reward
            {1, 1, 1}, {8, 1, 1}, {9, 2, 3}, {43, 2, 3}, {44, 3, 8}, {62, 3, 8},
            {63, 4, 5}, {71, 4, 5}, {72, 5, 7}, {83, 5, 7}, {84, 6, 10}, {100, 6, 10},
        };
        for (const auto &[k, species, reward] : entries) {
            EXPECT_EQ(meadow[k].species, species) << k;
            EXPECT_EQ(meadow[k].reward, reward) << k;
        }
        // A greedy route on the seed's meadow must replay in the game to the totals the forager
        // reported.
        const Route route = RuleForager(meadow, Forager::Greedy, VisitsPerRun);
        ::Run run;
        ASSERT_TRUE(Replay(meadow, route.flowers, run));
        EXPECT_EQ(run.TotalReward(), static_cast<float>(route.reward));
        EXPECT_EQ(run.TotalCost(), static_cast<float>(route.cost));
    }
}
