// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"
#include "core/meadow.h"

#include <cstdint>
#include <string>
#include <string_view>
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

// A stay: visits in a row within one patch.
struct Stay
{
    int32_t patch = 0;
    int32_t firstVisit = 0; // 0-based index of the stay's first visit in the route
    int32_t visits = 0;
    int64_t reward = 0; // paid within the stay
    int64_t travel = 0; // the cost of the flight that led into the patch
    int64_t cost = 0; // the costs of the flights within the patch, after the first
    // The most the next first visit in the patch would have paid when the bee left: the
    // richest flower not yet visited, depleted by the patch's first visits so far.
    int32_t givingUp = 0;
    bool left = false; // the bee flew on to another patch; false for the run's last stay
};

// The stays of a route the game accepts, on a meadow of patches; empty on an even layout or
// for a route it would refuse.
std::vector<Stay> StaysOf(const Meadow &meadow, const std::vector<int32_t> &flowers);

// A stay as the marginal value theorem draws it: the reward gained within the patch against
// the cost within it, from minus the travel cost that led into the patch.
struct GainPoint
{
    int64_t cost = 0;
    int64_t reward = 0;
};
struct StayCurve
{
    Stay stay;
    // points[0] is (-travel, 0), points[n] the stay after n visits: first the bee's own
    // visits, then what staying on would have gained, each time flying to the nearest flower
    // of the patch not yet visited (the lowest number on a tie), while the run had visits left.
    std::vector<GainPoint> points;
    // The visits after which the stay's rate is highest (the first such), where the theorem
    // leaves: reward / (travel + cost), or under net gain (reward - travel - cost) / visits.
    // The line from points[0] through points[touch] is the theorem's tangent.
    int32_t touch = 0;
    double slope = 0; // the tangent's slope, reward per cost
};

// The curves of a route's stays, in StaysOf's order; empty where StaysOf is.
std::vector<StayCurve> StayCurvesOf(const Meadow &meadow, const std::vector<int32_t> &flowers);

// The run report's table of stays: one row a stay, the patch counted from 1, then its
// visits, reward, travel into the patch, cost within it, giving-up reward and the visits after which the
// theorem's tangent touches.
std::vector<std::string> StayTableHeader();
std::vector<std::vector<std::string>> StayTableRows(const std::vector<StayCurve> &curves);

// The two measures of stays: the mean visits per stay, and the mean giving-up reward of the
// stays the bee left (of the last stay when it never left). Both 0 without stays.
double VisitsPerStay(const std::vector<Stay> &stays);
double GivingUpReward(const std::vector<Stay> &stays);

// The marginal value theorem's own answer (Charnov 1976) on a meadow of patches, from three
// averages: the mean reward r of its flowers, the mean cost h of a hop between two flowers of
// one patch and the mean cost T of a flight into another patch, travel included. A stay of n
// visits gains G(n) = r (1 + f + ... + f^(n-1)) for T + (n - 1) h; the best stay length is
// the n whose rate G(n) / (T + (n - 1) h) is highest (under net gain, (G(n) - T - (n - 1) h)
// / n per visit), where the next flower's r f^n / h (or r f^n - h) falls below that rate.
struct MvtAnswer
{
    double meanReward = 0;
    double hopCost = 0;
    double travelCost = 0;
    int32_t visitsPerStay = 0; // 0 on an even layout
    double rate = 0; // the best rate, reward per cost (net gain per visit under net gain)
};
MvtAnswer MvtPrediction(const Meadow &meadow);

// One line for a window: the theorem's stay beside the best route's mean stay and, where they
// differ by half a visit or more, why (a run of fixed length ends; patches differ).
std::string MvtComparison(const MvtAnswer &mvt, double bestVisitsPerStay, int32_t visitsPerRun,
                          std::string_view decimalSeparator);
