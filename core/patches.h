// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"

#include <cstdint>
#include <vector>

// Patches that run dry and travel between them, on a meadow of patches: a first visit to a
// flower pays its reward times the meadow's depletion factor f to the power k, k the first
// visits the run has already made in the flower's patch; a flight that lands in another
// patch than the bee's costs the travel surcharge on top of its leg. Revisits pay 0 and do
// not count.

// The patch of flower k (1-based) as the layouts place them, (k - 1) mod patches; -1 on an
// even layout or for a number below 1.
int32_t PatchOfFlower(const Experiment &rules, int32_t k);

// Round(reward x num^k / den^k), a half to the even neighbour, computed exactly in whole
// numbers. reward >= 0, 0 < num <= den, k >= 0; outside that the reward itself.
int32_t DepletedReward(int32_t reward, DepletionFactor factor, int32_t k);

// What a first visit to flower `to` pays after `earlier` first visits in its patch.
int32_t PaidReward(const Experiment &rules, int32_t reward, int32_t earlier);

// The travel surcharge of a flight from flower `from` (0: the bee's start, which is in no
// patch) to flower `to`: the meadow's travel cost when the two lie in different patches.
int32_t TravelSurcharge(const Experiment &rules, int32_t from, int32_t to);

// The first visits a run has made in each patch.
class PatchTally
{
public:
    explicit PatchTally(const Experiment &rules = {});
    // The first visits made in flower k's patch; 0 on an even layout.
    int32_t earlierIn(int32_t k) const;
    // Counts a first visit to flower k.
    void count(int32_t k);

private:
    Experiment m_rules;
    std::vector<int32_t> m_firstVisits;
};
