// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamble.h"
#include "core/routes.h"
#include "tests/core/routes/randommeadow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

bool Better(const Meadow &meadow, const Route &a, const Route &b)
{
    return meadow.rules.currency == Currency::NetGain ? a.reward - a.cost > b.reward - b.cost
                                                       : CompareRatios(a.reward, a.cost, b.reward, b.cost) > 0;
}

// The best route by expected value for each gamble count, over every sequence of presses.
std::map<int, Route> BestByGambleCount(const Meadow &meadow, int visits)
{
    const int32_t n = meadow.flowerCount();
    std::map<int, Route> best;
    std::vector<int32_t> presses;
    std::function<void()> extend = [&]() {
        if (static_cast<int>(presses.size()) == visits) {
            Route route;
            if (!ScoreRoute(meadow, presses, route, Gambles::Expected))
                return;
            const int g = static_cast<int>(GamblesOfRoute(meadow, presses).gambles.size());
            if (!best.contains(g) || Better(meadow, route, best[g]))
                best[g] = route;
            return;
        }
        for (int32_t k = 1; k <= n; ++k) {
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

} // namespace

// For every count g the proven best equals the enumeration's, under both currencies, with and
// without patches that run dry; a count no route has gives no route.
TEST(GambleSolver, ProvenBestForEachCountEqualsEnumeration)
{
    const struct
    {
        int32_t gamble;
        Currency currency;
        Layout layout;
        int32_t depletion;
        int flowers;
    } cases[] = {
        {3, Currency::Ratio, Layout::Even, 0, 7}, // Poppy: several gamble flowers
        {1, Currency::Ratio, Layout::Even, 0, 7}, // Camel: one, so most counts have no route
        {2, Currency::NetGain, Layout::Even, 0, 7},
        {3, Currency::NetGain, Layout::Even, 0, 8},
        {3, Currency::Ratio, Layout::Patches3, 1, 7},
        {3, Currency::NetGain, Layout::Patches3, 3, 7},
    };
    constexpr int Visits = 5;
    for (const auto &c : cases) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            Meadow meadow = RandomMeadow(seed * 104729u + static_cast<uint32_t>(c.flowers), c.flowers);
            meadow.rules.gamble = c.gamble;
            meadow.rules.currency = c.currency;
            meadow.rules.layout = c.layout;
            meadow.rules.depletion = c.depletion;
            if (c.depletion != 0) {
                for (flower &f : meadow.flowers)
                    f.reward *= 8;
            }
            const std::map<int, Route> expected = BestByGambleCount(meadow, Visits);
            for (int g = 0; g <= Visits; ++g) {
                SolveOptions options;
                options.visits = Visits;
                options.timeLimitSeconds = 60;
                options.gambleFirstVisits = g;
                const BestRoute best = SolveBestRoute(meadow, options);
                const std::string what = ExperimentSummary(meadow.rules) + ", seed " + std::to_string(seed) + ", g "
                                         + std::to_string(g);
                ASSERT_TRUE(best.proven) << what;
                if (!expected.contains(g)) {
                    EXPECT_TRUE(best.route.flowers.empty()) << what;
                    continue;
                }
                ASSERT_EQ(best.route.flowers.size(), static_cast<size_t>(Visits)) << what;
                EXPECT_EQ(GamblesOfRoute(meadow, best.route.flowers).gambles.size(), static_cast<size_t>(g)) << what;
                const Route &want = expected.at(g);
                EXPECT_FALSE(Better(meadow, want, best.route)) << what;
                EXPECT_FALSE(Better(meadow, best.route, want)) << what;
            }
        }
    }
}

// Over every count, the best route by expected value is the best route without a count, and
// the need's chance is read from the route's own gambles.
TEST(GambleSolver, PredictionAgreesWithTheFreeBestRoute)
{
    for (const int32_t need : {1, 3}) {
        Meadow meadow = RandomMeadow(2718u, 8);
        meadow.rules.gamble = 3;
        meadow.rules.odds = 1;
        meadow.rules.need = need;
        SolveOptions options;
        options.visits = 5;
        options.timeLimitSeconds = 60;
        const std::vector<GambleCountPrediction> predictions = PredictGambleCounts(meadow, options);
        ASSERT_EQ(predictions.size(), 6u);
        const BestRoute free = SolveBestRoute(meadow, options);
        const int32_t best = BestExpectedGambleCount(predictions, meadow.rules.currency);
        ASSERT_GE(best, 0);
        const Route &route = predictions[static_cast<size_t>(best)].best.route;
        EXPECT_EQ(CompareRatios(route.reward, route.cost, free.route.reward, free.route.cost), 0);
        for (const GambleCountPrediction &p : predictions) {
            if (!p.possible()) {
                EXPECT_EQ(p.chance.favourable, 0u);
                continue;
            }
            const RouteGambles paid = GamblesOfRoute(meadow, p.best.route.flowers);
            uint64_t outcomes = 1;
            for (size_t i = 0; i < paid.gambles.size(); ++i)
                outcomes *= 3;
            EXPECT_EQ(p.chance.outcomes, outcomes);
            // Without gambles the chance is all or nothing.
            if (p.gambles == 0)
                EXPECT_EQ(p.chance.favourable, paid.sure >= meadow.rules.dayNeed() ? 1u : 0u);
        }
        const int32_t likely = MostLikelyGambleCount(predictions);
        ASSERT_GE(likely, 0);
        for (const GambleCountPrediction &p : predictions)
            EXPECT_LE(p.chance.value(), predictions[static_cast<size_t>(likely)].chance.value() + 1e-12);
    }
}

// The energy-budget rule on standard meadows with Camel as the gamble: against the low need
// the sure route meets it for certain, so no gamble does better; against the high need no
// sure route meets it and some gamble count gives a real chance.
TEST(GambleSolver, LowNeedAvoidsTheGambleHighNeedTakesIt)
{
    for (const uint32_t seed : {1u, 2024u}) {
        Experiment rules;
        rules.gamble = 1;
        rules.need = 1;
        const Meadow meadow = MeadowOf(FieldId{seed, rules});
        SolveOptions options;
        options.timeLimitSeconds = 60;
        const std::vector<GambleCountPrediction> low = PredictGambleCounts(meadow, options);
        ASSERT_TRUE(low[0].possible());
        EXPECT_EQ(low[0].chance.favourable, low[0].chance.outcomes) << seed;
        EXPECT_EQ(MostLikelyGambleCount(low), 0) << seed;
        const int32_t high = DayNeeds.back();
        int32_t bestHigh = -1;
        NeedChance bestChance{0, 1};
        for (const GambleCountPrediction &p : low) {
            ASSERT_TRUE(p.best.proven) << seed << " g " << p.gambles;
            if (!p.possible())
                continue;
            const RouteGambles paid = GamblesOfRoute(meadow, p.best.route.flowers);
            const NeedChance chance = ChanceToMeetNeed(high, paid.sure, paid.gambles, rules.gambleOdds());
            if (p.gambles == 0)
                EXPECT_EQ(chance.favourable, 0u) << seed;
            if (chance.value() > bestChance.value()) {
                bestChance = chance;
                bestHigh = p.gambles;
            }
        }
        EXPECT_GT(bestHigh, 0) << seed;
        EXPECT_GT(bestChance.value(), 0.5) << seed;
    }
}
