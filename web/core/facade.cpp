// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/core/facade.h"

#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/logtext.h"

#include <random>
#include <stdexcept>

namespace web {

// Takes one draw from the random device and passes it through FieldSeedOf.
uint32_t FreshFieldSeed()
{
    // In a browser the random device is the page's crypto.getRandomValues.
    std::random_device device;
    return FieldSeedOf(device());
}

// Any error other than CodeError::Ok throws, carrying the decoder's message as the reason.
FieldId FieldOfCode(std::string_view code)
{
    const FieldCodeReading reading = DecodeFieldCode(code);
    if (reading.error != CodeError::Ok)
        throw std::invalid_argument(reading.message);
    return reading.field();
}

// A negative index throws before any sampling. Otherwise it draws index + 1 meadows and keeps the
// last one: index 2 draws three meadows and solves only the third.
PredictedMeadow PredictMeadow(const FieldId &field, int index, double timeLimitSeconds)
{
    if (index < 0)
        throw std::invalid_argument("A prediction has no meadow " + std::to_string(index));
    PredictedMeadow predicted;
    predicted.field = PredictionSample(field, index + 1).at(static_cast<std::size_t>(index));
    const Meadow meadow = MeadowOf(predicted.field);
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    const BestRoute best = PredictionRoute(meadow, options);
    predicted.measures = MeasureRoute(meadow, best.route.flowers);
    predicted.proven = best.proven;
    return predicted;
}

// Compares the rule with ForagerName of each of the three foragers in turn and returns the first
// that matches.
Forager ForagerNamed(std::string_view rule)
{
    for (const Forager forager : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
        if (rule == ForagerName(forager))
            return forager;
    }
    throw std::invalid_argument("Unknown forager rule: " + std::string(rule));
}

BestRoute SolveBestRouteOn(const Meadow &meadow, int visits, double timeLimitSeconds)
{
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = timeLimitSeconds;
    return SolveBestRoute(meadow, options);
}

// A status value outside the three named cases falls through to "refused".
const char *RunStatusName(RunStatus status)
{
    switch (status) {
    case RunStatus::Refused:
        return "refused";
    case RunStatus::Mismatch:
        return "mismatch";
    case RunStatus::Ok:
        return "ok";
    }
    return "refused";
}

// One set of options serves every open field, and the fields are solved in turn on the calling
// thread.
void SolveFieldsHere(ClassResults &results, int visits, double timeLimitSeconds)
{
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = timeLimitSeconds;
    for (FieldStanding *field : OpenFields(results))
        SolveField(*field, options);
}

} // namespace web
