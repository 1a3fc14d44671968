// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/classtable/classtable.h"
#include "log/runfile/runfile.h"
#include "model/fieldcode/fieldcode.h"
#include "model/resultcode/resultcode.h"
#include "model/routes/routes.h"
#include "model/runstate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the browser edition asks of the game's core, as plain C++ values. The embind layer
// (bindings.cpp) only converts these to JavaScript; the parity program prints them natively,
// so both builds are checked through the same routines.

namespace web {

struct SpeciesEntry
{
    int32_t number = 0;
    std::string name;
    int32_t reward = 0;
    int32_t count = 0;
    std::string pictureFile;
};
std::vector<SpeciesEntry> SpeciesTable();

// One run on a seed's meadow. The game's run lives in one place, so only the newest WebRun
// is live: an older one refuses presses and books nothing.
class WebRun
{
public:
    explicit WebRun(uint32_t seed);

    uint32_t seed() const { return m_seed; }
    int32_t runNumber() const { return m_run; }
    const FieldLayout &layout() const { return m_layout; }
    bool live() const;

    std::optional<VisitRecord> beginVisit(int32_t px, int32_t py);
    bool completeVisit(const VisitRecord &record);
    int32_t flowerAt(int32_t px, int32_t py) const;
    int32_t visitCount() const;
    int32_t lastFlower() const;
    float totalReward() const;
    float totalCost() const;
    float rewardCostRatio() const;
    bool runOver() const;
    bool endOfRunNoticeDue() const;
    bool flying() const;
    std::vector<int32_t> route() const;
    int32_t beeX() const;
    int32_t beeY() const;
    bool visited(int32_t k) const;
    // What a visit to flower k would pay and charge now, from where the bee is.
    int32_t rewardOf(int32_t k) const;
    int32_t costFromBee(int32_t k) const;

private:
    uint32_t m_seed = 0;
    int32_t m_run = 0;
    FieldLayout m_layout;
};

// The bee's anchor at each step of a flight, as (x, y) pairs flattened.
std::vector<int32_t> FlightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

std::string VisitLineWith(const VisitRecord &record, bool costBenefit, std::string_view separator);
std::vector<std::string> RunSummaryLinesWith(float totalReward, float totalCost, float rewardCostRatio,
                                             bool displaySummary, bool costBenefit, std::string_view separator);
std::string FormatRatioWith(float value, std::string_view separator);

// A seed's meadow as the route routines take it.
RouteMeadow RouteMeadowOf(uint32_t seed);
std::optional<Route> ScoreRouteOn(uint32_t seed, const std::vector<int32_t> &flowers);
// rule: "nearest", "greedy" or "richest"; anything else is an error.
Route RuleForagerOn(uint32_t seed, std::string_view rule, int visits);
// One visit of a route with the totals up to and including it; empty for a route the game
// would refuse.
struct RouteStep
{
    int32_t flower = 0;
    int64_t reward = 0;
    int64_t cost = 0;
    int64_t totalReward = 0;
    int64_t totalCost = 0;
};
std::vector<RouteStep> RouteStepsOn(uint32_t seed, const std::vector<int32_t> &flowers);
// reward / cost of whole totals as the log writes a ratio (the quotient of the two as floats).
std::string RatioTextWith(int64_t reward, int64_t cost, std::string_view separator);
BestRoute SolveBestRouteOn(uint32_t seed, int visits, double timeLimitSeconds);

// "refused", "mismatch" or "ok".
const char *RunStatusName(RunStatus status);

// Fills every field not solved yet on this thread alone.
void SolveFieldsHere(ClassResults &results, int visits, double timeLimitSeconds);

} // namespace web
