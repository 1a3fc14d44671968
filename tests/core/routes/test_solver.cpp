// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/routes.h"
#include "tests/core/routes/randommeadow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// The best value over every sequence of presses the game accepts, by enumeration.
Route BruteForce(const Meadow &meadow, int visits)
{
    const int32_t n = static_cast<int32_t>(meadow.flowers.size());
    // An empty best means no route has been accepted yet; if none ever is, the empty Route is
    // returned.
    Route best;
    std::vector<int32_t> presses;
    // Depth-first over every press sequence of the given length, n·(n-1)^(visits-1) of them. For
    // example, 9 flowers and 4 visits give 9·8³ = 4608, and 100 flowers and 3 visits give 100·99²
    // = 980100.
    std::function<void()> extend = [&]() {
        if (static_cast<int>(presses.size()) == visits) {
            Route route;
            const bool netGain = meadow.rules.currency == Currency::NetGain;
            // The first accepted route is kept unconditionally. Later ones replace it only when
            // strictly better under the meadow's currency, so among ties the earliest in
            // enumeration order stays.
            if (ScoreRoute(meadow, presses, route)
                && (best.flowers.empty()
                    || (netGain ? route.reward - route.cost > best.reward - best.cost
                                : CompareRatios(route.reward, route.cost, best.reward, best.cost) > 0)))
                best = route;
            return;
        }
        for (int32_t k = 1; k <= n; ++k) {
            // A flower never follows itself, matching ScoreRoute's refusal, which cuts those
            // branches before they grow.
            if (!presses.empty() && presses.back() == k)
                continue;
            presses.push_back(k);
            extend();
            presses.pop_back();
        }
    };
    extend();
    return best;
}

// A generous limit, so that every search in these cases is expected to finish and be proven.
SolveOptions Unhurried(int visits)
{
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = 60;
    return options;
}

// Read as a ratio, the solver's bound may never fall below its route's ratio, and once proven the
// two must be equal. Only the ratio bound is checked here; the net-gain bound is checked directly
// in the tests that use that currency.
void ExpectSoundBound(const BestRoute &best, const std::string &what)
{
    EXPECT_GE(CompareRatios(best.boundReward, best.boundCost, best.route.reward, best.route.cost), 0) << what;
    if (best.proven) {
        EXPECT_EQ(CompareRatios(best.boundReward, best.boundCost, best.route.reward, best.route.cost), 0) << what;
    }
}

} // namespace

TEST(SolverTest, ProvenBestEqualsEnumerationOnSmallMeadows)
{
    // Two flowers can only alternate, and one visit reduces to picking a single flower.
    const std::vector<std::tuple<int, int, uint32_t>> cases = {
        // flowers, visits, seeds
        {9, 4, 12}, {6, 6, 6}, {100, 3, 2}, {2, 5, 3}, {12, 1, 4},
    };
    for (const auto &[flowers, visits, seeds] : cases) {
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            // Adding the flower count to the seed keeps cases that share a seed from sharing a
            // meadow generator.
            const Meadow meadow = RandomMeadow(seed * 7919u + static_cast<uint32_t>(flowers), flowers);
            const Route expected = BruteForce(meadow, visits);
            const BestRoute best = SolveBestRoute(meadow, Unhurried(visits));
            const std::string what = std::to_string(flowers) + " flowers, " + std::to_string(visits) +
                                     " visits, seed " + std::to_string(seed);
            EXPECT_TRUE(best.proven) << what;
            // Ties between routes are possible, so only the value is compared with the
            // enumeration, not the presses.
            EXPECT_EQ(CompareRatios(best.route.reward, best.route.cost, expected.reward, expected.cost), 0) << what;
            Route scored;
            // Rescoring the returned presses checks that the reported totals belong to that route.
            ASSERT_TRUE(ScoreRoute(meadow, best.route.flowers, scored)) << what;
            EXPECT_EQ(scored.reward, best.route.reward) << what;
            EXPECT_EQ(scored.cost, best.route.cost) << what;
            EXPECT_EQ(best.route.flowers.size(), static_cast<size_t>(visits)) << what;
            ExpectSoundBound(best, what);
        }
    }
}

TEST(SolverTest, BoundNeverBelowTheRouteAndProvenMeansEqual)
{
    for (uint32_t seed = 100; seed < 140; ++seed) {
        // Seeds 100 to 139 spread flowers over 20 to 100 in steps of 20 and visits over 5 to 15.
        // For example, seed 100 gives 20 flowers and 6 visits.
        const int flowers = 20 + static_cast<int>(seed % 5) * 20;
        const int visits = 5 + static_cast<int>(seed % 11);
        const Meadow meadow = RandomMeadow(seed, flowers);
        const BestRoute best = SolveBestRoute(meadow, Unhurried(visits));
        const std::string what = "seed " + std::to_string(seed);
        EXPECT_TRUE(best.proven) << what;
        ExpectSoundBound(best, what);
        // A best route is never worse than a rule forager's.
        for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
            const Route route = RuleForager(meadow, rule, visits);
            EXPECT_GE(CompareRatios(best.route.reward, best.route.cost, route.reward, route.cost), 0) << what;
        }
    }
}

TEST(SolverTest, StoppedSearchKeepsASoundBound)
{
    const Meadow meadow = RandomMeadow(5, 100);
    // Cancel is already set before the call, so the search is told to stop immediately.
    std::atomic<bool> cancel{true};
    SolveOptions options;
    options.cancel = &cancel;
    const BestRoute cancelled = SolveBestRoute(meadow, options);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.proven);
    EXPECT_EQ(cancelled.route.flowers.size(), 15u) << "a route even when stopped at once";
    ExpectSoundBound(cancelled, "cancelled");

    options.cancel = nullptr;
    // With no cancel flag and a zero time limit, the search stops by time rather than by
    // cancellation, so cancelled must stay false.
    options.timeLimitSeconds = 0;
    const BestRoute hurried = SolveBestRoute(meadow, options);
    EXPECT_FALSE(hurried.cancelled);
    ExpectSoundBound(hurried, "no time");
    // Even a route from a search stopped at once must be no worse than each forager's.
    for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
        const Route route = RuleForager(meadow, rule, 15);
        EXPECT_GE(CompareRatios(cancelled.route.reward, cancelled.route.cost, route.reward, route.cost), 0)
            << "stopped at once, still no worse than " << ForagerName(rule);
    }

    // A full search can only tighten the bound, so its proven bound is at most the hurried one.
    const BestRoute full = SolveBestRoute(meadow, Unhurried(15));
    ASSERT_TRUE(full.proven);
    EXPECT_LE(CompareRatios(full.boundReward, full.boundCost, hurried.boundReward, hurried.boundCost), 0);
}

TEST(SolverTest, RevisitThatPaysOffIsFound)
{
    // Two camels 26 apart beside the start, every other flower far away: going back and
    // forth between them beats any flight to a new flower.
    const Meadow meadow = SiteMeadow({{120, 100, 10, 6}, {146, 100, 10, 6}, {450, 450, 10, 6}, {450, 60, 8, 3}, {60, 450, 8, 3}}, 100, 100);
    const BestRoute best = SolveBestRoute(meadow, Unhurried(4));
    EXPECT_TRUE(best.proven);
    // The route earns only the two first visits' 10 each, since revisits pay nothing, over cost 16
    // + 3·21 = 79.
    EXPECT_EQ(best.route.flowers, (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(best.route.reward, 20);
    EXPECT_EQ(best.route.cost, 16 + 3 * 21);
    const Route expected = BruteForce(meadow, 4);
    EXPECT_EQ(CompareRatios(best.route.reward, best.route.cost, expected.reward, expected.cost), 0);
}

TEST(SolverTest, MeadowsWithoutARouteGiveNone)
{
    const Meadow single = SiteMeadow({{120, 100, 10, 6}}, 100, 100);
    // An empty meadow, two visits to a lone flower (which would need a repeat) and zero visits
    // each have no valid route, and none is reported as proven.
    const std::vector<std::tuple<Meadow, int>> cases = {{Meadow{}, 15}, {single, 2}, {single, 0}};
    for (const auto &[meadow, visits] : cases) {
        const BestRoute best = SolveBestRoute(meadow, Unhurried(visits));
        EXPECT_TRUE(best.route.flowers.empty());
        EXPECT_FALSE(best.proven);
    }
    // One visit to the lone flower is the only valid route, so it is found and proven.
    const BestRoute one = SolveBestRoute(single, Unhurried(1));
    EXPECT_TRUE(one.proven);
    EXPECT_EQ(one.route.flowers, (std::vector<int32_t>{1}));
}

TEST(SolverTest, UnderEachCurrencyAndCostRuleTheProvenBestEqualsEnumeration)
{
    // Net gain with rewards that pay for short flights and not for long ones; reward/cost
    // with a handling cost, which no longer scales with the flight.
    std::vector<Experiment> rules;
    for (const Currency currency : {Currency::Ratio, Currency::NetGain}) {
        // Four handling-and-factor pairs under each currency give eight rule sets.
        for (const auto &[handling, factor] : {std::pair{0, 4}, std::pair{4, 1}, std::pair{7, 16}, std::pair{2, 2}})
            rules.push_back(Experiment{currency, handling, factor, 2, 0, Layout::Even, 4});
    }
    for (const Experiment &r : rules) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            // Each seed is scaled by a prime so the seven-flower meadows differ between seeds.
            Meadow meadow = RandomMeadow(seed * 104729u, 7);
            meadow.rules = r;
            for (flower &f : meadow.flowers)
                f.reward *= 6; // rewards of the size of a short leg's cost
            const std::string what = ExperimentSummary(r) + ", seed " + std::to_string(seed);
            // Five visits over seven flowers keep the enumeration to 7·6⁴ = 9072 sequences per
            // meadow.
            const Route expected = BruteForce(meadow, 5);
            const BestRoute best = SolveBestRoute(meadow, Unhurried(5));
            ASSERT_TRUE(best.proven) << what;
            // Under net gain, the best reward minus cost must equal the enumeration's, and the
            // proven net-gain bound must sit exactly on it.
            if (r.currency == Currency::NetGain) {
                EXPECT_EQ(best.route.reward - best.route.cost, expected.reward - expected.cost) << what;
                EXPECT_EQ(best.boundNetGain, best.route.reward - best.route.cost) << what;
            } else {
                EXPECT_EQ(CompareRatios(best.route.reward, best.route.cost, expected.reward, expected.cost), 0) << what;
            }
            Route scored;
            ASSERT_TRUE(ScoreRoute(meadow, best.route.flowers, scored)) << what;
            // Rescoring under the meadow's rules must give the same cost, which checks how the
            // handling and factor charges are applied.
            EXPECT_EQ(scored.cost, best.route.cost) << what;
        }
    }
}

TEST(SolverTest, NetGainBoundHoldsWhenStoppedAndVisitsFollowTheMeadow)
{
    Meadow meadow = MeadowOf(FieldId{11, ReadyExperiments[1].second});
    // Visits 0 takes the meadow's own count, and a zero time limit stops the search at once.
    const BestRoute quick = SolveBestRoute(meadow, SolveOptions{0, 0.0, nullptr});
    EXPECT_EQ(quick.route.flowers.size(), 15u); // the meadow's own visits per run
    EXPECT_GE(quick.boundNetGain, quick.route.reward - quick.route.cost);
    const BestRoute full = SolveBestRoute(meadow, Unhurried(0));
    ASSERT_TRUE(full.proven);
    // Even the quick bound must lie at or above the proven optimum's net gain, and the full search
    // must do at least as well as the quick route.
    EXPECT_GE(quick.boundNetGain, full.route.reward - full.route.cost);
    EXPECT_GE(full.route.reward - full.route.cost, quick.route.reward - quick.route.cost);

    meadow.rules.visits = 0; // five visits
    EXPECT_EQ(SolveBestRoute(meadow, Unhurried(0)).route.flowers.size(), 5u);
}

TEST(SolverTest, UnderPatchesThatRunDryAndTravelTheProvenBestEqualsEnumeration)
{
    // Small meadows in three patches, rewards of the size of a travel surcharge, so that a
    // patch's emptying and the price of leaving it both change the best route.
    for (const Currency currency : {Currency::Ratio, Currency::NetGain}) {
        // Six depletion-and-travel pairs, including each one alone, are tried under each currency.
        for (const auto &[depletion, travel] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{2, 1}, std::pair{1, 3},
                                                std::pair{3, 2}, std::pair{0, 2}}) {
            Experiment rules;
            rules.currency = currency;
            rules.layout = Layout::Patches3;
            rules.depletion = depletion;
            rules.travel = travel;
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                Meadow meadow = RandomMeadow(seed * 7919u, 7);
                meadow.rules = rules;
                for (flower &f : meadow.flowers)
                    f.reward *= 8;
                const std::string what = ExperimentSummary(rules) + ", seed " + std::to_string(seed);
                const Route expected = BruteForce(meadow, 5);
                const BestRoute best = SolveBestRoute(meadow, Unhurried(5));
                ASSERT_TRUE(best.proven) << what;
                Route scored;
                ASSERT_TRUE(ScoreRoute(meadow, best.route.flowers, scored)) << what;
                EXPECT_EQ(scored.reward, best.route.reward) << what;
                EXPECT_EQ(scored.cost, best.route.cost) << what;
                // The value is checked under the currency in force; the totals themselves were
                // already rescored above.
                if (currency == Currency::NetGain)
                    EXPECT_EQ(best.route.reward - best.route.cost, expected.reward - expected.cost) << what;
                else
                    EXPECT_EQ(CompareRatios(best.route.reward, best.route.cost, expected.reward, expected.cost), 0) << what;
            }
        }
    }
}

TEST(SolverTest, OnDepletedMeadowsTheBoundHoldsAndTheBestBeatsEveryForager)
{
    for (const ReadyExperiment &ready : ReadyExperiments) {
        for (const Experiment &rules : {ready.first, ready.second}) {
            // Only rule sets with depletion or travel are tested here.
            if (rules.depletion == 0 && rules.travel == 0)
                continue;
            for (const uint32_t seed : {3u, 40u}) {
                const Meadow meadow = MeadowOf(FieldId{seed, rules});
                const std::string what = ExperimentSummary(rules) + ", seed " + std::to_string(seed);
                // Visits 0 takes the meadow's own count.
                const BestRoute best = SolveBestRoute(meadow, Unhurried(0));
                ASSERT_TRUE(best.proven) << what;
                ExpectSoundBound(best, what);
                // A search given no time must still return a bound at or above the proven best,
                // judged by the currency in force.
                const BestRoute quick = SolveBestRoute(meadow, SolveOptions{0, 0.0, nullptr});
                if (rules.currency == Currency::NetGain)
                    EXPECT_GE(quick.boundNetGain, best.route.reward - best.route.cost) << what;
                else
                    EXPECT_GE(CompareRatios(quick.boundReward, quick.boundCost, best.route.reward, best.route.cost), 0) << what;
                for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
                    // Each forager gets the meadow's visit count and must do no better than the
                    // proven best, compared by ratio under either currency.
                    const Route forager = RuleForager(meadow, rule, meadow.visitsPerRun());
                    EXPECT_GE(CompareRatios(best.route.reward, best.route.cost, forager.reward, forager.cost), 0) << what;
                }
            }
        }
    }
}
