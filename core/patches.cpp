// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/patches.h"

#include "core/checked.h"
#include "core/language.h"

#include <algorithm>
#include <cmath>

namespace {

// An unsigned whole number of any size, least significant 32-bit word first: num^k and
// den^k outgrow 128 bits long before a reward of a million has run dry.
class Natural
{
public:
    // The value always holds at least one word; zero is the single word 0.
    explicit Natural(uint32_t value) : m_words{value} {}
    // Multiplication by one word: word x factor + carry is at most (2^32 - 1)^2 + 2^32 - 1, below
    // 2^64, so nothing is lost. A leftover carry becomes a new top word, and a factor of 0 is
    // trimmed back to one word.
    Natural &operator*=(uint32_t factor)
    {
        uint64_t carry = 0;
        for (uint32_t &word : m_words) {
            const uint64_t product = uint64_t{word} * factor + carry;
            word = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_words.push_back(static_cast<uint32_t>(carry));
        trim();
        return *this;
    }
    // a is taken by value, so scaled * 2 leaves scaled itself unchanged.
    friend Natural operator*(Natural a, uint32_t factor) { return a *= factor; }
    friend int Compare(const Natural &a, const Natural &b)
    {
        // Trimming leaves no zero top words, so more words means a larger number; equal lengths
        // compare from the most significant word down.
        if (a.m_words.size() != b.m_words.size())
            return a.m_words.size() < b.m_words.size() ? -1 : 1;
        for (std::size_t i = a.m_words.size(); i-- > 0;) {
            if (a.m_words[i] != b.m_words[i])
                return a.m_words[i] < b.m_words[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void trim()
    {
        // Stops at one word, so zero stays representable.
        while (m_words.size() > 1 && m_words.back() == 0)
            m_words.pop_back();
    }
    std::vector<uint32_t> m_words;
};

} // namespace

int32_t PatchOfFlower(const Experiment &rules, int32_t k)
{
    const int32_t patches = rules.patchCount();
    // k = 1 lands in patch 0; with 4 patches, k = 6 lands in patch 1. Only the lower bound of k is
    // checked.
    if (patches < 1 || k < 1)
        return -1;
    return (k - 1) % patches;
}

int32_t DepletedReward(int32_t reward, DepletionFactor factor, int32_t k)
{
    // Nothing to deplete, or a factor of 1 or more, leaves the reward as it is; f = 1 would give
    // the same value anyway.
    if (reward <= 0 || k <= 0 || factor.num <= 0 || factor.num >= factor.den)
        return reward;
    // x = reward num^k / den^k. The quotient q is the largest with q den^k <= reward num^k,
    // found by halving [0, reward]; then 2 reward num^k against (2q + 1) den^k rounds it.
    Natural scaled(static_cast<uint32_t>(reward));
    Natural whole(1);
    // The early exit also keeps the numbers from growing over a long k once the value can only
    // round to 0.
    for (int32_t i = 0; i < k; ++i) {
        scaled *= static_cast<uint32_t>(factor.num);
        whole *= static_cast<uint32_t>(factor.den);
        // Below a half it rounds to 0, and further factors only make it smaller.
        if (Compare(scaled * 2, whole) < 0)
            return 0;
    }
    // Example: reward 10, f = 1/2, k = 2 gives scaled 10 and whole 4. The search finds q = 2,
    // since 4 x 2 <= 10 < 4 x 3. Then 20 against 4 x 5 = 20 is an exact half and 2 is even, so 2.5
    // rounds to 2.
    uint32_t low = 0;
    uint32_t high = static_cast<uint32_t>(reward);
    while (low < high) {
        // Rounding the middle up makes low = middle always move, so the loop ends. The answer
        // never exceeds the reward because the factor is below 1.
        const uint32_t middle = low + (high - low + 1) / 2;
        if (Compare(whole * middle, scaled) <= 0)
            low = middle;
        else
            high = middle - 1;
    }
    // 2 low + 1 fits in 32 bits because low is at most the reward, which is below 2^31. The sign
    // tells whether the remainder is above, at or below a half.
    const int half = Compare(scaled * 2, whole * (2 * low + 1));
    if (half > 0 || (half == 0 && low % 2 == 1))
        ++low;
    return static_cast<int32_t>(low);
}

int32_t PaidReward(const Experiment &rules, int32_t reward, int32_t earlier)
{
    // Callers pass earlierIn's count before counting the visit, so the first visit in a patch pays
    // in full.
    return DepletedReward(reward, rules.depletionFactor(), earlier);
}

int32_t TravelSurcharge(const Experiment &rules, int32_t from, int32_t to)
{
    const int32_t cost = rules.travelCost();
    // No travel cost, or an even layout, means no surcharge.
    if (cost == 0 || rules.patchCount() < 1)
        return 0;
    // The bee's start counts as another patch, so a run's first flight pays the surcharge whenever
    // there is one.
    return from < 1 || PatchOfFlower(rules, from) != PatchOfFlower(rules, to) ? cost : 0;
}

// One counter per patch; an even layout's negative count is clamped to an empty vector. The rules
// are held by value, so the tally does not depend on the caller's copy.
PatchTally::PatchTally(const Experiment &rules)
    : m_rules(rules), m_firstVisits(static_cast<std::size_t>(std::max(rules.patchCount(), 0)), 0)
{
}

int32_t PatchTally::earlierIn(int32_t k) const
{
    const int32_t patch = PatchOfFlower(m_rules, k);
    // A flower in no patch (patch -1) reports 0 earlier visits.
    return patch < 0 ? 0 : m_firstVisits[static_cast<std::size_t>(patch)];
}

void PatchTally::count(int32_t k)
{
    // Callers count only first visits; counting a revisit would deplete the patch twice.
    const int32_t patch = PatchOfFlower(m_rules, k);
    if (patch >= 0)
        m_firstVisits[static_cast<std::size_t>(patch)] = CheckedAdd(m_firstVisits[static_cast<std::size_t>(patch)], 1);
}

std::vector<Stay> StaysOf(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    // Walks the route from the bee's start and cuts it into maximal runs of visits in one patch.
    // The walk keeps its own visited flags and tally, so rewards match what the run paid.
    std::vector<Stay> stays;
    const int32_t count = meadow.flowerCount();
    if (meadow.rules.patchCount() < 1)
        return stays;
    // Flags are per flower: a revisit pays nothing and does not advance the tally.
    std::vector<bool> visited(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    int32_t x = meadow.beeX;
    int32_t y = meadow.beeY;
    int32_t last = 0;
    // The giving-up reward of a stay, once the bee leaves it or the run ends.
    const auto closeStay = [&](Stay &stay, bool left) {
        stay.left = left;
        int32_t richest = 0;
        for (int32_t k = 1; k <= count; ++k) {
            if (PatchOfFlower(meadow.rules, k) == stay.patch && !visited[static_cast<std::size_t>(k - 1)])
                richest = std::max(richest, PaidReward(meadow.rules, meadow[k].reward, tally.earlierIn(k)));
        }
        stay.givingUp = richest;
    };
    for (std::size_t v = 0; v < flowers.size(); ++v) {
        const int32_t k = flowers[v];
        // A number outside the meadow, or the same flower twice in a row, voids the whole route.
        if (k < 1 || k > count || k == last)
            return {};
        const flower &site = meadow[k];
        // The first leg starts at the bee with last 0, so it carries the surcharge.
        const int64_t cost = meadow.LegCost(x, y, site.centreX(), site.centreY()) + TravelSurcharge(meadow.rules, last, k);
        const int32_t patch = PatchOfFlower(meadow.rules, k);
        // A change of patch opens a stay whose entry leg becomes its travel; legs within the patch
        // add to cost instead.
        if (stays.empty() || stays.back().patch != patch) {
            if (!stays.empty())
                closeStay(stays.back(), true);
            Stay stay;
            stay.patch = patch;
            stay.firstVisit = static_cast<int32_t>(v);
            stay.travel = cost;
            stays.push_back(stay);
        } else {
            stays.back().cost += cost;
        }
        Stay &stay = stays.back();
        ++stay.visits;
        // Priced before counting: the third first visit in a patch is depleted by f^2.
        if (!visited[static_cast<std::size_t>(k - 1)]) {
            stay.reward += PaidReward(meadow.rules, site.reward, tally.earlierIn(k));
            tally.count(k);
            visited[static_cast<std::size_t>(k - 1)] = true;
        }
        // The bee moves to the flower's centre even on a revisit.
        x = site.centreX();
        y = site.centreY();
        last = k;
    }
    // The run's last stay is closed with left false, since the bee never flew on.
    if (!stays.empty())
        closeStay(stays.back(), false);
    return stays;
}

namespace {

// Where the tangent from (-travel, 0) touches a stay's curve: the highest rate of the
// currency, the first on a tie.
void placeTangent(StayCurve &curve, bool netGain)
{
    // points[0].cost is minus the travel, so spent at point n is travel plus in-patch cost. touch
    // 0 marks no choice yet, so n = 1 is always taken, and the strict > keeps the first n on a
    // tie. Example: travel 20; after one visit (0, 30) rates 1.5, after two (10, 50) rates about
    // 1.67, so touch moves to 2.
    const int64_t travel = -curve.points.front().cost;
    double bestRate = 0;
    for (std::size_t n = 1; n < curve.points.size(); ++n) {
        const GainPoint &point = curve.points[n];
        const int64_t spent = travel + point.cost;
        const double rate = netGain ? static_cast<double>(point.reward - spent) / static_cast<double>(n)
                                    : (spent > 0 ? static_cast<double>(point.reward) / static_cast<double>(spent) : 0);
        if (curve.touch == 0 || rate > bestRate) {
            bestRate = rate;
            curve.touch = static_cast<int32_t>(n);
        }
    }
    const GainPoint &touch = curve.points[static_cast<std::size_t>(curve.touch)];
    const int64_t spent = travel + touch.cost;
    // The slope is reward per cost under both currencies: the line from (-travel, 0) through the
    // touch point.
    curve.slope = spent > 0 ? static_cast<double>(touch.reward) / static_cast<double>(spent) : 0;
}

} // namespace

std::vector<StayCurve> StayCurvesOf(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    std::vector<StayCurve> curves;
    // The indexing below relies on StaysOf having accepted the route, so every flower number is
    // valid.
    const std::vector<Stay> stays = StaysOf(meadow, flowers);
    if (stays.empty())
        return curves;
    const int32_t count = meadow.flowerCount();
    const bool netGain = meadow.rules.currency == Currency::NetGain;
    std::vector<bool> visited(meadow.flowers.size(), false);
    PatchTally tally(meadow.rules);
    int32_t x = meadow.beeX;
    int32_t y = meadow.beeY;
    // Shared by flown and imagined visits: it pays a first visit into the point and moves the bee.
    const auto fly = [&](int32_t k, GainPoint &point) {
        const flower &site = meadow[k];
        if (!visited[static_cast<std::size_t>(k - 1)]) {
            point.reward += PaidReward(meadow.rules, site.reward, tally.earlierIn(k));
            tally.count(k);
            visited[static_cast<std::size_t>(k - 1)] = true;
        }
        x = site.centreX();
        y = site.centreY();
    };
    for (const Stay &stay : stays) {
        StayCurve curve;
        curve.stay = stay;
        // The entry flight sits left of 0 as travel; resetting cost puts the first visit at cost
        // 0.
        GainPoint point{-stay.travel, 0};
        curve.points.push_back(point);
        point.cost = 0;
        for (int32_t v = 0; v < stay.visits; ++v) {
            const int32_t k = flowers[static_cast<std::size_t>(stay.firstVisit + v)];
            // The first visit's leg is already the stay's travel at points[0], so only later legs
            // add cost.
            if (v > 0)
                point.cost += meadow.LegCost(x, y, meadow[k].centreX(), meadow[k].centreY());
            fly(k, point);
            curve.points.push_back(point);
        }
        // Staying on: a copy of the run's state, so the route itself goes on as it was flown.
        const std::vector<bool> visitedThen = visited;
        const PatchTally tallyThen = tally;
        const int32_t xThen = x;
        const int32_t yThen = y;
        // The visits left in the run bound the extension: in a 20-visit run, a stay that starts at
        // index 5 with 3 visits can gain up to 12 imagined visits.
        for (int32_t v = stay.firstVisit + stay.visits; v < meadow.visitsPerRun(); ++v) {
            int32_t nearest = 0;
            int32_t nearestCost = 0;
            for (int32_t k = 1; k <= count; ++k) {
                if (PatchOfFlower(meadow.rules, k) != stay.patch || visited[static_cast<std::size_t>(k - 1)])
                    continue;
                // No surcharge applies inside one patch, and the strict < keeps the lowest number
                // on a tie.
                const int32_t cost = meadow.LegCost(x, y, meadow[k].centreX(), meadow[k].centreY());
                if (nearest == 0 || cost < nearestCost) {
                    nearest = k;
                    nearestCost = cost;
                }
            }
            // Stops early once every flower of the patch has been visited.
            if (nearest == 0)
                break;
            point.cost += nearestCost;
            fly(nearest, point);
            curve.points.push_back(point);
        }
        visited = visitedThen;
        tally = tallyThen;
        x = xThen;
        y = yThen;
        placeTangent(curve, netGain);
        curves.push_back(std::move(curve));
    }
    return curves;
}

std::vector<std::string> StayTableHeader()
{
    return {Translate("Report", "patch"), Translate("Report", "visits"), Translate("Report", "reward"),
            Translate("Report", "travel"), Translate("Report", "cost in the patch"), Translate("Report", "giving-up reward"), Translate("Report", "theorem leaves after")};
}

std::vector<std::vector<std::string>> StayTableRows(const std::vector<StayCurve> &curves)
{
    std::vector<std::vector<std::string>> rows;
    for (const StayCurve &curve : curves) {
        const Stay &stay = curve.stay;
        // Patches are shown counted from 1; touch fills the column for the visits after which the
        // theorem leaves.
        rows.push_back({std::to_string(stay.patch + 1), std::to_string(stay.visits), std::to_string(stay.reward),
                        std::to_string(stay.travel), std::to_string(stay.cost), std::to_string(stay.givingUp), std::to_string(curve.touch)});
    }
    return rows;
}

double VisitsPerStay(const std::vector<Stay> &stays)
{
    if (stays.empty())
        return 0;
    double visits = 0;
    for (const Stay &stay : stays)
        visits += stay.visits;
    return visits / static_cast<double>(stays.size());
}

double GivingUpReward(const std::vector<Stay> &stays)
{
    double sum = 0;
    int left = 0;
    for (const Stay &stay : stays) {
        if (stay.left) {
            sum += stay.givingUp;
            ++left;
        }
    }
    // Only stays the bee left count; with none left, the last stay's giving-up reward is used.
    if (left > 0)
        return sum / left;
    return stays.empty() ? 0 : stays.back().givingUp;
}

MvtAnswer MvtPrediction(const Meadow &meadow)
{
    MvtAnswer answer;
    const Experiment &rules = meadow.rules;
    const int32_t count = meadow.flowerCount();
    if (rules.patchCount() < 1 || count < 2)
        return answer;
    double rewards = 0;
    double hops = 0;
    double flights = 0;
    int64_t hopCount = 0;
    int64_t flightCount = 0;
    // Every ordered pair of distinct flowers is one leg, 9900 legs for 100 flowers. Each leg is a
    // hop within a patch or a flight between patches, surcharge included.
    for (int32_t a = 1; a <= count; ++a) {
        rewards += meadow[a].reward;
        for (int32_t b = 1; b <= count; ++b) {
            if (a == b)
                continue;
            const double cost = meadow.LegCost(meadow[a].centreX(), meadow[a].centreY(), meadow[b].centreX(), meadow[b].centreY())
                                + TravelSurcharge(rules, a, b);
            if (PatchOfFlower(rules, a) == PatchOfFlower(rules, b)) {
                hops += cost;
                ++hopCount;
            } else {
                flights += cost;
                ++flightCount;
            }
        }
    }
    answer.meanReward = rewards / count;
    answer.hopCost = hopCount > 0 ? hops / static_cast<double>(hopCount) : 0;
    // A meadow of one patch has no flights, so the hop cost is used as travel.
    answer.travelCost = flightCount > 0 ? flights / static_cast<double>(flightCount) : answer.hopCost;
    const DepletionFactor factor = rules.depletionFactor();
    const double f = static_cast<double>(factor.num) / factor.den;
    const bool netGain = rules.currency == Currency::NetGain;
    double gain = 0;
    // next is r f^(n-1) and gain is G(n). Example: r 6, f 0.5, T 10, h 2 give rates 0.6, 0.75,
    // 0.75 and about 0.70, so n = 2, because a tie does not replace the earlier n.
    double next = answer.meanReward;
    for (int32_t n = 1; n <= rules.visitsPerRun(); ++n) {
        gain += next;
        next *= f;
        const double cost = answer.travelCost + (n - 1) * answer.hopCost;
        const double rate = netGain ? (gain - cost) / n : gain / cost;
        // n = 1 always sets the rate, so comparisons start from a real rate rather than the
        // default 0.
        if (n == 1 || rate > answer.rate) {
            answer.rate = rate;
            answer.visitsPerStay = n;
        }
    }
    return answer;
}

std::string MvtComparison(const MvtAnswer &mvt, double bestVisitsPerStay, int32_t visitsPerRun,
                          std::string_view decimalSeparator)
{
    // 0 visits means MvtPrediction gave no answer, as on an even layout.
    if (mvt.visitsPerStay == 0)
        return {};
    // One decimal, rounded half away from zero as the tables show it.
    const long tenths = std::lround(bestVisitsPerStay * 10);
    const std::string best = std::to_string(tenths / 10) + std::string(decimalSeparator) + std::to_string(tenths % 10);
    const std::string text
        = WithArgs(TranslatePlural("Report", "The marginal value theorem leaves a patch after 1 visit; the best route stays %1 on average.",
                                   QT_TRANSLATE_N_NOOP("Report", "The marginal value theorem leaves a patch after %n visits; the best "
                                                                 "route stays %1 on average."),
                                   mvt.visitsPerStay),
                   {best});
    // Within half a visit the two agree and no reason follows.
    if (std::fabs(bestVisitsPerStay - mvt.visitsPerStay) < 0.5)
        return text;
    // Reasons are tried in order: a theorem stay as long as the run, then one over half the run,
    // then differing patches.
    if (mvt.visitsPerStay >= visitsPerRun)
        return text + WithArgs(Translate("Report", " The theorem stays in one patch for the whole run of %1 visits; the best route "
                                                   "leaves for nearer or richer flowers."),
                               {std::to_string(visitsPerRun)});
    if (2 * mvt.visitsPerStay > visitsPerRun)
        return text + WithArgs(Translate("Report", " A run of %1 visits ends before such stays pay off, so the best route's stays "
                                                   "are cut short."),
                               {std::to_string(visitsPerRun)});
    return text + Translate("Report", " Patches differ: the best route stays where the flowers are rich and close and leaves poor ones"
                                      " early, where the theorem takes every patch as the average one.");
}
