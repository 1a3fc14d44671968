// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/routes.h"

#include "core/gamble.h"
#include "core/patches.h"

#include <limits>

bool ScoreRoute(const Meadow &meadow, const std::vector<int32_t> &flowers, Route &scored, Gambles gambles)
{
    const int32_t count = static_cast<int32_t>(meadow.flowers.size());
    // collected marks first visits only. A revisit still pays for its leg but earns nothing.
    std::vector<bool> collected(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    Route result;
    result.flowers = flowers;
    int32_t x = meadow.beeX;
    int32_t y = meadow.beeY;
    int32_t last = 0;
    int32_t visit = 0;
    for (const int32_t k : flowers) {
        ++visit;
        // This refuses numbers outside 1 to count and a press on the flower just left. Because
        // last starts at 0, the first press is never refused for that reason. visit counts every
        // press, revisits included.
        if (k < 1 || k > count || k == last)
            return false;
        const flower &site = meadow.flowers[static_cast<std::size_t>(k - 1)];
        // The travel surcharge takes the previous flower's number, which is 0 before the first
        // press.
        result.cost += meadow.LegCost(x, y, site.centreX(), site.centreY()) + TravelSurcharge(meadow.rules, last, k);
        if (!collected[static_cast<std::size_t>(k - 1)]) {
            collected[static_cast<std::size_t>(k - 1)] = true;
            // The patch count is read before tally.count records this flower, so the first flower
            // taken in a patch is paid with zero earlier visits there.
            const int32_t reward = PaidReward(meadow.rules, site.reward, tally.earlierIn(k));
            // Under Expected, the patch-paid reward is added as it is, without GambledReward.
            result.reward += gambles == Gambles::Drawn ? GambledReward(meadow, visit, k, last, reward) : reward;
            tally.count(k);
        }
        x = site.centreX();
        y = site.centreY();
        last = k;
    }
    // scored changes only on success, so a refused route leaves the caller's Route as it was.
    scored = std::move(result);
    return true;
}

int CompareRatios(int64_t a, int64_t b, int64_t c, int64_t d)
{
    // Rewards and costs of routes stay far below 2^31, so the products cannot overflow.
    const __int128 left = static_cast<__int128>(a) * d;
    const __int128 right = static_cast<__int128>(c) * b;
    // Example: 3/4 against 2/3 compares 3 x 3 = 9 with 2 x 4 = 8, giving 1. The sign is right only
    // because b and d are positive.
    return left < right ? -1 : (left > right ? 1 : 0);
}

const char *ForagerName(Forager rule)
{
    switch (rule) {
    case Forager::Nearest:
        return QT_TRANSLATE_NOOP("Report", "nearest");
    case Forager::Greedy:
        return QT_TRANSLATE_NOOP("Report", "greedy");
    case Forager::Richest:
        return QT_TRANSLATE_NOOP("Report", "richest");
    }
    // This is reached only for a value outside the three enumerators.
    return "";
}

Route RuleForager(const Meadow &meadow, Forager rule, int visits)
{
    const int32_t count = static_cast<int32_t>(meadow.flowers.size());
    std::vector<bool> visited(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    std::vector<int32_t> presses;
    int32_t x = meadow.beeX;
    int32_t y = meadow.beeY;
    int32_t last = 0;
    // What each flower pays now, as its patch runs dry.
    std::vector<int32_t> pays(meadow.flowers.size());
    // Every press recomputes each flower's pay, because counting the last chosen flower can lower
    // what its patch still pays.
    for (int v = 0; v < visits; ++v) {
        int32_t richest = std::numeric_limits<int32_t>::min();
        for (int32_t k = 0; k < count; ++k) {
            pays[k] = PaidReward(meadow.rules, meadow.flowers[k].reward, tally.earlierIn(k + 1));
            if (!visited[k] && pays[k] > richest)
                richest = pays[k];
        }
        int32_t chosen = -1;
        int32_t chosenCost = 0;
        for (int32_t k = 0; k < count; ++k) {
            const flower &site = meadow.flowers[k];
            // Richest keeps only the unvisited flowers paying the current top amount, and these
            // then compete on leg cost.
            if (visited[k] || (rule == Forager::Richest && pays[k] != richest))
                continue;
            const int32_t cost = meadow.LegCost(x, y, site.centreX(), site.centreY()) + TravelSurcharge(meadow.rules, last, k + 1);
            bool better = chosen < 0;
            if (!better && rule == Forager::Greedy) {
                const int32_t reward = pays[k];
                const int32_t chosenReward = pays[chosen];
                // Under net gain, the two comparisons yield -1, 0 or 1, just like CompareRatios.
                // On an exact tie, both paths fall back to the cheaper leg.
                const int order = meadow.rules.currency == Currency::NetGain
                                      ? (reward - cost > chosenReward - chosenCost) - (reward - cost < chosenReward - chosenCost)
                                      : CompareRatios(reward, cost, chosenReward, chosenCost);
                better = order > 0 || (order == 0 && cost < chosenCost);
            } else if (!better) {
                better = cost < chosenCost;
            }
            // Flowers are scanned in table order, so a tie keeps the lower number.
            if (better) {
                chosen = k;
                chosenCost = cost;
            }
        }
        // No unvisited flower remains, so a meadow with fewer flowers than visits ends the route
        // early.
        if (chosen < 0)
            break;
        visited[chosen] = true;
        tally.count(chosen + 1);
        last = chosen + 1;
        presses.push_back(chosen + 1);
        x = meadow.flowers[chosen].centreX();
        y = meadow.flowers[chosen].centreY();
    }
    Route route;
    // The presses never repeat and always lie in range, so ScoreRoute accepts them and fills in
    // the totals.
    ScoreRoute(meadow, presses, route);
    return route;
}

std::vector<RouteStep> RouteSteps(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    // Every prefix scored by ScoreRoute itself, so the sums are the ones a table shows.
    std::vector<RouteStep> steps;
    std::vector<int32_t> prefix;
    Route before;
    // Each prefix is rescored from the start, so a route of n visits takes n scorings. A step's
    // reward and cost are the differences between consecutive totals.
    for (const int32_t flower : flowers) {
        prefix.push_back(flower);
        Route scored;
        // A refused prefix throws away every step built so far.
        if (!ScoreRoute(meadow, prefix, scored))
            return {};
        steps.push_back({flower, scored.reward - before.reward, scored.cost - before.cost, scored.reward, scored.cost});
        before = scored;
    }
    return steps;
}
