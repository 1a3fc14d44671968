// SPDX-License-Identifier: GPL-3.0-or-later
// Patches that run dry and travel between them: the exact rounding, which patch a flower is
// in, what a run pays and charges, and the routes and codes that follow the same rules.
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/patches.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/routes.h"
#include "tests/core/corefixture.h"
#include "tests/core/routes/randommeadow.h"

#include <random>

using namespace corefixture;

namespace {

Experiment PatchRules(Layout layout, int32_t depletion, int32_t travel)
{
    Experiment rules;
    rules.layout = layout;
    rules.depletion = depletion;
    rules.travel = travel;
    return rules;
}

} // namespace

TEST(PatchRules, DepletedRewardRoundsTheExactValueHalvesToEven)
{
    const struct
    {
        int32_t reward;
        DepletionFactor factor;
        int32_t k;
        int32_t paid;
    } cases[] = {
        {10, {4, 5}, 0, 10}, {10, {4, 5}, 1, 8}, {10, {4, 5}, 2, 6}, {10, {4, 5}, 3, 5},
        {8, {3, 5}, 1, 5},   {1, {4, 5}, 3, 1},  {1, {4, 5}, 4, 0},
        // Halves go to the even neighbour: 0.5, 1.5, 2.5, and 1.5 and 2.5 after ten halvings.
        {1, {1, 2}, 1, 0}, {3, {1, 2}, 1, 2}, {5, {1, 2}, 1, 2}, {7, {1, 2}, 2, 2},
        {1536, {1, 2}, 10, 2}, {2560, {1, 2}, 10, 2},
        // The last visit of a standard reward that still pays, and the first that does not.
        {32, {4, 5}, 18, 1}, {32, {4, 5}, 19, 0},
        // Far beyond 128 bits: 4^90 against 5^90.
        {1000000, {4, 5}, 60, 2}, {1000000, {3, 5}, 30, 0}, {2147483647, {4, 5}, 90, 4},
        {2147483647, {1, 2}, 30, 2}, {2147483647, {1, 2}, 31, 1},
        // No depletion, no reward, no earlier visit.
        {0, {1, 2}, 3, 0}, {7, {1, 1}, 5, 7}, {7, {1, 2}, 0, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DepletedReward(c.reward, c.factor, c.k), c.paid)
            << c.reward << " x (" << c.factor.num << "/" << c.factor.den << ")^" << c.k;
}

TEST(PatchRules, PatchesAndTravelSurcharges)
{
    const Experiment rules = PatchRules(Layout::Patches3, 0, 2); // travel 50
    const struct
    {
        int32_t from;
        int32_t to;
        int32_t surcharge;
    } flights[] = {
        {0, 1, 50}, // the first flight of a run lands in a new patch
        {1, 4, 0}, {4, 100, 0}, {1, 2, 50}, {3, 6, 0}, {6, 5, 50},
    };
    for (const auto &f : flights)
        EXPECT_EQ(TravelSurcharge(rules, f.from, f.to), f.surcharge) << f.from << " to " << f.to;
    EXPECT_EQ(PatchOfFlower(rules, 1), 0);
    EXPECT_EQ(PatchOfFlower(rules, 3), 2);
    EXPECT_EQ(PatchOfFlower(rules, 100), 0);
    EXPECT_EQ(PatchOfFlower(PatchRules(Layout::Patches12, 0, 0), 25), 0);
    EXPECT_EQ(PatchOfFlower(Experiment{}, 5), -1);
    EXPECT_EQ(TravelSurcharge(PatchRules(Layout::Patches3, 3, 0), 0, 1), 0);
}

TEST(PatchRules, ARunPaysWhatThePatchStillGivesAndChargesTravelAsTheLogShows)
{
    // Seven flowers in a row, flower k paying k; under three patches 1, 4, 7 share patch 0,
    // 2 and 5 patch 1, 3 and 6 patch 2. Rewards halve with each first visit in a patch.
    Meadow meadow = Arranged({{40, 40}, {80, 40}, {120, 40}, {160, 40}, {200, 40}, {240, 40}, {280, 40}}, 50, 200);
    meadow.rules = PatchRules(Layout::Patches3, 3, 3); // 1/2, travel 100
    meadow.rules.visits = 6; // runs of 20
    ::Run run(meadow);
    const struct
    {
        int32_t flower;
        int32_t paid;
        int32_t surcharge;
    } visits[] = {
        {1, 1, 100}, {4, 2, 0}, {7, 2, 0}, // 4 x 1/2, then 7 x 1/4 = 1.75
        {2, 2, 100},                       // a fresh patch pays in full
        {4, 0, 100}, {1, 0, 0},            // revisits pay nothing and do not count
        {5, 2, 100},                       // 5 x 1/2 = 2.5 rounds to even
        {3, 3, 100}, {6, 3, 0},            // 6 x 1/2
    };
    float reward = 0;
    for (const auto &v : visits) {
        EXPECT_EQ(run.rewardOf(v.flower), v.paid) << "flower " << v.flower;
        const flower &target = meadow[v.flower];
        const int32_t leg = meadow.LegCost(run.BeeX(), run.BeeY(), target.centreX(), target.centreY());
        EXPECT_EQ(run.costOf(v.flower), leg + v.surcharge) << "flower " << v.flower;
        const VisitRecord record = Visit(run, v.flower);
        EXPECT_EQ(record.reward, v.paid) << "flower " << v.flower;
        EXPECT_EQ(record.cost, leg + v.surcharge) << "flower " << v.flower;
        // The log's Reward and Cost columns show what was paid and charged.
        const std::string columns = std::to_string(record.number) + "\t" + record.name + "\t" + std::to_string(v.paid)
                                    + "\t" + std::to_string(leg + v.surcharge) + "\t";
        EXPECT_EQ(VisitLine(record, true, ".").substr(0, columns.size()), columns);
        reward += static_cast<float>(v.paid);
    }
    EXPECT_EQ(run.TotalReward(), reward);
    // The same presses scored as a route give the same totals.
    Route scored;
    ASSERT_TRUE(ScoreRoute(meadow, run.route(), scored));
    EXPECT_EQ(static_cast<float>(scored.reward), run.TotalReward());
    EXPECT_EQ(static_cast<float>(scored.cost), run.TotalCost());
}

TEST(PatchRules, RoutesAndForagersFollowTheRulesAndReplayToTheRunsTotals)
{
    // Random routes with revisits, and the three foragers, on clumped meadows under every
    // depletion and travel, scored as the run books them.
    std::mt19937 draw(7);
    for (const Layout layout : {Layout::Patches3, Layout::Patches12}) {
        for (int32_t depletion = 0; depletion < 4; ++depletion) {
            for (int32_t travel = 0; travel < 4; ++travel) {
                const Meadow meadow = MeadowOf(FieldId{static_cast<uint32_t>(1000u + draw() % 1000u), PatchRules(layout, depletion, travel)});
                std::vector<std::vector<int32_t>> routes;
                for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest})
                    routes.push_back(RuleForager(meadow, rule, meadow.visitsPerRun()).flowers);
                std::vector<int32_t> random;
                while (random.size() < 15) {
                    const auto k = static_cast<int32_t>(1 + draw() % 12); // few flowers, so revisits
                    if (random.empty() || random.back() != k)
                        random.push_back(k);
                }
                routes.push_back(random);
                for (const std::vector<int32_t> &route : routes) {
                    Route scored;
                    ASSERT_TRUE(ScoreRoute(meadow, route, scored));
                    ::Run run(meadow);
                    for (const int32_t k : route) {
                        ASSERT_TRUE(run.BeginVisitOf(k));
                        run.CompleteVisit();
                    }
                    EXPECT_EQ(run.TotalReward(), static_cast<float>(scored.reward)) << ExperimentSummary(meadow.rules);
                    EXPECT_EQ(run.TotalCost(), static_cast<float>(scored.cost)) << ExperimentSummary(meadow.rules);
                }
            }
        }
    }
}

TEST(PatchRules, TheGreedyForagerJudgesAFlowerByWhatItPaysAndCostsNow)
{
    // Flowers 1 and 4 share patch 0 (30 apart); flower 2 lies 50 from 1 in patch 1, flower 3
    // far off. After flower 1, flower 4 pays 10 for 24 whole, 5 for 24 at 1/2; flower 2 pays
    // 10 for 40, or for 65 with travel 25.
    Meadow meadow = SiteMeadow({{100, 100, 10, 6}, {150, 100, 10, 6}, {400, 400, 1, 1}, {130, 100, 10, 6}}, 100, 160);
    const struct
    {
        int32_t depletion;
        int32_t travel;
        int32_t second;
    } cases[] = {{0, 0, 4}, {3, 0, 2}, {3, 1, 4}, {0, 1, 4}};
    for (const auto &c : cases) {
        meadow.rules = PatchRules(Layout::Patches3, c.depletion, c.travel);
        const Route greedy = RuleForager(meadow, Forager::Greedy, 2);
        EXPECT_EQ(greedy.flowers, (std::vector<int32_t>{1, c.second})) << c.depletion << " " << c.travel;
    }
}

TEST(PatchRules, CodesCarryTheSettingsAndRefuseThemOnAnEvenLayout)
{
    for (int32_t depletion = 0; depletion < 4; ++depletion) {
        for (int32_t travel = 0; travel < 4; ++travel) {
            const FieldId field{4242, PatchRules(Layout::Patches6, depletion, travel)};
            const FieldCodeReading read = DecodeFieldCode(EncodeFieldCode(field));
            ASSERT_EQ(read.error, CodeError::Ok) << read.message;
            EXPECT_EQ(read.field(), field);
            const std::vector<int32_t> flowers = {1, 7, 13, 2, 8};
            const ResultCodeReading result = DecodeResultCode(EncodeResultCode(field, flowers));
            ASSERT_TRUE(result.ok) << result.message;
            EXPECT_EQ(result.field(), field);
            EXPECT_EQ(result.flowers, flowers);
        }
    }
    // Most significant first after the visits: depletion (bits 10, 9), travel (8, 7).
    const uint32_t clumped = SettingsBits(PatchRules(Layout::Patches3, 0, 0));
    EXPECT_EQ(SettingsBits(PatchRules(Layout::Patches3, 1, 0)), clumped | (1u << 9));
    EXPECT_EQ(SettingsBits(PatchRules(Layout::Patches3, 0, 3)), clumped | (3u << 7));
    // The gamble's five bits follow and the last two stay reserved; on an even layout either
    // patch setting is refused.
    const uint32_t even = SettingsBits(ReadyExperiments[0].first);
    Experiment read;
    for (int bit = 0; bit < 2; ++bit) {
        EXPECT_FALSE(ExperimentOfBits(clumped | (1u << bit), read)) << bit;
        EXPECT_FALSE(PatchRulesOnEvenLayout(even | (1u << bit))) << bit;
    }
    for (const int bit : {7, 8, 9, 10}) {
        EXPECT_TRUE(ExperimentOfBits(clumped | (1u << bit), read)) << bit;
        EXPECT_FALSE(ExperimentOfBits(even | (1u << bit), read)) << bit;
        EXPECT_TRUE(PatchRulesOnEvenLayout(even | (1u << bit))) << bit;
    }
    Experiment onEven = ReadyExperiments[0].first;
    onEven.travel = 1;
    EXPECT_FALSE(onEven.valid());
    EXPECT_THROW(EncodeResultCode(FieldId{3, onEven}, {1, 2}), std::invalid_argument);
}

TEST(PatchStays, StaysCarryTheirGainCostTravelAndGivingUpReward)
{
    // The row of seven from above: 1, 4, 7 in patch 0, 2, 5 in patch 1, 3, 6 in patch 2.
    Meadow meadow = Arranged({{40, 40}, {80, 40}, {120, 40}, {160, 40}, {200, 40}, {240, 40}, {280, 40}}, 50, 200);
    meadow.rules = PatchRules(Layout::Patches3, 3, 3); // 1/2, travel 100
    const std::vector<int32_t> route = {1, 4, 2, 5, 7, 3};
    const std::vector<RouteStep> steps = RouteSteps(meadow, route);
    const std::vector<Stay> stays = StaysOf(meadow, route);
    const struct
    {
        int32_t patch;
        int32_t firstVisit;
        int32_t visits;
        int64_t reward;
        int32_t givingUp;
        bool left;
    } expected[] = {
        {0, 0, 2, 1 + 2, 2, true},  // 7 would have paid 7 x 1/4 = 1.75
        {1, 2, 2, 2 + 2, 0, true},  // 5 x 1/2 = 2.5 rounds to 2; nothing left
        {0, 4, 1, 2, 0, true},      // 7 x 1/4
        {2, 5, 1, 3, 3, false},     // the run's end: 6 would have paid 3
    };
    ASSERT_EQ(stays.size(), std::size(expected));
    for (std::size_t i = 0; i < stays.size(); ++i) {
        const auto &e = expected[i];
        EXPECT_EQ(stays[i].patch, e.patch) << i;
        EXPECT_EQ(stays[i].firstVisit, e.firstVisit) << i;
        EXPECT_EQ(stays[i].visits, e.visits) << i;
        EXPECT_EQ(stays[i].reward, e.reward) << i;
        EXPECT_EQ(stays[i].givingUp, e.givingUp) << i;
        EXPECT_EQ(stays[i].left, e.left) << i;
        // The flight into the patch is the travel; the flights after it are the stay's cost.
        const auto at = static_cast<std::size_t>(e.firstVisit);
        EXPECT_EQ(stays[i].travel, steps[at].cost) << i;
        int64_t within = 0;
        for (std::size_t v = at + 1; v < at + static_cast<std::size_t>(e.visits); ++v)
            within += steps[v].cost;
        EXPECT_EQ(stays[i].cost, within) << i;
    }
    EXPECT_DOUBLE_EQ(VisitsPerStay(stays), 6.0 / 4);
    EXPECT_DOUBLE_EQ(GivingUpReward(stays), 2.0 / 3);
    // One stay that is never left gives its own giving-up reward; no patches, no stays.
    EXPECT_DOUBLE_EQ(GivingUpReward(StaysOf(meadow, {1, 4})), 2);
    meadow.rules = Experiment{};
    EXPECT_TRUE(StaysOf(meadow, route).empty());
    EXPECT_EQ(VisitsPerStay({}), 0);
    EXPECT_EQ(GivingUpReward({}), 0);
}

TEST(PatchStays, TheTangentFromTheTravelTouchesWhereTheStaysRateIsHighest)
{
    // A row of eight, centres 40 apart (a hop of 32), flower k paying k but 1, 4 and 7 paying
    // 40 each; 1/2, travel 100. The bee's flight to flower 1 costs 120: the first stay
    // starts at -220.
    Meadow meadow = Arranged({{40, 40}, {80, 40}, {120, 40}, {160, 40}, {200, 40}, {240, 40}, {280, 40}, {320, 40}}, 50, 200);
    for (const int32_t k : {1, 4, 7})
        meadow.flowers[static_cast<std::size_t>(k - 1)].reward = 40;
    meadow.rules = PatchRules(Layout::Patches3, 3, 3);
    const struct
    {
        Currency currency;
        std::size_t stay;
        std::vector<GainPoint> start; // the curve's first points
        int32_t touch;
        double slope;
    } cases[] = {
        // Left after one visit; staying on flies to 4 (96 on), then 7 (96 more): 40/220,
        // 60/316, 70/412, and the far flowers beyond pay nothing: the tangent touches at 2.
        {Currency::Ratio, 0, {{-220, 0}, {0, 40}, {96, 60}, {192, 70}}, 2, 60.0 / 316},
        // Net gain per visit: -180, -128, -114: one more visit before leaving.
        {Currency::NetGain, 0, {{-220, 0}, {0, 40}, {96, 60}, {192, 70}}, 3, 70.0 / 412},
        // The bee's own three visits in patch 1 (2, then 5 and 8 paying 5/2 and 8/4 -> 2 and
        // 2) after a flight of 32 + 100: 2/132, 4/228, 6/324 rises to the last.
        {Currency::Ratio, 1, {{-132, 0}, {0, 2}, {96, 4}, {192, 6}}, 3, 6.0 / 324},
    };
    const std::vector<int32_t> route = {1, 2, 5, 8};
    for (const auto &c : cases) {
        meadow.rules.currency = c.currency;
        const std::vector<StayCurve> curves = StayCurvesOf(meadow, route);
        ASSERT_EQ(curves.size(), 2u);
        const StayCurve &curve = curves[c.stay];
        ASSERT_GE(curve.points.size(), c.start.size()) << c.stay;
        for (std::size_t n = 0; n < c.start.size(); ++n) {
            EXPECT_EQ(curve.points[n].cost, c.start[n].cost) << c.stay << " after " << n;
            EXPECT_EQ(curve.points[n].reward, c.start[n].reward) << c.stay << " after " << n;
        }
        EXPECT_EQ(curve.touch, c.touch) << c.stay;
        EXPECT_DOUBLE_EQ(curve.slope, c.slope) << c.stay;
        // Under reward/cost no point of the curve lies above the tangent.
        for (const GainPoint &point : curve.points) {
            if (c.currency != Currency::Ratio)
                break;
            EXPECT_LE(static_cast<double>(point.reward), curve.slope * static_cast<double>(point.cost - curve.points.front().cost) + 1e-9);
        }
    }
    // The curve goes on while the run has visits left: 15 in all from the stay's first.
    meadow.rules.currency = Currency::Ratio;
    const std::vector<StayCurve> curves = StayCurvesOf(meadow, route);
    EXPECT_EQ(curves[0].points.size(), 1u + 15u);
    EXPECT_EQ(curves[1].points.size(), 1u + 15u - 1u);
    // The stay itself is StaysOf's, and its own visits end at its reward and cost.
    const std::vector<Stay> stays = StaysOf(meadow, route);
    for (std::size_t i = 0; i < stays.size(); ++i) {
        const GainPoint &left = curves[i].points[static_cast<std::size_t>(stays[i].visits)];
        EXPECT_EQ(curves[i].stay.visits, stays[i].visits);
        EXPECT_EQ(left.reward, stays[i].reward) << i;
        EXPECT_EQ(left.cost, stays[i].cost) << i;
        EXPECT_EQ(-curves[i].points.front().cost, stays[i].travel) << i;
    }
    // A run that has ended stays no longer than it did.
    meadow.rules.visits = 0; // runs of 5
    const std::vector<int32_t> full = {1, 4, 7, 2, 5};
    EXPECT_EQ(StayCurvesOf(meadow, full).back().points.size(), 1u + 2u);
    meadow.rules = Experiment{};
    EXPECT_TRUE(StayCurvesOf(meadow, route).empty());
}

TEST(PatchStays, TheMarginalValueTheoremStaysLongerWhenTravelIsDearAndShorterWhenPatchesEmptyFaster)
{
    for (const uint32_t seed : {1u, 77u, 4242u}) {
        const auto stay = [&](Experiment rules) { return MvtPrediction(MeadowOf(FieldId{seed, rules})); };
        const MvtAnswer cheap = stay(ReadyExperiments[6].first);
        const MvtAnswer dear = stay(ReadyExperiments[6].second);
        const MvtAnswer fast = stay(ReadyExperiments[7].second);
        EXPECT_GT(dear.travelCost, cheap.travelCost + 70) << seed; // 75 more, less the rounding of the means
        EXPECT_DOUBLE_EQ(dear.hopCost, cheap.hopCost) << seed;
        EXPECT_GT(dear.visitsPerStay, cheap.visitsPerStay) << seed;
        EXPECT_LT(fast.visitsPerStay, dear.visitsPerStay) << seed;
        EXPECT_GT(cheap.rate, dear.rate) << seed;
        // Patches that never run dry are worth staying in for the whole run.
        Experiment whole = ReadyExperiments[6].second;
        whole.depletion = 0;
        EXPECT_EQ(stay(whole).visitsPerStay, whole.visitsPerRun()) << seed;
        EXPECT_EQ(stay(Experiment{}).visitsPerStay, 0) << seed;
    }
}

TEST(PatchStays, TheReadyMadeExperimentsGoTheTextbookWayOnTwentyMeadows)
{
    // The best routes themselves, as the Experiment window predicts them.
    const auto predicted = [](const Experiment &rules) {
        return PredictMeasures(FieldId{1, rules}, PredictionMeadows, SolveOptions{});
    };
    const MeasureSummary cheap = predicted(ReadyExperiments[6].first);
    const MeasureSummary dear = predicted(ReadyExperiments[6].second);
    const MeasureSummary fast = predicted(ReadyExperiments[7].second);
    EXPECT_EQ(ReadyExperiments[7].first, ReadyExperiments[6].second);
    const auto at = [](Measure m) { return static_cast<std::size_t>(m); };
    EXPECT_GT(dear.mean[at(Measure::VisitsPerStay)], cheap.mean[at(Measure::VisitsPerStay)] + 0.5);
    EXPECT_LT(fast.mean[at(Measure::VisitsPerStay)], dear.mean[at(Measure::VisitsPerStay)] - 0.5);
    // Dear travel: the bee leaves a patch poorer.
    EXPECT_LT(dear.mean[at(Measure::GivingUpReward)], cheap.mean[at(Measure::GivingUpReward)]);
}

TEST(PatchStays, TheTheoremsAnswerIsShownBesideTheBestRoutesWithTheReasonTheyDiffer)
{
    MvtAnswer mvt;
    mvt.visitsPerStay = 4;
    const struct
    {
        double best;
        int32_t visitsPerRun;
        const char *text;
    } cases[] = {
        {3.75, 15, "The marginal value theorem leaves a patch after 4 visits; the best route stays 3,8 on average."},
        {2.5, 15, "The marginal value theorem leaves a patch after 4 visits; the best route stays 2,5 on average. Patches differ: "
                  "the best route stays where the flowers are rich and close and leaves poor ones early, where the theorem "
                  "takes every patch as the average one."},
        {2.0, 5, "The marginal value theorem leaves a patch after 4 visits; the best route stays 2,0 on average. A run of 5 "
                 "visits ends before such stays pay off, so the best route's stays are cut short."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MvtComparison(mvt, c.best, c.visitsPerRun, ","), c.text);
    mvt.visitsPerStay = 15;
    EXPECT_EQ(MvtComparison(mvt, 1.5, 15, "."),
              "The marginal value theorem leaves a patch after 15 visits; the best route stays 1.5 on average. The theorem "
              "stays in one patch for the whole run of 15 visits; the best route leaves for nearer or richer flowers.");
    EXPECT_EQ(MvtComparison(MvtAnswer{}, 3, 15, "."), "");
}
