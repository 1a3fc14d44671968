// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/patches.h"

#include "core/checked.h"

#include <algorithm>

namespace {

// An unsigned whole number of any size, least significant 32-bit word first: num^k and
// den^k outgrow 128 bits long before a reward of a million has run dry.
class Natural
{
public:
    explicit Natural(uint32_t value) : m_words{value} {}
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
    friend Natural operator*(Natural a, uint32_t factor) { return a *= factor; }
    friend int Compare(const Natural &a, const Natural &b)
    {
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
        while (m_words.size() > 1 && m_words.back() == 0)
            m_words.pop_back();
    }
    std::vector<uint32_t> m_words;
};

} // namespace

int32_t PatchOfFlower(const Experiment &rules, int32_t k)
{
    const int32_t patches = rules.patchCount();
    if (patches < 1 || k < 1)
        return -1;
    return (k - 1) % patches;
}

int32_t DepletedReward(int32_t reward, DepletionFactor factor, int32_t k)
{
    if (reward <= 0 || k <= 0 || factor.num <= 0 || factor.num >= factor.den)
        return reward;
    // x = reward num^k / den^k. The quotient q is the largest with q den^k <= reward num^k,
    // found by halving [0, reward]; then 2 reward num^k against (2q + 1) den^k rounds it.
    Natural scaled(static_cast<uint32_t>(reward));
    Natural whole(1);
    for (int32_t i = 0; i < k; ++i) {
        scaled *= static_cast<uint32_t>(factor.num);
        whole *= static_cast<uint32_t>(factor.den);
        // Below a half it rounds to 0, and further factors only make it smaller.
        if (Compare(scaled * 2, whole) < 0)
            return 0;
    }
    uint32_t low = 0;
    uint32_t high = static_cast<uint32_t>(reward);
    while (low < high) {
        const uint32_t middle = low + (high - low + 1) / 2;
        if (Compare(whole * middle, scaled) <= 0)
            low = middle;
        else
            high = middle - 1;
    }
    const int half = Compare(scaled * 2, whole * (2 * low + 1));
    if (half > 0 || (half == 0 && low % 2 == 1))
        ++low;
    return static_cast<int32_t>(low);
}

int32_t PaidReward(const Experiment &rules, int32_t reward, int32_t earlier)
{
    return DepletedReward(reward, rules.depletionFactor(), earlier);
}

int32_t TravelSurcharge(const Experiment &rules, int32_t from, int32_t to)
{
    const int32_t cost = rules.travelCost();
    if (cost == 0 || rules.patchCount() < 1)
        return 0;
    return from < 1 || PatchOfFlower(rules, from) != PatchOfFlower(rules, to) ? cost : 0;
}

PatchTally::PatchTally(const Experiment &rules)
    : m_rules(rules), m_firstVisits(static_cast<std::size_t>(std::max(rules.patchCount(), 0)), 0)
{
}

int32_t PatchTally::earlierIn(int32_t k) const
{
    const int32_t patch = PatchOfFlower(m_rules, k);
    return patch < 0 ? 0 : m_firstVisits[static_cast<std::size_t>(patch)];
}

void PatchTally::count(int32_t k)
{
    const int32_t patch = PatchOfFlower(m_rules, k);
    if (patch >= 0)
        m_firstVisits[static_cast<std::size_t>(patch)] = CheckedAdd(m_firstVisits[static_cast<std::size_t>(patch)], 1);
}
