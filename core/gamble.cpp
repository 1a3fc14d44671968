// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamble.h"

#include "core/patches.h"

#include <map>

namespace {

uint32_t Mix(uint32_t x)
{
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
    const uint32_t route = (static_cast<uint32_t>(visit) << 16) ^ (static_cast<uint32_t>(flower) << 8)
                           ^ static_cast<uint32_t>(before);
    return Mix(Mix(seed ^ 0x9E3779B9u) ^ route);
}

bool IsGambleFlower(const Meadow &meadow, int32_t k)
{
    const int32_t species = meadow.rules.gambleSpecies();
    return species != 0 && k >= 1 && k <= meadow.flowerCount() && meadow[k].species == species;
}

int32_t GambledReward(const Meadow &meadow, int32_t visit, int32_t k, int32_t before, int32_t reward)
{
    if (reward <= 0 || !IsGambleFlower(meadow, k))
        return reward;
    const int32_t odds = meadow.rules.gambleOdds();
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
        met *= static_cast<uint64_t>(odds);
        for (const auto &[total, count] : ways) {
            next[total] += count * static_cast<uint64_t>(odds - 1); // the gamble paid nothing
            const int64_t paid = total + static_cast<int64_t>(odds) * r;
            if (paid >= shortBy)
                met += count;
            else
                next[paid] += count;
        }
        chance.outcomes *= static_cast<uint64_t>(odds);
        ways = std::move(next);
    }
    for (const auto &[total, count] : ways) {
        if (total >= shortBy)
            met += count;
    }
    chance.favourable = met;
    return chance;
}

RouteGambles GamblesOfRoute(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    RouteGambles result;
    std::vector<bool> seen(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    for (const int32_t k : flowers) {
        if (k < 1 || k > meadow.flowerCount() || seen[static_cast<size_t>(k - 1)])
            continue;
        seen[static_cast<size_t>(k - 1)] = true;
        const int32_t reward = PaidReward(meadow.rules, meadow[k].reward, tally.earlierIn(k));
        tally.count(k);
        if (IsGambleFlower(meadow, k))
            result.gambles.push_back(reward);
        else
            result.sure += reward;
    }
    return result;
}

std::vector<GambleCountPrediction> PredictGambleCounts(const Meadow &meadow, const SolveOptions &options)
{
    const int32_t visits = options.visits > 0 ? options.visits : meadow.visitsPerRun();
    std::vector<GambleCountPrediction> predictions;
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
        const bool better = !best
                            || (currency == Currency::NetGain
                                    ? r.reward - r.cost > best->best.route.reward - best->best.route.cost
                                    : CompareRatios(r.reward, r.cost, best->best.route.reward, best->best.route.cost) > 0);
        if (better)
            best = &p;
    }
    return best ? best->gambles : -1;
}
