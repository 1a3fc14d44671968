// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary stand-ins for libraries still being written; removed when they land.
#include "model/fieldcode/fieldcode.h"
#include "model/meadow.h"
#include "model/resultcode/resultcode.h"
#include "model/routes/meadowsource.h"
#include "model/routes/routes.h"
#include "model/runstate.h"

#include <chrono>
#include <cmath>
#include <thread>

// Unset until a seed is stored, so "no field" stays distinct from seed 0.
std::optional<uint32_t> CurrentFieldSeed;
std::vector<int32_t> RunRoute;

std::string EncodeFieldCode(uint32_t seed)
{
    std::string code;
    // Bit 31 is set over the seed, and then the seven 5-bit groups (35 bits) are read from the top
    // down. For seed 0 the first group is (2^31 >> 30) & 31 = 2 and the other six are 0.
    uint64_t bits = (uint64_t{1} << 31) | seed;
    for (int k = 6; k >= 0; --k)
        code += CodeAlphabet[(bits >> (5 * k)) & 31];
    // The seven characters come out as four, a dash, the last three and a closing "0", nine
    // characters in all.
    return code.substr(0, 4) + "-" + code.substr(4) + "0";
}

std::string EncodeResultCode(uint32_t seed, const std::vector<int32_t> &flowers)
{
    return "STUB" + std::to_string(seed) + "-" + std::to_string(flowers.size());
}

// The straight distance is rounded to a whole number first, then four fifths of it is rounded
// again. (0,0) to (3,4) gives 5 and then 4; (0,0) to (1,1) gives 1, then 0.8, then 1.
int32_t LegCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    const double d = std::round(std::hypot(double(toX - fromX), double(toY - fromY)));
    return static_cast<int32_t>(std::nearbyint(4 * d / 5));
}

// Flowers are numbered from 1. A number out of range, or the same flower twice in a row, returns
// false with scored partly filled. A flower met again later adds its leg's cost but not its
// reward, so 1 2 1 pays flower 1's reward once.
bool ScoreRoute(const RouteMeadow &meadow, const std::vector<int32_t> &flowers, Route &scored)
{
    scored = Route{flowers, 0, 0};
    std::vector<bool> used(meadow.flowers.size());
    int32_t x = meadow.startX, y = meadow.startY, last = 0;
    for (int32_t f : flowers) {
        if (f < 1 || f > int32_t(meadow.flowers.size()) || f == last)
            return false;
        const RouteSite &s = meadow.flowers[f - 1];
        scored.cost += LegCost(x, y, s.x, s.y);
        if (!used[f - 1])
            scored.reward += s.reward;
        used[f - 1] = true;
        x = s.x, y = s.y, last = f;
    }
    return true;
}

// Compares a/b with c/d by cross-multiplying, so no division is made. With positive b and d, a=3,
// b=4, c=2, d=3 gives 9 against 8, so the result is 1.
int CompareRatios(int64_t a, int64_t b, int64_t c, int64_t d)
{
    const int64_t l = a * d, r = c * b;
    return l < r ? -1 : l > r ? 1 : 0;
}

// Each visit takes the unused flower with the lowest score, and an equal score keeps the earlier
// flower. The cost is one more than the leg so a flower at the current spot does not divide by
// zero.
Route RuleForager(const RouteMeadow &meadow, Forager rule, int visits)
{
    std::vector<int32_t> route;
    std::vector<bool> used(meadow.flowers.size());
    int32_t x = meadow.startX, y = meadow.startY;
    for (int v = 0; v < visits; ++v) {
        int best = -1;
        double bestScore = 0;
        for (size_t k = 0; k < meadow.flowers.size(); ++k) {
            if (used[k])
                continue;
            const RouteSite &s = meadow.flowers[k];
            const double cost = LegCost(x, y, s.x, s.y) + 1;
            // Greedy negates reward per cost, so the best ratio wins: reward 6 at leg 2 scores -2,
            // as does reward 10 at leg 4. Richest lets 1000 times the reward outweigh the cost, so
            // distance only separates equal rewards. Nearest uses the cost alone.
            const double score = rule == Forager::Greedy ? -s.reward / cost : rule == Forager::Richest ? cost - 1000 * s.reward : cost;
            if (best < 0 || score < bestScore)
                best = int(k), bestScore = score;
        }
        used[best] = true;
        route.push_back(best + 1);
        x = meadow.flowers[best].x, y = meadow.flowers[best].y;
    }
    Route scored;
    // The route holds distinct flowers numbered from 1, so scoring does not refuse it; the result
    // is ignored.
    ScoreRoute(meadow, route, scored);
    return scored;
}

// Starts from the greedy route. The cancel flag is polled twenty times, 10 ms apart, and the first
// set flag returns at once with cancelled marked. Otherwise the bound is twice the route's reward
// over its cost.
BestRoute SolveBestRoute(const RouteMeadow &meadow, const SolveOptions &options)
{
    BestRoute best;
    best.route = RuleForager(meadow, Forager::Greedy, options.visits);
    for (int k = 0; k < 20; ++k) {
        if (options.cancel && options.cancel->load()) {
            best.cancelled = true;
            return best;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    best.boundReward = best.route.reward * 2;
    best.boundCost = best.route.cost;
    return best;
}

RouteMeadow MeadowFromTables()
{
    RouteMeadow meadow;
    meadow.startX = BeeX;
    meadow.startY = BeeY;
    for (int32_t i = 1; i <= FlowerCount; ++i)
        meadow.flowers.push_back(RouteSite{Flowers[i].x + FlowerCentre, Flowers[i].y + FlowerCentre, Flowers[i].reward, 1});
    return meadow;
}
