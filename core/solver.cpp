// SPDX-License-Identifier: GPL-3.0-or-later
// The best route: beam search and local search for a start, then Dinkelbach steps whose
// inner problem an ng-route dynamic program with decremental state-space relaxation solves
// exactly (the method and its sources are named in routes.h).
#include "core/routes.h"

#include "core/gamble.h"
#include "core/patches.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each flower starts out remembering this many nearest flowers.
constexpr int InitialNeighbours = 6;
constexpr int BeamWidth = 48;
// Where patches run dry a stay's worth shows only after the travel into it: a wider beam.
constexpr int DepletingBeamWidth = 512;
// The rounds and the labels a layer keeps of the search for good walks before the proof.
constexpr int HeuristicRounds = 4;
constexpr std::size_t HeuristicLabels = 4000;
// Beam searches, each ranking by the best ratio found before it: a second one often finds a better start.
constexpr int BeamRounds = 2;
// How many of the dynamic program's best walks are scored as real routes after each run.
constexpr int WalksScored = 16;
// Under a gamble count, up to this many gamble flowers are in every memory set.
constexpr int RememberedGambles = 20;
// Labels expanded between two looks at the clock and the cancel flag.
constexpr int CheckEvery = 256;

struct FlowerSet
{
    uint64_t low = 0;
    uint64_t high = 0;

    bool has(int k) const { return k < 64 ? (low >> k) & 1 : (high >> (k - 64)) & 1; }
    void add(int k)
    {
        if (k < 64)
            low |= uint64_t{1} << k;
        else
            high |= uint64_t{1} << (k - 64);
    }
    FlowerSet operator&(const FlowerSet &other) const { return {low & other.low, high & other.high}; }
    int count() const { return std::popcount(low) + std::popcount(high); }
    bool operator==(const FlowerSet &other) const = default;
};

// Flowers 0 .. n - 1; node n is the bee's start, from which only the first leg leaves.
struct Instance
{
    int n = 0;
    int visits = 0;
    bool netGain = false; // routes are judged by reward - cost, not reward / cost
    std::vector<int64_t> reward;
    std::vector<int64_t> legCost; // (n + 1) rows of n: legCost[from * n + to], travel included
    int64_t cost(int from, int to) const { return legCost[static_cast<size_t>(from) * n + to]; }

    // Patches that run dry: what flower w pays after `earlier` first visits in its patch.
    bool depletes = false;
    std::vector<int> patchOf; // -1 on an even layout
    std::vector<FlowerSet> patchSet;
    int payColumns = 1; // earlier first visits 0 .. visits - 1; more pay at most the last
    std::vector<int64_t> paid; // [flower][earlier]
    int64_t pay(int w, int earlier) const
    {
        return depletes ? paid[static_cast<size_t>(w) * payColumns + std::min(earlier, payColumns - 1)] : reward[w];
    }
    // The flowers of w's patch in a set: the first visits made there, as far as the set knows.
    int earlierIn(const FlowerSet &collected, int w) const
    {
        return depletes && patchOf[w] >= 0 ? (collected & patchSet[patchOf[w]]).count() : 0;
    }

    // Exactly `target` first visits to gamble flowers, when counted; -1 leaves them free.
    int target = -1;
    std::vector<bool> gamble; // [flower], when counted
    FlowerSet gambleSet;
    bool counted() const { return target >= 0; }
    bool isGamble(int w) const { return counted() && gamble[static_cast<size_t>(w)]; }
    // A walk with `made` gamble first visits and `legs` legs still to fly can end on the target.
    bool reachable(int made, int legs) const { return !counted() || (made <= target && target - made <= legs); }
};

// The gamble first visits of a walk.
int GambleVisits(const Instance &inst, const std::vector<int> &walk)
{
    FlowerSet seen;
    int made = 0;
    for (const int k : walk) {
        if (!seen.has(k) && inst.isGamble(k))
            ++made;
        seen.add(k);
    }
    return made;
}

struct Value
{
    int64_t reward = 0;
    int64_t cost = 1;
};

struct Candidate
{
    std::vector<int> walk; // 0-based flowers
    Value value;
};

class Stopwatch
{
public:
    Stopwatch(double seconds, const std::atomic<bool> *cancel)
        : m_start(Clock::now()), m_deadline(m_start + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(seconds))),
          m_cancel(cancel)
    {
    }
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }
    bool expired()
    {
        if (cancelled()) {
            m_stoppedByCancel = true;
            return true;
        }
        return Clock::now() >= m_deadline;
    }
    bool stoppedByCancel() const { return m_stoppedByCancel; }
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }

private:
    Clock::time_point m_start;
    Clock::time_point m_deadline;
    const std::atomic<bool> *m_cancel;
    bool m_stoppedByCancel = false;
};

Value Evaluate(const Instance &inst, const std::vector<int> &walk)
{
    Value value{0, 0};
    FlowerSet collected;
    int at = inst.n;
    for (const int k : walk) {
        value.cost += inst.cost(at, k);
        if (!collected.has(k)) {
            value.reward += inst.pay(k, inst.earlierIn(collected, k));
            collected.add(k);
        }
        at = k;
    }
    return value;
}

int Compare(int64_t a, int64_t b)
{
    return (a > b) - (a < b);
}

bool Acceptable(const std::vector<int> &walk)
{
    for (size_t t = 1; t < walk.size(); ++t) {
        if (walk[t] == walk[t - 1])
            return false;
    }
    return true;
}

class Search
{
public:
    Search(const Instance &inst, Stopwatch &clock) : m_inst(inst), m_clock(clock) {}

    // Offers a walk; keeps it when it beats the best route so far. True when it did.
    bool offer(const std::vector<int> &walk)
    {
        if (static_cast<int>(walk.size()) != m_inst.visits || !Acceptable(walk))
            return false;
        if (m_inst.counted() && GambleVisits(m_inst, walk) != m_inst.target)
            return false;
        const Value value = Evaluate(m_inst, walk);
        if (value.cost <= 0)
            return false;
        if (!m_best.walk.empty()) {
            // The fixed order of routes: higher value, then lower cost, then the smaller sequence.
            const int order = m_inst.netGain ? Compare(value.reward - value.cost, m_best.value.reward - m_best.value.cost)
                                             : CompareRatios(value.reward, value.cost, m_best.value.reward, m_best.value.cost);
            if (order < 0 || (order == 0 && (value.cost > m_best.value.cost ||
                                             (value.cost == m_best.value.cost && walk >= m_best.walk))))
                return false;
        }
        m_best.walk = walk;
        m_best.value = value;
        return true;
    }

    const Candidate &best() const { return m_best; }

    void beam(Value lambda)
    {
        struct Partial
        {
            std::vector<int> walk;
            FlowerSet collected;
            int64_t reward = 0;
            int64_t cost = 0;
            int gambles = 0;
        };
        std::vector<Partial> beam(1);
        for (int depth = 0; depth < m_inst.visits; ++depth) {
            if (m_clock.expired())
                return;
            struct Extension
            {
                int64_t key;
                int from;
                int to;
            };
            std::vector<Extension> extensions;
            for (int b = 0; b < static_cast<int>(beam.size()); ++b) {
                const Partial &p = beam[b];
                const int at = p.walk.empty() ? m_inst.n : p.walk.back();
                const int legs = m_inst.visits - depth - 1;
                for (int k = 0; k < m_inst.n; ++k) {
                    if (k == at || !m_inst.reachable(p.gambles + (!p.collected.has(k) && m_inst.isGamble(k)), legs))
                        continue;
                    const int64_t reward = p.reward + (p.collected.has(k) ? 0 : m_inst.pay(k, m_inst.earlierIn(p.collected, k)));
                    const int64_t cost = p.cost + m_inst.cost(at, k);
                    extensions.push_back({lambda.cost * reward - lambda.reward * cost, b, k});
                }
            }
            // A total order, so the beam does not depend on the sorting routine.
            const auto before = [](const Extension &a, const Extension &b) {
                if (a.key != b.key)
                    return a.key > b.key;
                return a.from != b.from ? a.from < b.from : a.to < b.to;
            };
            // Only the head of the order is needed, unless many of it are alike.
            const int width = m_inst.depletes ? DepletingBeamWidth : BeamWidth;
            size_t sorted = std::min(extensions.size(), static_cast<size_t>(4 * width));
            std::partial_sort(extensions.begin(), extensions.begin() + static_cast<std::ptrdiff_t>(sorted),
                              extensions.end(), before);
            std::vector<Partial> next;
            std::unordered_set<uint64_t> seen;
            for (size_t x = 0; x < extensions.size(); ++x) {
                if (static_cast<int>(next.size()) >= width)
                    break;
                if (x == sorted) {
                    std::sort(extensions.begin() + static_cast<std::ptrdiff_t>(sorted), extensions.end(), before);
                    sorted = extensions.size();
                }
                const Extension &e = extensions[x];
                Partial p = beam[e.from];
                p.walk.push_back(e.to);
                if (!p.collected.has(e.to)) {
                    p.reward += m_inst.pay(e.to, m_inst.earlierIn(p.collected, e.to));
                    p.gambles += m_inst.isGamble(e.to) ? 1 : 0;
                    p.collected.add(e.to);
                }
                p.cost += m_inst.cost(beam[e.from].walk.empty() ? m_inst.n : beam[e.from].walk.back(), e.to);
                // Partial routes with the same last flower and the same flowers collected are
                // alike for the rest of the search; the better one came first.
                const uint64_t key = (p.collected.low * 0x9E3779B97F4A7C15ull) ^ (p.collected.high * 0xC2B2AE3D27D4EB4Full) ^
                                     static_cast<uint64_t>(e.to);
                if (!seen.insert(key).second)
                    continue;
                next.push_back(std::move(p));
            }
            beam = std::move(next);
        }
        for (const Partial &p : beam)
            offer(p.walk);
    }

    // First-improvement local search on the best route until no move helps.
    void polish()
    {
        const int visits = m_inst.visits;
        // Under a gamble count there may be no route yet to polish.
        bool improved = !m_best.walk.empty();
        while (improved && !m_clock.expired()) {
            improved = false;
            const std::vector<int> base = m_best.walk;
            std::vector<int> walk = base;
            // Swap a flower in.
            for (int t = 0; t < visits && !improved; ++t) {
                for (int k = 0; k < m_inst.n && !improved; ++k) {
                    if (k == base[t])
                        continue;
                    walk[t] = k;
                    improved = offer(walk);
                }
                walk[t] = base[t];
            }
            // Relocate one flower.
            for (int t = 0; t < visits && !improved; ++t) {
                for (int u = 0; u < visits && !improved; ++u) {
                    if (u == t)
                        continue;
                    walk = base;
                    const int k = walk[t];
                    walk.erase(walk.begin() + t);
                    walk.insert(walk.begin() + u, k);
                    improved = offer(walk);
                }
            }
            // 2-opt: reverse a stretch.
            for (int a = 0; a < visits && !improved; ++a) {
                for (int b = a + 1; b < visits && !improved; ++b) {
                    walk = base;
                    std::reverse(walk.begin() + a, walk.begin() + b + 1);
                    improved = offer(walk);
                }
            }
            // Or-opt: move a stretch of two or three, either way round.
            for (int length = 2; length <= 3 && !improved; ++length) {
                for (int t = 0; t + length <= visits && !improved; ++t) {
                    for (int u = 0; u + length <= visits && !improved; ++u) {
                        if (u == t)
                            continue;
                        for (int flip = 0; flip < 2 && !improved; ++flip) {
                            std::vector<int> stretch(base.begin() + t, base.begin() + t + length);
                            if (flip)
                                std::reverse(stretch.begin(), stretch.end());
                            walk = base;
                            walk.erase(walk.begin() + t, walk.begin() + t + length);
                            walk.insert(walk.begin() + u, stretch.begin(), stretch.end());
                            improved = offer(walk);
                        }
                    }
                }
            }
        }
    }

private:
    const Instance &m_inst;
    Stopwatch &m_clock;
    Candidate m_best;
};

// Under depletion a label counts the first visits made in each patch, five bits a patch.
constexpr int CountBits = 5;
constexpr uint64_t CountMask = (uint64_t{1} << CountBits) - 1;
constexpr int MaxCountedPatches = 64 / CountBits;

int CountIn(uint64_t counts, int patch)
{
    return static_cast<int>((counts >> (CountBits * patch)) & CountMask);
}

// One more first visit in the patch; a count at its most stays there, which only makes the
// pay it allows larger.
uint64_t CountedOnce(uint64_t counts, int patch)
{
    return CountIn(counts, patch) == static_cast<int>(CountMask) ? counts : counts + (uint64_t{1} << (CountBits * patch));
}

struct Label
{
    FlowerSet memory; // flowers whose reward this walk has surely collected
    uint64_t counts = 0; // first visits per patch, under depletion
    int32_t gambles = 0; // gamble first visits, when counted
    int64_t value = 0;
    int32_t pred = -1;
    int32_t node = 0;
    bool dropped = false; // left out by a search that keeps only the most promising labels
};

// The labels of one layer, found by (node, memory) through an open-addressing index.
class Layer
{
public:
    void clear()
    {
        m_labels.clear();
        std::fill(m_slots.begin(), m_slots.end(), -1);
    }
    const std::vector<Label> &labels() const { return m_labels; }
    // Leaves out all but the `keep` labels of highest score (ties: the label made first).
    template <typename Score>
    void keepBest(std::size_t keep, Score score)
    {
        if (m_labels.size() <= keep)
            return;
        std::vector<std::pair<int64_t, int32_t>> ranked;
        ranked.reserve(m_labels.size());
        for (int32_t i = 0; i < static_cast<int32_t>(m_labels.size()); ++i)
            ranked.emplace_back(-score(m_labels[i]), i);
        std::nth_element(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep), ranked.end());
        for (std::size_t r = keep; r < ranked.size(); ++r)
            m_labels[static_cast<std::size_t>(ranked[r].second)].dropped = true;
    }

    void offer(int node, const FlowerSet &memory, uint64_t counts, int32_t gambles, int64_t value, int32_t pred)
    {
        if (m_slots.empty() || 2 * (m_labels.size() + 1) > m_slots.size())
            grow();
        size_t slot = hash(node, memory, counts, gambles) & (m_slots.size() - 1);
        while (m_slots[slot] >= 0) {
            Label &label = m_labels[m_slots[slot]];
            if (label.node == node && label.memory == memory && label.counts == counts && label.gambles == gambles) {
                // An equal value keeps the label found first.
                if (value > label.value) {
                    label.value = value;
                    label.pred = pred;
                }
                return;
            }
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_slots[slot] = static_cast<int32_t>(m_labels.size());
        m_labels.push_back({memory, counts, gambles, value, pred, node});
    }

private:
    static size_t hash(int node, const FlowerSet &memory, uint64_t counts, int32_t gambles)
    {
        uint64_t h = memory.low * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(gambles) * 0x94D049BB133111EBull;
        h ^= counts * 0xD6E8FEB86659FD93ull;
        h ^= (memory.high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= static_cast<uint64_t>(node) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }
    void grow()
    {
        const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
        m_slots.assign(size, -1);
        for (size_t i = 0; i < m_labels.size(); ++i) {
            size_t slot = hash(m_labels[i].node, m_labels[i].memory, m_labels[i].counts, m_labels[i].gambles) & (size - 1);
            while (m_slots[slot] >= 0)
                slot = (slot + 1) & (size - 1);
            m_slots[slot] = static_cast<int32_t>(i);
        }
    }

    std::vector<Label> m_labels;
    std::vector<int32_t> m_slots;
};

struct Pricing
{
    bool completed = false;
    bool positive = false; // some walk's relaxed value exceeds 0
    int64_t maximum = 0; // the largest relaxed value, when positive
    std::vector<std::vector<int>> walks; // the best walks, best first
    // Under depletion, for each walk, the visits it was paid nothing for and left its patch's
    // count as it was.
    std::vector<std::vector<bool>> uncounted;
};

// The ng-route dynamic program for q x reward - p x cost; under net gain p = q = 1 and
// the floor is the best net gain so far.
class Pricer
{
public:
    Pricer(const Instance &inst, Stopwatch &clock) : m_inst(inst), m_clock(clock), m_layers(inst.visits + 1)
    {
        const int n = inst.n;
        m_memorySets.assign(n, FlowerSet{});
        for (int k = 0; k < n; ++k) {
            std::vector<int> others;
            for (int j = 0; j < n; ++j) {
                if (j != k)
                    others.push_back(j);
            }
            std::stable_sort(others.begin(), others.end(),
                             [&](int a, int b) { return inst.cost(k, a) < inst.cost(k, b); });
            m_memorySets[k].add(k);
            for (int t = 0; t < std::min<int>(InitialNeighbours, static_cast<int>(others.size())); ++t)
                m_memorySets[k].add(others[t]);
            // Few gamble flowers: every walk remembers them all, so the count is exact from the start.
            if (inst.counted() && inst.gambleSet.count() <= RememberedGambles) {
                m_memorySets[k].low |= inst.gambleSet.low;
                m_memorySets[k].high |= inst.gambleSet.high;
            }
        }
        m_cheapestIn.assign(n, std::numeric_limits<int64_t>::max());
        m_cheapestLeg = std::numeric_limits<int64_t>::max();
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                if (a == b)
                    continue;
                m_cheapestIn[b] = std::min(m_cheapestIn[b], inst.cost(a, b));
                m_cheapestLeg = std::min(m_cheapestLeg, inst.cost(a, b));
            }
        }
        // A lone flower has no leg into it; its bounds are never used, but must not overflow.
        if (n < 2) {
            m_cheapestIn.assign(n, 0);
            m_cheapestLeg = 0;
        }
    }

    // Walks whose q x reward - p x cost exceeds floor.
    // With keep > 0, only the keep most promising labels of each layer go on: a search for
    // good walks that proves nothing.
    Pricing run(int64_t p, int64_t q, int64_t floor = 0, std::size_t keep = 0)
    {
        prepare(p, q);
        const int n = m_inst.n;
        const int visits = m_inst.visits;
        for (Layer &layer : m_layers)
            layer.clear();
        m_layers[0].offer(n, FlowerSet{}, 0, 0, -floor, -1);
        int sinceCheck = 0;
        Pricing result;
        for (int k = 0; k < visits; ++k) {
            const int remaining = visits - k - 1;
            const std::vector<Label> &labels = m_layers[k].labels();
            Layer &next = m_layers[k + 1];
            int64_t bestLabel = std::numeric_limits<int64_t>::min() / 2;
            for (const Label &label : labels)
                bestLabel = std::max(bestLabel, label.value);
            for (int32_t index = 0; index < static_cast<int32_t>(labels.size()); ++index) {
                if (++sinceCheck == CheckEvery) {
                    sinceCheck = 0;
                    if (m_clock.expired())
                        return result;
                }
                const Label label = labels[index];
                if (label.dropped)
                    continue;
                const Step *steps = stepsFrom(remaining, label.node, bestLabel);
                for (int s = 0; s < n; ++s) {
                    const Step &step = steps[s];
                    if (step.to < 0 || label.value + step.optimistic <= 0)
                        break;
                    const int w = step.to;
                    int64_t value = label.value + step.gain;
                    // Under the gamble count, a first visit to a gamble flower counts; where the
                    // walk has forgotten some of its gamble first visits, w may be one of them.
                    const bool gamble = m_inst.isGamble(w);
                    const int32_t counted = label.gambles + (gamble ? 1 : 0);
                    const auto allows = [&](int32_t made, int64_t v) { return countAllows(remaining, w, made, v); };
                    const bool forgotGamble = gamble && label.gambles > (label.memory & m_inst.gambleSet).count();
                    if (m_inst.depletes) {
                        const int patch = m_inst.patchOf[w];
                        const int made = CountIn(label.counts, patch);
                        FlowerSet memory = label.memory & m_memorySets[w];
                        memory.add(w);
                        const int64_t revisit = value - q * m_inst.reward[w];
                        if (label.memory.has(w)) {
                            if (allows(label.gambles, revisit) && revisit + boundAfter(remaining, w, made) > 0)
                                next.offer(w, memory, label.counts, label.gambles, revisit, index);
                            continue;
                        }
                        // A first visit pays what the patch still gives and counts. Where the
                        // walk has forgotten some of the patch's first visits, w may be one of
                        // them: a revisit that pays nothing and leaves the count.
                        const int64_t first = value - q * (m_inst.reward[w] - m_inst.pay(w, made));
                        if (allows(counted, first) && first + boundAfter(remaining, w, made + 1) > 0)
                            next.offer(w, memory, CountedOnce(label.counts, patch), counted, first, index);
                        if ((made > (label.memory & m_inst.patchSet[patch]).count() || forgotGamble)
                            && allows(label.gambles, revisit) && revisit + boundAfter(remaining, w, made) > 0)
                            next.offer(w, memory, label.counts, label.gambles, revisit, index);
                        continue;
                    }
                    FlowerSet memory = label.memory & m_memorySets[w];
                    memory.add(w);
                    if (label.memory.has(w)) {
                        value -= q * m_inst.reward[w];
                        if (allows(label.gambles, value) && value + m_bound[static_cast<size_t>(remaining) * n + w] > 0)
                            next.offer(w, memory, 0, label.gambles, value, index);
                        continue;
                    }
                    if (allows(counted, value))
                        next.offer(w, memory, 0, counted, value, index);
                    const int64_t revisit = value - q * m_inst.reward[w];
                    if (forgotGamble && allows(label.gambles, revisit) && revisit + m_bound[static_cast<size_t>(remaining) * n + w] > 0)
                        next.offer(w, memory, 0, label.gambles, revisit, index);
                }
            }
            if (keep > 0 && remaining > 0 && m_inst.depletes) {
                next.keepBest(keep, [&](const Label &label) {
                    return label.value + boundAfter(remaining, label.node, CountIn(label.counts, m_inst.patchOf[label.node]));
                });
            }
        }
        result.completed = true;
        const std::vector<Label> &last = m_layers[visits].labels();
        std::vector<int32_t> order;
        for (int32_t i = 0; i < static_cast<int32_t>(last.size()); ++i) {
            if (!last[i].dropped && (!m_inst.counted() || last[i].gambles == m_inst.target))
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return last[a].value > last[b].value; });
        if (order.empty())
            return result;
        result.positive = true;
        result.maximum = last[order[0]].value;
        for (size_t t = 0; t < order.size() && t < static_cast<size_t>(WalksScored); ++t) {
            result.walks.push_back(walkOf(order[t]));
            result.uncounted.push_back(uncountedOf(order[t]));
        }
        return result;
    }

    // Where the walk collects a flower twice, that flower joins the memory sets of the
    // flowers between, so the next run remembers it. False when the walk collects each once.
    // Under depletion, where a first visit was taken as an uncounted revisit (the walk had
    // forgotten some of the patch's first visits), those forgotten flowers are remembered the
    // same way from their last visit, so the patch's count is known there next time.
    bool remember(const std::vector<int> &walk, const std::vector<bool> &uncounted)
    {
        bool grown = false;
        const auto keep = [&](int flower, int from, int to) {
            for (int u = from; u < to; ++u) {
                if (!m_memorySets[walk[u]].has(flower)) {
                    m_memorySets[walk[u]].add(flower);
                    grown = true;
                }
            }
        };
        // Replays the relaxation along the walk to find the collections it counted.
        FlowerSet memory;
        std::vector<int> collectedAt(m_inst.n, -1);
        std::vector<int> lastAt(m_inst.n, -1);
        for (int t = 0; t < static_cast<int>(walk.size()); ++t) {
            const int w = walk[t];
            if (!memory.has(w)) {
                if (uncounted[t] && collectedAt[w] < 0) {
                    for (int u = 0; u < m_inst.n; ++u) {
                        const bool kin = (m_inst.depletes && m_inst.patchOf[u] == m_inst.patchOf[w])
                                         || (m_inst.isGamble(w) && m_inst.isGamble(u));
                        if (kin && lastAt[u] >= 0 && !memory.has(u))
                            keep(u, lastAt[u] + 1, t);
                    }
                } else if (collectedAt[w] >= 0) {
                    keep(w, collectedAt[w] + 1, t);
                }
                if (collectedAt[w] < 0 || !uncounted[t])
                    collectedAt[w] = t;
            }
            lastAt[w] = t;
            memory = memory & m_memorySets[w];
            memory.add(w);
        }
        return grown;
    }

private:
    struct Step
    {
        int64_t optimistic; // gain of the leg plus the bound for the legs after it
        int64_t gain; // q x reward - p x cost of the leg, the reward paid
        int to; // -1 ends the list
    };

    // Completion bounds and each node's next flowers in the order of their promise.
    void prepare(int64_t p, int64_t q)
    {
        const int n = m_inst.n;
        const int visits = m_inst.visits;
        // Best rewards with their cheapest incoming legs, each flower once; any other leg costs at least the cheapest leg.
        std::vector<int64_t> single(n);
        for (int w = 0; w < n; ++w)
            single[w] = q * m_inst.reward[w] - p * m_cheapestIn[w];
        std::sort(single.begin(), single.end(), std::greater<>());
        std::vector<int64_t> topSum(n + 1, 0);
        for (int m = 0; m < n; ++m)
            topSum[m + 1] = topSum[m] + single[m];
        std::vector<int64_t> distinctBound(visits, 0);
        for (int j = 1; j < visits; ++j) {
            int64_t best = std::numeric_limits<int64_t>::min();
            for (int m = 0; m <= std::min(j, n); ++m)
                best = std::max(best, topSum[m] - (j - m) * p * m_cheapestLeg);
            distinctBound[j] = best;
        }
        m_bound.assign(static_cast<size_t>(visits) * n, 0);
        if (m_inst.depletes)
            prepareDepleting(p, q);
        for (int j = 1; j < visits && !m_inst.depletes; ++j) {
            for (int i = 0; i < n; ++i) {
                int64_t best = std::numeric_limits<int64_t>::min();
                for (int w = 0; w < n; ++w) {
                    if (w != i)
                        best = std::max(best, q * m_inst.reward[w] - p * m_inst.cost(i, w) +
                                                  m_bound[static_cast<size_t>(j - 1) * n + w]);
                }
                m_bound[static_cast<size_t>(j) * n + i] = std::min(best, distinctBound[j]);
            }
        }
        if (m_inst.counted())
            prepareCounted(p, q);
        m_p = p;
        m_q = q;
        m_steps.resize(static_cast<size_t>(visits) * (n + 1) * n);
        m_prepared.assign(static_cast<size_t>(visits) * (n + 1), false);
    }

    // Under depletion: a backward program over (legs left, flower, first visits the walk is
    // sure of in that flower's patch, c). A leg within the patch pays at most what the
    // c-th depletion leaves, a leg into another patch at most the full reward (that patch may
    // be fresh); a revisit may pay nothing and keep c. Capped by the best the patches can pay
    // at all: each patch's rewards, richest first, each depleted by its place, over legs of
    // the cheapest cost.
    void prepareDepleting(int64_t p, int64_t q)
    {
        const int n = m_inst.n;
        const int visits = m_inst.visits;
        const int columns = m_inst.payColumns;
        std::vector<int64_t> gains;
        for (size_t patch = 0; patch < m_inst.patchSet.size(); ++patch) {
            std::vector<int> members;
            for (int w = 0; w < n; ++w) {
                if (m_inst.patchOf[w] == static_cast<int>(patch))
                    members.push_back(w);
            }
            std::stable_sort(members.begin(), members.end(),
                             [&](int a, int b) { return m_inst.reward[a] > m_inst.reward[b]; });
            for (int t = 0; t < static_cast<int>(members.size()); ++t)
                gains.push_back(m_inst.pay(members[t], t));
        }
        std::sort(gains.begin(), gains.end(), std::greater<>());
        std::vector<int64_t> cap(visits, 0);
        int64_t sum = 0;
        for (int j = 1; j < visits; ++j) {
            if (j - 1 < static_cast<int>(gains.size()))
                sum += q * gains[static_cast<size_t>(j - 1)];
            cap[j] = sum - j * p * m_cheapestLeg;
        }
        const auto at = [&](int j, int i, int c) { return (static_cast<size_t>(j) * n + i) * columns + std::min(c, columns - 1); };
        m_boundAfter.assign(static_cast<size_t>(visits) * n * columns, 0);
        std::vector<int64_t> raw(m_boundAfter.size(), 0);
        for (int j = 1; j < visits; ++j) {
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < columns; ++c) {
                    int64_t best = std::numeric_limits<int64_t>::min();
                    for (int w = 0; w < n; ++w) {
                        if (w == i)
                            continue;
                        const bool same = m_inst.patchOf[w] == m_inst.patchOf[i];
                        const int64_t leg = p * m_inst.cost(i, w);
                        const int64_t collect = q * m_inst.pay(w, same ? c : 0) - leg + raw[at(j - 1, w, same ? c + 1 : 1)];
                        const int64_t revisit = -leg + raw[at(j - 1, w, same ? c : 0)];
                        best = std::max({best, collect, revisit});
                    }
                    raw[at(j, i, c)] = best;
                    m_boundAfter[at(j, i, c)] = std::min(best, cap[j]);
                }
                m_bound[static_cast<size_t>(j) * n + i] = m_boundAfter[at(j, i, 0)];
            }
        }
    }

    // Under the gamble count: a backward program over (legs left, flower, gamble first visits
    // still to make) without memory, each leg to a gamble flower either counted and paid or an
    // uncounted revisit that pays nothing, each other leg paid in full. No walk that ends on the
    // count does better from there.
    void prepareCounted(int64_t p, int64_t q)
    {
        const int n = m_inst.n;
        const int visits = m_inst.visits;
        const int columns = m_inst.target + 1;
        m_countBound.assign(static_cast<size_t>(visits) * n * columns, Unreachable);
        const auto at = [&](int j, int i, int t) { return (static_cast<size_t>(j) * n + i) * columns + t; };
        for (int i = 0; i < n; ++i)
            m_countBound[at(0, i, 0)] = 0;
        for (int j = 1; j < visits; ++j) {
            for (int i = 0; i < n; ++i) {
                for (int t = 0; t <= std::min(j, m_inst.target); ++t) {
                    int64_t best = Unreachable;
                    for (int w = 0; w < n; ++w) {
                        if (w == i)
                            continue;
                        const int64_t leg = -p * m_inst.cost(i, w);
                        const int64_t stay = m_countBound[at(j - 1, w, t)];
                        if (m_inst.isGamble(w)) {
                            if (stay > Unreachable)
                                best = std::max(best, leg + stay);
                            if (t > 0 && m_countBound[at(j - 1, w, t - 1)] > Unreachable)
                                best = std::max(best, leg + q * m_inst.reward[w] + m_countBound[at(j - 1, w, t - 1)]);
                        } else if (stay > Unreachable) {
                            best = std::max(best, leg + q * m_inst.reward[w] + stay);
                        }
                    }
                    m_countBound[at(j, i, t)] = best;
                }
            }
        }
    }

    // False when a label at flower w with `made` gamble first visits and value v, j legs left,
    // cannot end on the count above 0.
    bool countAllows(int j, int w, int32_t made, int64_t v) const
    {
        if (!m_inst.counted())
            return true;
        const int t = m_inst.target - made;
        if (t < 0 || t > j)
            return false;
        const int64_t bound = m_countBound[(static_cast<size_t>(j) * m_inst.n + w) * (m_inst.target + 1) + t];
        return bound > Unreachable && v + bound > 0;
    }

    // The completion bound at flower w with j legs left, the walk sure of c first visits in
    // w's patch.
    int64_t boundAfter(int j, int w, int c) const
    {
        return m_boundAfter[(static_cast<size_t>(j) * m_inst.n + w) * m_inst.payColumns + std::min(c, m_inst.payColumns - 1)];
    }

    // The next flowers from a node, most promising first; sorted when first asked for, as
    // pruning leaves many nodes without labels in many layers.
    // Steps whose promise cannot lift the layer's best label above 0 are left out.
    const Step *stepsFrom(int remaining, int i, int64_t bestLabel)
    {
        const int n = m_inst.n;
        const size_t row = static_cast<size_t>(remaining) * (n + 1) + i;
        Step *steps = &m_steps[row * n];
        if (m_prepared[row])
            return steps;
        m_prepared[row] = true;
        int count = 0;
        for (int w = 0; w < n; ++w) {
            if (w == i)
                continue;
            const int64_t gain = m_q * m_inst.reward[w] - m_p * m_inst.cost(i, w);
            const int64_t optimistic = gain + m_bound[static_cast<size_t>(remaining) * n + w];
            if (bestLabel + optimistic > 0)
                steps[count++] = {optimistic, gain, w};
        }
        std::sort(steps, steps + count, [](const Step &a, const Step &b) {
            return a.optimistic != b.optimistic ? a.optimistic > b.optimistic : a.to < b.to;
        });
        if (count < n)
            steps[count] = Step{0, 0, -1};
        return steps;
    }

    std::vector<bool> uncountedOf(int32_t index) const
    {
        std::vector<bool> uncounted(m_inst.visits, false);
        for (int k = m_inst.visits; k >= 1; --k) {
            const Label &label = m_layers[k].labels()[index];
            const Label &before = m_layers[k - 1].labels()[label.pred];
            uncounted[k - 1] = (m_inst.depletes && label.counts == before.counts)
                               || (m_inst.isGamble(label.node) && label.gambles == before.gambles);
            index = label.pred;
        }
        return uncounted;
    }

    std::vector<int> walkOf(int32_t index) const
    {
        std::vector<int> walk(m_inst.visits);
        for (int k = m_inst.visits; k >= 1; --k) {
            const Label &label = m_layers[k].labels()[index];
            walk[k - 1] = label.node;
            index = label.pred;
        }
        return walk;
    }

    const Instance &m_inst;
    Stopwatch &m_clock;
    std::vector<Layer> m_layers;
    std::vector<FlowerSet> m_memorySets;
    std::vector<int64_t> m_cheapestIn;
    int64_t m_cheapestLeg = 0;
    std::vector<int64_t> m_bound; // [remaining legs][flower]
    std::vector<int64_t> m_boundAfter; // [remaining legs][flower][first visits sure of], under depletion
    static constexpr int64_t Unreachable = std::numeric_limits<int64_t>::min() / 4;
    std::vector<int64_t> m_countBound; // [remaining legs][flower][gamble first visits to make], under the count
    std::vector<Step> m_steps; // [remaining legs][node][rank]
    std::vector<bool> m_prepared; // [remaining legs][node]
    int64_t m_p = 0;
    int64_t m_q = 1;
};


} // namespace

BestRoute SolveBestRoute(const Meadow &meadow, const SolveOptions &options)
{
    Stopwatch clock(options.timeLimitSeconds, options.cancel);
    BestRoute result;
    result.boundReward = 0;
    result.boundCost = 1;

    Instance inst;
    inst.n = static_cast<int>(meadow.flowers.size());
    inst.visits = options.visits > 0 ? options.visits : meadow.visitsPerRun();
    inst.netGain = meadow.rules.currency == Currency::NetGain;
    bool solvable = inst.n >= 1 && inst.n <= MaxRouteFlowers && inst.visits >= 1 &&
                    inst.visits <= MaxRouteVisits && (inst.n >= 2 || inst.visits == 1);
    const auto inRange = [](int64_t v) { return v >= -MaxRouteMagnitude && v <= MaxRouteMagnitude; };
    solvable = solvable && inRange(meadow.beeX) && inRange(meadow.beeY);
    // Distances are measured from the centres.
    for (const flower &f : meadow.flowers)
        solvable = solvable && inRange(int64_t{f.x} + FlowerCentre) && inRange(int64_t{f.y} + FlowerCentre)
                   && f.reward >= 0 && f.reward <= MaxRouteMagnitude;
    if (!solvable) {
        result.seconds = clock.elapsed();
        return result;
    }
    inst.reward.resize(inst.n);
    inst.legCost.resize(static_cast<size_t>(inst.n + 1) * inst.n);
    int64_t cheapestStart = std::numeric_limits<int64_t>::max();
    int64_t cheapestLeg = std::numeric_limits<int64_t>::max();
    for (int from = 0; from <= inst.n; ++from) {
        const int32_t fx = from < inst.n ? meadow.flowers[from].centreX() : meadow.beeX;
        const int32_t fy = from < inst.n ? meadow.flowers[from].centreY() : meadow.beeY;
        for (int to = 0; to < inst.n; ++to) {
            const int64_t cost = meadow.LegCost(fx, fy, meadow.flowers[to].centreX(), meadow.flowers[to].centreY())
                                 + TravelSurcharge(meadow.rules, from < inst.n ? from + 1 : 0, to + 1);
            inst.legCost[static_cast<size_t>(from) * inst.n + to] = cost;
            if (from == inst.n)
                cheapestStart = std::min(cheapestStart, cost);
            else if (from != to)
                cheapestLeg = std::min(cheapestLeg, cost);
        }
    }
    for (int k = 0; k < inst.n; ++k)
        inst.reward[k] = meadow.flowers[k].reward;
    const DepletionFactor factor = meadow.rules.depletionFactor();
    inst.depletes = factor.num != factor.den && meadow.rules.patchCount() > 0;
    if (inst.depletes && meadow.rules.patchCount() > MaxCountedPatches) {
        result.seconds = clock.elapsed();
        return result;
    }
    if (inst.depletes) {
        inst.patchSet.assign(static_cast<size_t>(meadow.rules.patchCount()), FlowerSet{});
        inst.patchOf.resize(inst.n);
        for (int k = 0; k < inst.n; ++k) {
            inst.patchOf[k] = PatchOfFlower(meadow.rules, k + 1);
            inst.patchSet[inst.patchOf[k]].add(k);
        }
        inst.payColumns = inst.visits;
        inst.paid.resize(static_cast<size_t>(inst.n) * inst.payColumns);
        for (int k = 0; k < inst.n; ++k) {
            for (int c = 0; c < inst.payColumns; ++c)
                inst.paid[static_cast<size_t>(k) * inst.payColumns + c] = DepletedReward(meadow.flowers[k].reward, factor, c);
        }
    }
    if (options.gambleFirstVisits >= 0) {
        inst.target = options.gambleFirstVisits;
        inst.gamble.resize(inst.n);
        for (int k = 0; k < inst.n; ++k) {
            inst.gamble[k] = IsGambleFlower(meadow, k + 1);
            if (inst.gamble[k])
                inst.gambleSet.add(k);
        }
        // More gamble first visits than gamble flowers or visits: no route, proven at once.
        if (inst.target > inst.gambleSet.count() || inst.target > inst.visits) {
            result.proven = true;
            result.seconds = clock.elapsed();
            return result;
        }
    }
    if (cheapestStart <= 0 || (inst.visits > 1 && cheapestLeg <= 0)) {
        result.seconds = clock.elapsed();
        return result;
    }
    // Every route costs at least this much.
    const int64_t leastCost = cheapestStart + (inst.visits > 1 ? (inst.visits - 1) * cheapestLeg : 0);

    // A first bound: the richest flowers at the least cost.
    {
        std::vector<int64_t> rewards = inst.reward;
        std::sort(rewards.begin(), rewards.end(), std::greater<>());
        int64_t richest = 0;
        for (int t = 0; t < std::min(inst.n, inst.visits); ++t)
            richest += std::max<int64_t>(0, rewards[t]);
        result.boundReward = richest;
        result.boundCost = leastCost;
        result.boundNetGain = richest - leastCost;
    }
    auto tightenBound = [&](int64_t reward, int64_t cost) {
        if (CompareRatios(reward, cost, result.boundReward, result.boundCost) < 0) {
            result.boundReward = reward;
            result.boundCost = cost;
        }
    };

    Search search(inst, clock);
    // A start even when there is no time for more: the rule foragers, and a walk between
    // the two nearest flowers where they are too few.
    for (const Forager rule : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
        std::vector<int> walk;
        for (const int32_t k : RuleForager(meadow, rule, inst.visits).flowers)
            walk.push_back(k - 1);
        search.offer(walk);
    }
    {
        std::vector<int> walk;
        for (int v = 0; v < inst.visits; ++v) {
            const int at = walk.empty() ? inst.n : walk.back();
            int chosen = -1;
            for (int k = 0; k < inst.n; ++k) {
                if (k != at && (chosen < 0 || inst.cost(at, k) < inst.cost(at, chosen)))
                    chosen = k;
            }
            walk.push_back(chosen);
        }
        search.offer(walk);
    }
    // Under the gamble count, the nearest flower that keeps the count reachable, an unvisited
    // gamble when the count needs every leg left: a start wherever a route exists.
    if (inst.counted()) {
        std::vector<int> walk;
        FlowerSet seen;
        int made = 0;
        for (int v = 0; v < inst.visits; ++v) {
            const int at = walk.empty() ? inst.n : walk.back();
            int chosen = -1;
            for (int k = 0; k < inst.n; ++k) {
                const int after = made + (!seen.has(k) && inst.isGamble(k) ? 1 : 0);
                const bool forced = inst.target - made == inst.visits - v;
                if (k == at || !inst.reachable(after, inst.visits - v - 1) || (forced && after == made))
                    continue;
                if (chosen < 0 || inst.cost(at, k) < inst.cost(at, chosen))
                    chosen = k;
            }
            if (chosen < 0)
                break;
            made += !seen.has(chosen) && inst.isGamble(chosen) ? 1 : 0;
            seen.add(chosen);
            walk.push_back(chosen);
        }
        search.offer(walk);
    }
    // Then the beam searches, each polished by local search.
    for (int round = 0; round < BeamRounds; ++round) {
        search.beam(inst.netGain ? Value{1, 1} : search.best().value);
        search.polish();
    }

    Pricer pricer(inst, clock);
    // Where patches run dry, a first proof at a poor start is the dearest part: the pricing
    // kept to its most promising labels finds better routes first.
    for (int round = 0; inst.depletes && round < HeuristicRounds && !clock.expired(); ++round) {
        const Value lambda = inst.netGain ? Value{1, 1} : search.best().value;
        const int64_t floor = inst.netGain ? search.best().value.reward - search.best().value.cost : 0;
        const Pricing pricing = pricer.run(lambda.reward, lambda.cost, floor, HeuristicLabels);
        bool improved = false;
        for (const std::vector<int> &walk : pricing.walks)
            improved = search.offer(walk) || improved;
        if (!improved)
            break;
        search.polish();
    }
    bool stopped = clock.expired();
    while (!stopped) {
        const Value lambda = inst.netGain ? Value{1, 1} : search.best().value;
        const int64_t floor = inst.netGain ? search.best().value.reward - search.best().value.cost : 0;
        const Pricing pricing = pricer.run(lambda.reward, lambda.cost, floor);
        if (!pricing.completed) {
            stopped = true;
            break;
        }
        if (!pricing.positive) {
            result.proven = true;
            break;
        }
        // Every route has q x reward - p x cost <= maximum, and costs at least leastCost;
        // under net gain, no route's reward - cost exceeds floor + maximum.
        if (inst.netGain)
            result.boundNetGain = std::min(result.boundNetGain, floor + pricing.maximum);
        else
            tightenBound(lambda.reward * leastCost + pricing.maximum, lambda.cost * leastCost);
        bool improved = false;
        for (const std::vector<int> &walk : pricing.walks)
            improved = search.offer(walk) || improved;
        if (improved) {
            search.polish();
            continue;
        }
        bool grown = false;
        for (size_t w = 0; w < pricing.walks.size(); ++w)
            grown = pricer.remember(pricing.walks[w], pricing.uncounted[w]) || grown;
        if (!grown) {
            // Cannot happen: a best walk that collects each flower once is a better route.
            break;
        }
        stopped = clock.expired();
    }

    const Candidate &best = search.best();
    if (best.walk.empty()) {
        // No route has the asked-for gamble count: a proof that none exists, or a stop.
        result.boundReward = 0;
        result.boundCost = 1;
        result.boundNetGain = 0;
        result.cancelled = clock.stoppedByCancel() && !result.proven;
        result.seconds = clock.elapsed();
        return result;
    }
    std::vector<int32_t> presses;
    for (const int k : best.walk)
        presses.push_back(k + 1);
    ScoreRoute(meadow, presses, result.route, Gambles::Expected);
    if (result.proven) {
        result.boundReward = result.route.reward;
        result.boundCost = result.route.cost;
        result.boundNetGain = result.route.reward - result.route.cost;
    } else {
        const int64_t divisor = std::gcd(result.boundReward, result.boundCost);
        if (divisor > 1) {
            result.boundReward /= divisor;
            result.boundCost /= divisor;
        }
    }
    result.cancelled = clock.stoppedByCancel() && !result.proven;
    result.seconds = clock.elapsed();
    return result;
}
