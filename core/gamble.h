// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"
#include "core/routes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// What a route's first visits pay as sure flowers (its patches run dry included): the sure ones
// summed, and each gamble's r in visiting order.
struct RouteGambles
{
    int64_t sure = 0;
    std::vector<int32_t> gambles;
};
RouteGambles GamblesOfRoute(const Meadow &meadow, const std::vector<int32_t> &flowers);

// The prediction for one gamble count g: the best route under the meadow's currency with
// exactly g gamble first visits (its reward and cost the expected ones), and its exact chance
// to meet the day's need (1 in 1 without a need). No route has the count where `best.route` is
// empty (more gambles than the meadow has flowers of the species, say).
struct GambleCountPrediction
{
    int32_t gambles = 0;
    BestRoute best;
    NeedChance chance;
    bool possible() const { return !best.route.flowers.empty(); }
};
// For g = 0 to the visits per run (options.visits where set); options.gambleFirstVisits is
// ignored, the time limit holds for each g. progress(done, total) after each g.
std::vector<GambleCountPrediction> PredictGambleCounts(const Meadow &meadow, const SolveOptions &options,
                                                       const std::function<void(int, int)> &progress = {});
// The g whose chance is highest (ties: the fewest gambles), and the g whose route is best by
// the currency's expected value (ties: the fewest gambles); -1 when no g has a route.
int32_t MostLikelyGambleCount(const std::vector<GambleCountPrediction> &predictions);
int32_t BestExpectedGambleCount(const std::vector<GambleCountPrediction> &predictions, Currency currency);

// The energy-budget rule's prediction in one line: with a need the best route without a gamble
// meets, avoid the gamble; with one it cannot meet, gamble. Empty without a need or a route.
std::string EnergyBudgetLine(const std::vector<GambleCountPrediction> &predictions, int32_t need);
// The chance as the windows show it: "1/4 = 25.0 %" (the fraction in lowest terms), with the
// decimal separator given.
std::string ChanceText(const NeedChance &chance, std::string_view decimalSeparator);

// The Experiment window's prediction for a gamble field: the chance to meet the need for every
// g, the g that maximises it, the g of the best route by the currency's expected value, and
// their lines as the windows show them.
struct GambleCurve
{
    std::vector<GambleCountPrediction> counts;
    int32_t mostLikely = -1;
    int32_t bestExpected = -1;
    int32_t unproven = 0; // counts whose route is only the best found in the time limit
    bool cancelled = false;
    std::string summary; // the two marked g and their chances
    std::string energyBudget; // EnergyBudgetLine
};
GambleCurve PredictGambleCurve(const Meadow &meadow, const SolveOptions &options, std::string_view decimalSeparator,
                               const std::function<void(int, int)> &progress = {});

// The route a prediction measures on a meadow: with a gamble and a day's need, the route most
// likely to meet the need among every g's best (PredictGambleCounts' routes; ties: the fewest
// gambles, and the counts above a g whose route meets the need for sure are not solved; each
// count gets a quarter of the time limit); on any other meadow the best route under its currency.
BestRoute PredictionRoute(const Meadow &meadow, const SolveOptions &options);

// The run report's lines on a gamble field: each gamble first visit with what it paid
// ("Gambles, visit by visit: 2 paid 20, 5 paid 0."), then with a day's need the chance the
// route's first visits had to meet it and whether the drawn total did. Empty without a gamble.
std::vector<std::string> GambleReportLines(const Meadow &meadow, const std::vector<int32_t> &flowers,
                                           std::string_view decimalSeparator);
