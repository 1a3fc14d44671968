// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field solved by hand: the rule foragers as SolveField finds them, and for the best
// route the best of those, proven. The solver's own route depends on its time limit; this
// one is the same on every machine.
#include "core/classtable.h"

#include <algorithm>

inline void HandSolve(FieldStanding &field)
{
    const int visits = field.meadow.visitsPerRun();
    field.nearest = RuleForager(field.meadow, Forager::Nearest, visits);
    field.greedy = RuleForager(field.meadow, Forager::Greedy, visits);
    field.richest = RuleForager(field.meadow, Forager::Richest, visits);
    const Route *best = &field.nearest;
    for (const Route *route : {&field.greedy, &field.richest})
        if (CompareRatios(route->reward, route->cost, best->reward, best->cost) > 0)
            best = route;
    field.best = {};
    field.best.route = *best;
    field.best.boundReward = best->reward;
    field.best.boundCost = best->cost;
    field.best.boundNetGain = best->reward - best->cost;
    field.best.proven = true;
    field.solved = true;
}

inline void HandSolve(ClassResults &results, const FieldId &field)
{
    HandSolve(results.fields.at(field));
}
