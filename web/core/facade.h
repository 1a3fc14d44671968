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

// One run on a meadow (a seed under a set of rules), as the page holds it: a visit begun is
// booked by handing its record back.
class WebRun
{
public:
    explicit WebRun(uint32_t seed);
    explicit WebRun(const FieldId &field);

    uint32_t seed() const { return m_field.seed; }
    const FieldId &field() const { return m_field; }
    const Run &run() const { return m_run; }

    std::optional<VisitRecord> beginVisit(int32_t px, int32_t py);
    // Books the visit in flight when the record is that visit; false, booking nothing,
    // for any other record.
    bool completeVisit(const VisitRecord &record);
    // What a visit to flower k would cost now, from where the bee is.
    int32_t costFromBee(int32_t k) const;

private:
    FieldId m_field;
    Run m_run;
};

// A seed for a new random meadow from the system's random source.
uint32_t FreshFieldSeed();

// The bee's anchor at each step of a flight from (fromX, fromY) to (toX, toY), as (x, y)
// pairs flattened: the longer axis moves one pixel a step and the other follows the line.
std::vector<int32_t> FlightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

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
