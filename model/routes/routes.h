// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Routes on one meadow: what the game would charge and pay for a sequence of presses,
// the simple-rule foragers, and the best route with a proof of its optimality.
// Plain C++, no globals: every routine works on the meadow it is given.

struct RouteSite
{
    int32_t x = 0; // centre point: where the bee flies and distances are measured from
    int32_t y = 0;
    int32_t reward = 0; // the species' reward, paid on the first visit only
    int32_t species = 0; // 1 to 6
};

struct RouteMeadow
{
    std::vector<RouteSite> flowers; // flowers[k - 1] is flower table number k
    int32_t startX = 0; // the bee's start
    int32_t startY = 0;
};

struct Route
{
    std::vector<int32_t> flowers; // table numbers, 1-based, in visiting order
    int64_t reward = 0;
    int64_t cost = 0;
};

// The cost the game charges for one leg: Round(4d/5) of the rounded Euclidean distance.
int32_t LegCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

// The totals the game gives the presses (revisits pay 0). False when the game would refuse
// the route: a number outside the meadow, or the same flower twice in a row.
bool ScoreRoute(const RouteMeadow &meadow, const std::vector<int32_t> &flowers, Route &scored);

// a/b against c/d, exactly: negative, zero or positive. Costs are positive.
int CompareRatios(int64_t a, int64_t b, int64_t c, int64_t d);

enum class Forager { Nearest, Greedy, Richest };
Route RuleForager(const RouteMeadow &meadow, Forager rule, int visits);

struct SolveOptions
{
    int visits = 15;
    double timeLimitSeconds = 2.0;
    const std::atomic<bool> *cancel = nullptr; // checked often; set it to stop early
};

struct BestRoute
{
    Route route; // the best route found
    int64_t boundReward = 0; // no route beats boundReward / boundCost
    int64_t boundCost = 1;
    bool proven = false; // the bound equals the route's value
    bool cancelled = false;
    double seconds = 0;
};

BestRoute SolveBestRoute(const RouteMeadow &meadow, const SolveOptions &options);
