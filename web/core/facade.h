// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"
#include "core/experiment.h"
#include "core/meadow.h"
#include "core/routemeasures.h"
#include "core/routes.h"
#include "core/run.h"
#include "core/runfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the browser edition asks of the game's core beyond the core's own routines, as
// plain C++ values. The embind layer (bindings/) only converts values to JavaScript; the
// parity program prints the same values natively, so both builds are checked through the
// same routines.

namespace web {

// A seed for a new random meadow from the system's random source.
uint32_t FreshFieldSeed();


// The meadow a field code of either version names; a code that cannot be read throws
// std::invalid_argument with the reason DecodeFieldCode gives.
FieldId FieldOfCode(std::string_view code);

// The best route of one meadow of a prediction (the index-th of PredictionSample) and its
// measures: PredictMeasures one meadow at a time, so that a caller can tell how far it is
// and stop between meadows. Summarise of the measures of meadows 0 .. n - 1 is
// PredictMeasures(field, n, options).
struct PredictedMeadow
{
    FieldId field;
    Measures measures{};
    bool proven = false;
};
PredictedMeadow PredictMeadow(const FieldId &field, int index, double timeLimitSeconds);

// rule: "nearest", "greedy" or "richest"; anything else is an error.
Forager ForagerNamed(std::string_view rule);
BestRoute SolveBestRouteOn(const Meadow &meadow, int visits, double timeLimitSeconds);

// "refused", "mismatch" or "ok".
const char *RunStatusName(RunStatus status);

// Fills every field not solved yet, one after the other, on the caller's thread.
void SolveFieldsHere(ClassResults &results, int visits, double timeLimitSeconds);

} // namespace web
