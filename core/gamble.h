// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <cstdint>
#include <vector>

// Sure thing or gamble. A first visit to a flower of the meadow's gamble species pays odds x r
// or 0, r being what the visit would pay otherwise (its patch run dry included), so the mean
// stays r. Whether it pays is decided at the visit from the field seed and the run's own route
// so far, so a result code recomputes it and a neighbour's screen does not tell it:
//   h = Mix(Mix(seed ^ 0x9E3779B9) ^ (visit << 16) ^ (flower << 8) ^ before)
//   Mix(x): x ^= x >> 16; x *= 0x85EBCA6B; x ^= x >> 13; x *= 0xC2B2AE35; x ^= x >> 16
// in unsigned 32-bit arithmetic, visit the visit's number (1-based), flower its flower's
// number and before the flower visited before it (0 for the bee's start); the gamble pays
// when h mod odds is 0.

// The draw of one visit; every argument as above.
uint32_t GambleDraw(uint32_t seed, int32_t visit, int32_t flower, int32_t before);
// True when flower k is of the meadow's gamble species.
bool IsGambleFlower(const Meadow &meadow, int32_t k);
// What the visit pays: `reward` where flower k is no gamble or pays nothing anyway, else
// odds x reward or 0 by the draw.
int32_t GambledReward(const Meadow &meadow, int32_t visit, int32_t k, int32_t before, int32_t reward);

// The chance that a route meets the day's need, exactly: `sure` is what its sure first visits
// pay, `gambles` what each gamble first visit would pay as a sure flower. Each gamble pays
// odds x r with chance 1/odds, independently (the draws of distinct visits are taken as
// independent, which is what the game's mixing aims at). The chance is
// favourable / odds^gambles.size(), both whole numbers; odds^n stays below 2^63 for n <= 39.
struct NeedChance
{
    uint64_t favourable = 0;
    uint64_t outcomes = 1;
    double value() const { return static_cast<double>(favourable) / static_cast<double>(outcomes); }
};
NeedChance ChanceToMeetNeed(int64_t need, int64_t sure, const std::vector<int32_t> &gambles, int32_t odds);
