// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Routes on one meadow: what the game would charge and pay for a sequence of presses,
// the simple-rule foragers, and the best route with a proof of its optimality.
// Every routine works on the meadow it is given, under its rules: a first visit pays what the
// flower's patch still gives (patches.h), a flight into another patch pays the travel surcharge.
//
// The best route (SolveBestRoute) maximises total reward / total cost over every sequence
// of presses the game accepts, revisits included; on a meadow whose currency is net gain
// it maximises reward - cost instead, which is the inner problem below at lambda = 1 with
// the best net gain so far as the level to beat. Method:
//  - A start route from a beam search ranked by reward - lambda x cost, polished by local
//    search (swap a flower in, relocate, 2-opt, or-opt).
//  - Dinkelbach's method for fractional programs (W. Dinkelbach, "On nonlinear fractional
//    programming", Management Science 13(7), 1967): with lambda = p/q the best ratio so far,
//    find the route maximising q x reward - p x cost; while that maximum is positive its
//    route is better, so it becomes the new lambda; a maximum of 0 or less proves lambda.
//  - The inner maximum is solved exactly by a forward dynamic program over (visits made,
//    last flower, memory of collected flowers), the ng-route relaxation (R. Baldacci,
//    A. Mingozzi, R. Roberti, "New route relaxation and pricing strategies for the vehicle
//    routing problem", Operations Research 59(5), 2011), tightened by decremental state-space
//    relaxation (G. Righini, M. Salani, "New dynamic programming algorithms for the resource
//    constrained elementary shortest path problem", Networks 51(3), 2008): where the best
//    walk collects one flower's reward twice, that flower joins the memory sets of the
//    flowers on the loop between, and the program runs again.
// What differs from the papers: a revisit is not forbidden but pays nothing (a remembered
// flower pays 0, a forgotten one pays again, which keeps the relaxation an upper bound);
// the memory sets start as each flower's nearest neighbours and only grow, across the
// Dinkelbach steps too; labels are pruned when their value plus a completion bound for the
// remaining legs (the lesser of a backward program without memory and the best rewards with
// their cheapest incoming legs, each flower counted once) cannot exceed 0 - the bound holds
// for the routes the game accepts, which is all the proof needs - and each label tries its
// next flowers in the order of that bound, stopping at the first that cannot; the sixteen
// best walks of every run are scored as routes, which often improves lambda early.
// Where patches run dry (patches.h), a label also counts the first visits made in each patch,
// as the resource vector of a resource-constrained shortest path (Righini and Salani, above),
// so a first visit is paid exactly; where the counted first visits of a flower's patch exceed
// what the memory holds of it, the flower may be a forgotten one, so it may also be taken as a
// revisit that pays nothing and leaves the count (which keeps the relaxation an upper bound),
// and where the best walk did so for a flower never visited before, the forgotten flowers join
// the memory sets as above. The completion bound is then a backward program over (legs left,
// flower, first visits known in its patch), capped by each patch's rewards, richest first,
// depleted by their place. Before the proof, the same program kept to each layer's most
// promising labels (a beam search over labels) looks for better routes, and the start beam is
// wider. The travel surcharge is part of the leg costs.
// Under a gamble count (SolveOptions::gambleFirstVisits, exactly g first visits to gamble
// flowers) a label also carries the gamble first visits made, a resource of the elementary
// shortest path labels (Righini & Salani above): a label that can no longer end on g is dropped,
// where the walk has forgotten some of its gamble first visits a gamble flower may also be an
// uncounted revisit (so the relaxation keeps every real route), that case widens the memory
// like a collection twice, and with at most twenty gamble flowers every memory holds them all.
// Labels are also pruned by a backward program over (legs left, flower, gambles still to make)
// without memory. Only the last layer's labels on g count; the start routes keep the count.
// The bound of a stopped proof: every route costs at least the least cost C0 (cheapest
// first leg, then cheapest legs), so a run at lambda = p/q with maximum V gives
// (p x C0 + V) / (q x C0); before any run, the richest flowers over C0.
//
// Values are compared exactly, as fractions of whole numbers. Ties: when the search meets
// routes of equal value, the one with the lower cost wins, then the one whose flower numbers
// come first in lexicographic order. Other routes of the best value may exist that the search
// never meets (the proof only shows that none is better); the search order is fixed (flowers
// in table order, labels in the order made, no clock or address in any decision), so a meadow
// gives the same route on every machine, unless the time limit stops the search.

struct Route
{
    std::vector<int32_t> flowers; // table numbers, 1-based, in visiting order
    int64_t reward = 0;
    int64_t cost = 0;
};

// The totals the game gives the presses: LegCost between centres, the bee's start first, and
// the travel surcharge; a flower's reward on its first visit only, as its patch has run dry,
// and a gamble's as drawn (gamble.h), or at its mean r where Expected is asked for. False when
// the game would refuse the route: a number outside the meadow, or the same flower twice in a row.
enum class Gambles { Drawn, Expected };
bool ScoreRoute(const Meadow &meadow, const std::vector<int32_t> &flowers, Route &scored,
                Gambles gambles = Gambles::Drawn);

// One visit of a route with the totals up to and including it.
struct RouteStep
{
    int32_t flower = 0;
    int64_t reward = 0;
    int64_t cost = 0;
    int64_t totalReward = 0;
    int64_t totalCost = 0;
};

// The visits of a route the game accepts, each priced by ScoreRoute; empty for a route it
// would refuse.
std::vector<RouteStep> RouteSteps(const Meadow &meadow, const std::vector<int32_t> &flowers);

// a/b against c/d, exactly: negative, zero or positive. Costs are positive.
int CompareRatios(int64_t a, int64_t b, int64_t c, int64_t d);

// Rule foragers never revisit; each press goes to an unvisited flower, by what it pays and
// costs now (its patch run dry, the travel surcharge):
//  Nearest: the cheapest flight (ties: lower number);
//  Greedy: the best reward / cost of that one leg, or the best reward - cost under a
//          net-gain meadow (ties: lower cost, then lower number);
//  Richest: the cheapest flight to a flower of the highest reward still unvisited
//           (ties: lower number).
// A meadow with fewer flowers than visits gives a shorter route.
enum class Forager { Nearest, Greedy, Richest };
Route RuleForager(const Meadow &meadow, Forager rule, int visits);
// "nearest", "greedy", "richest": the names the route table prints.
const char *ForagerName(Forager rule);

// What the solver takes: its memory of collected flowers has 128 bits, and whole-number
// values stay exact with coordinates and rewards of at most a million and a few dozen visits.
constexpr int MaxRouteFlowers = 128;
constexpr int MaxRouteVisits = 64;
constexpr int32_t MaxRouteMagnitude = 1000000;

struct SolveOptions
{
    int visits = 0; // 0: the meadow's visits per run
    double timeLimitSeconds = 2.0;
    const std::atomic<bool> *cancel = nullptr; // checked often; set it to stop early
    // Exactly this many first visits to the meadow's gamble flowers (gamble.h); -1 leaves them
    // free. The best route is then the best among the routes with that count.
    int gambleFirstVisits = -1;
};

struct BestRoute
{
    Route route; // the best route found
    int64_t boundReward = 0; // no route beats boundReward / boundCost
    int64_t boundCost = 1;
    // Under a net-gain meadow: no route's reward - cost exceeds this. boundReward /
    // boundCost is then the best route's own ratio when proven, else only the ratio bound
    // of the first estimate.
    int64_t boundNetGain = 0;
    bool proven = false; // the bound equals the route's value
    bool cancelled = false;
    double seconds = 0;
};

// The best route with a certificate. When the time limit or the cancel flag stops the
// proof, the best route found so far comes back with a bound that still holds. A meadow the
// solver does not take gives an empty route, not proven, bound 0/1: no flowers, a single
// flower for more than one visit, no visits, more than MaxRouteFlowers flowers or
// MaxRouteVisits visits, a coordinate or reward outside 0 (-MaxRouteMagnitude for
// coordinates) to MaxRouteMagnitude, or a leg that costs nothing (two points that coincide).
BestRoute SolveBestRoute(const Meadow &meadow, const SolveOptions &options);
