// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamble.h"

#include "core/comparison.h"
#include "core/language.h"
#include "core/patches.h"

#include <map>
#include <numeric>

namespace {

uint32_t Mix(uint32_t x)
{
    // Each xor-shift and each multiply by an odd constant can be undone, so the whole mix maps
    // distinct inputs to distinct outputs.
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

} // namespace

uint32_t GambleDraw(uint32_t seed, int32_t visit, int32_t flower, int32_t before)
{
    // The draw depends only on the seed, the visit, the flower and the count before it. Replaying
    // a route therefore gives the same payouts.
    const uint32_t route = (static_cast<uint32_t>(visit) << 16) ^ (static_cast<uint32_t>(flower) << 8)
                           ^ static_cast<uint32_t>(before);
    // The seed is mixed on its own first, so seeds that differ by one give unrelated draws before
    // the route is folded in.
    return Mix(Mix(seed ^ 0x9E3779B9u) ^ route);
}

bool IsGambleFlower(const Meadow &meadow, int32_t k)
{
    const int32_t species = meadow.rules.gambleSpecies();
    // A species of 0 means the rules have no gamble. The range test guards the 1-based meadow[k].
    return species != 0 && k >= 1 && k <= meadow.flowerCount() && meadow[k].species == species;
}

int32_t GambledReward(const Meadow &meadow, int32_t visit, int32_t k, int32_t before, int32_t reward)
{
    // A reward of zero or less, and the reward of any other flower, pass through unchanged.
    if (reward <= 0 || !IsGambleFlower(meadow, k))
        return reward;
    const int32_t odds = meadow.rules.gambleOdds();
    // The draw pays odds times the reward when it is a multiple of odds, and nothing otherwise.
    // With odds 4 and reward 5, the gamble pays 20 or 0.
    return GambleDraw(meadow.seed, visit, k, before) % static_cast<uint32_t>(odds) == 0 ? odds * reward : 0;
}

NeedChance ChanceToMeetNeed(int64_t need, int64_t sure, const std::vector<int32_t> &gambles, int32_t odds)
{
    // Ways of reaching each total still short of the need; totals at or past it are met.
    const int64_t shortBy = need - sure;
    NeedChance chance;
    std::map<int64_t, uint64_t> ways = {{0, 1}};
    uint64_t met = 0;
    for (const int32_t r : gambles) {
        std::map<int64_t, uint64_t> next;
        // Sequences that have already met the need stay met under each of the new gamble's odds
        // outcomes, so their count grows by that factor.
        met *= static_cast<uint64_t>(odds);
        for (const auto &[total, count] : ways) {
            // Each gamble has odds equally counted outcomes: odds - 1 of them pay nothing and one
            // pays odds × r.
            next[total] += count * static_cast<uint64_t>(odds - 1); // the gamble paid nothing
            const int64_t paid = total + static_cast<int64_t>(odds) * r;
            // A total that reaches the shortfall leaves the map, which keeps the map to totals
            // still short of the need. For example, with need 10, sure 4, one gamble r = 3 and
            // odds 2, paid is 6 ≥ 6: one outcome is met and one stays at 0.
            if (paid >= shortBy)
                met += count;
            else
                next[paid] += count;
        }
        chance.outcomes *= static_cast<uint64_t>(odds);
        ways = std::move(next);
    }
    for (const auto &[total, count] : ways) {
        // This also counts totals when sure alone meets the need (shortBy ≤ 0), and the total 0
        // when there are no gambles at all.
        if (total >= shortBy)
            met += count;
    }
    chance.favourable = met;
    return chance;
}

RouteGambles GamblesOfRoute(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    RouteGambles result;
    // Only the first visit to a flower is counted, and repeats are skipped. GambleReportLines uses
    // the same first-visit rule.
    std::vector<bool> seen(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    for (const int32_t k : flowers) {
        if (k < 1 || k > meadow.flowerCount() || seen[static_cast<size_t>(k - 1)])
            continue;
        seen[static_cast<size_t>(k - 1)] = true;
        // The reward is worked out from the earlier visits in k's patch before k itself is
        // counted, so the order of the route matters.
        const int32_t reward = PaidReward(meadow.rules, meadow[k].reward, tally.earlierIn(k));
        tally.count(k);
        if (IsGambleFlower(meadow, k))
            result.gambles.push_back(reward);
        else
            result.sure += reward;
    }
    return result;
}

std::vector<GambleCountPrediction> PredictGambleCounts(const Meadow &meadow, const SolveOptions &options,
                                                       const std::function<void(int, int)> &progress)
{
    const int32_t visits = options.visits > 0 ? options.visits : meadow.visitsPerRun();
    std::vector<GambleCountPrediction> predictions;
    // There is one solve for each count from 0 to visits, so the index of a prediction equals its
    // g. PredictGambleCurve relies on that when it indexes counts.
    for (int32_t g = 0; g <= visits; ++g) {
        SolveOptions counted = options;
        counted.gambleFirstVisits = g;
        GambleCountPrediction prediction;
        prediction.gambles = g;
        prediction.best = SolveBestRoute(meadow, counted);
        if (prediction.possible()) {
            const RouteGambles paid = GamblesOfRoute(meadow, prediction.best.route.flowers);
            if (meadow.rules.dayNeed() > 0)
                prediction.chance = ChanceToMeetNeed(meadow.rules.dayNeed(), paid.sure, paid.gambles, meadow.rules.gambleOdds());
            else
                prediction.chance = {1, 1};
        } else {
            prediction.chance = {0, 1};
        }
        predictions.push_back(std::move(prediction));
        // Progress is reported after each count as the number done out of visits + 1.
        if (progress)
            progress(g + 1, visits + 1);
    }
    return predictions;
}

int32_t MostLikelyGambleCount(const std::vector<GambleCountPrediction> &predictions)
{
    const GambleCountPrediction *best = nullptr;
    for (const GambleCountPrediction &p : predictions) {
        if (!p.possible())
            continue;
        // favourable / outcomes against the best's, exactly.
        if (!best || static_cast<unsigned __int128>(p.chance.favourable) * best->chance.outcomes
                         > static_cast<unsigned __int128>(best->chance.favourable) * p.chance.outcomes)
            best = &p;
    }
    return best ? best->gambles : -1;
}

int32_t BestExpectedGambleCount(const std::vector<GambleCountPrediction> &predictions, Currency currency)
{
    const GambleCountPrediction *best = nullptr;
    for (const GambleCountPrediction &p : predictions) {
        if (!p.possible())
            continue;
        const Route &r = p.best.route;
        // Net gain compares reward minus cost, and any other currency compares the ratio. As
        // above, a tie keeps the smaller g.
        const bool better = !best
                            || (currency == Currency::NetGain
                                    ? r.reward - r.cost > best->best.route.reward - best->best.route.cost
                                    : CompareRatios(r.reward, r.cost, best->best.route.reward, best->best.route.cost) > 0);
        if (better)
            best = &p;
    }
    return best ? best->gambles : -1;
}

std::string EnergyBudgetLine(const std::vector<GambleCountPrediction> &predictions, int32_t need)
{
    if (need <= 0 || predictions.empty())
        return {};
    // The front prediction is g = 0, the best route without a gamble.
    const GambleCountPrediction &sure = predictions.front();
    const std::string reward = std::to_string(sure.possible() ? sure.best.route.reward : 0);
    if (sure.possible() && sure.best.route.reward >= need)
        return WithArgs(Translate("Experiment", "Energy-budget rule: the best route without a gamble collects %1, "
                                              "enough for the need of %2, so avoid the gamble."),
                      {reward, std::to_string(need)});
    return WithArgs(Translate("Experiment", "Energy-budget rule: the best route without a gamble collects %1, "
                                          "short of the need of %2, so gamble."),
                  {reward, std::to_string(need)});
}

std::string ChanceText(const NeedChance &chance, std::string_view decimalSeparator)
{
    // The fraction is reduced, so 6/8 shows as 3/4 = 75.0 %. A favourable count of 0 shows as 0/1.
    const uint64_t common = std::gcd(chance.favourable, chance.outcomes);
    const uint64_t top = common ? chance.favourable / common : 0;
    const uint64_t bottom = common ? chance.outcomes / common : 1;
    return std::to_string(top) + "/" + std::to_string(bottom) + " = "
           + FixedDecimalText(100.0 * chance.value(), 1, decimalSeparator) + " %";
}

GambleCurve PredictGambleCurve(const Meadow &meadow, const SolveOptions &options, std::string_view decimalSeparator,
                               const std::function<void(int, int)> &progress)
{
    GambleCurve curve;
    curve.counts = PredictGambleCounts(meadow, options, progress);
    // The flag is read after all the solves, so a curve can hold counts solved while the run was
    // being cancelled.
    curve.cancelled = options.cancel && options.cancel->load();
    curve.mostLikely = MostLikelyGambleCount(curve.counts);
    curve.bestExpected = BestExpectedGambleCount(curve.counts, meadow.rules.currency);
    for (const GambleCountPrediction &p : curve.counts)
        curve.unproven += p.possible() && !p.best.proven;
    const int32_t need = meadow.rules.dayNeed();
    curve.energyBudget = EnergyBudgetLine(curve.counts, need);
    // Both choosers skip the same impossible counts, so both are -1 together, and a non-negative
    // mostLikely means bestExpected can be indexed too.
    if (curve.mostLikely < 0)
        return curve;
    const std::string currency = meadow.rules.currency == Currency::NetGain ? Translate("Experiment", "net gain")
                                                                             : Translate("Experiment", "reward/cost");
    const auto chanceOf = [&](int32_t g) { return ChanceText(curve.counts[static_cast<std::size_t>(g)].chance, decimalSeparator); };
    if (need > 0)
        curve.summary = WithArgs(Translate("Experiment", "Highest chance to meet the need of %1: g = %2, %3. "
                                                       "Best route by the expected %4: g = %5, %6."),
                               {std::to_string(need), std::to_string(curve.mostLikely), chanceOf(curve.mostLikely),
                                currency, std::to_string(curve.bestExpected), chanceOf(curve.bestExpected)});
    else
        curve.summary = WithArgs(Translate("Experiment", "No day's need: every route meets it. Best route by the expected %1: g = %2."),
                               {currency, std::to_string(curve.bestExpected)});
    if (curve.unproven > 0)
        curve.summary += " " + WithArgs(Translate("Experiment", "Not proven within the time limit for %1 of the %2 counts: "
                                                              "their routes are the best found."),
                                      {std::to_string(curve.unproven), std::to_string(curve.counts.size())});
    return curve;
}

BestRoute PredictionRoute(const Meadow &meadow, const SolveOptions &options)
{
    const int32_t need = meadow.rules.dayNeed();
    // Without a gamble species or a day's need there is nothing to weigh, so one solve is enough.
    if (meadow.rules.gambleSpecies() == 0 || need <= 0)
        return SolveBestRoute(meadow, options);
    const int32_t visits = options.visits > 0 ? options.visits : meadow.visitsPerRun();
    BestRoute chosen;
    NeedChance best{0, 1};
    bool any = false;
    for (int32_t g = 0; g <= visits; ++g) {
        SolveOptions counted = options;
        counted.gambleFirstVisits = g;
        // A quarter of the meadow's time for each count: a prediction solves many meadows.
        counted.timeLimitSeconds = options.timeLimitSeconds / 4;
        BestRoute route = SolveBestRoute(meadow, counted);
        if (route.cancelled) {
            // If the run is cancelled before any route was chosen, the cancelled route itself is
            // returned, marked as cancelled.
            if (!any)
                chosen = route;
            chosen.cancelled = true;
            break;
        }
        // An empty route has no chance to compute, so it cannot be chosen.
        if (route.route.flowers.empty())
            continue;
        const RouteGambles paid = GamblesOfRoute(meadow, route.route.flowers);
        const NeedChance chance = ChanceToMeetNeed(need, paid.sure, paid.gambles, meadow.rules.gambleOdds());
        if (!any || static_cast<unsigned __int128>(chance.favourable) * best.outcomes
                        > static_cast<unsigned __int128>(best.favourable) * chance.outcomes) {
            chosen = std::move(route);
            best = chance;
            any = true;
        }
        // A certain chance cannot be beaten, so the remaining counts are not solved.
        if (best.favourable == best.outcomes)
            break;
    }
    return chosen;
}

std::vector<std::string> GambleReportLines(const Meadow &meadow, const std::vector<int32_t> &flowers,
                                           std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    if (meadow.rules.gambleSpecies() == 0)
        return lines;
    const std::vector<RouteStep> steps = RouteSteps(meadow, flowers);
    // This vector is indexed by k directly, hence the extra element. GamblesOfRoute indexes by k -
    // 1 instead.
    std::vector<bool> seen(meadow.flowers.size() + 1, false);
    std::string paid;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int32_t k = steps[i].flower;
        const bool first = !seen[static_cast<std::size_t>(k)];
        seen[static_cast<std::size_t>(k)] = true;
        if (!first || !IsGambleFlower(meadow, k))
            continue;
        // i + 1 is the visit's number, counting from 1.
        paid += (paid.empty() ? "" : ", ")
                + WithArgs(Translate("Report", "%1 paid %2"), {std::to_string(i + 1), std::to_string(steps[i].reward)});
    }
    lines.push_back(paid.empty() ? Translate("Report", "No visit was a gamble.")
                                 : WithArgs(Translate("Report", "Gambles, visit by visit: %1."), {paid}));
    const int32_t need = meadow.rules.dayNeed();
    if (need > 0 && !steps.empty()) {
        const RouteGambles route = GamblesOfRoute(meadow, flowers);
        const std::string chance = ChanceText(ChanceToMeetNeed(need, route.sure, route.gambles, meadow.rules.gambleOdds()),
                                              decimalSeparator);
        // What the route actually collected decides the wording "met" or "did not meet", apart
        // from the chance shown beside it.
        const int64_t total = steps.back().totalReward;
        lines.push_back(WithArgs(total >= need ? Translate("Report", "This route's chance to meet the day's need of %1: %2. "
                                                                   "It collected %3 and met it.")
                                             : Translate("Report", "This route's chance to meet the day's need of %1: %2. "
                                                                   "It collected %3 and did not meet it."),
                               {std::to_string(need), chance, std::to_string(total)}));
    }
    return lines;
}
