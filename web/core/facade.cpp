// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/core/facade.h"

#include "core/checked.h"
#include "core/fieldcode.h"
#include "core/logtext.h"

#include <random>
#include <stdexcept>

namespace web {

namespace {

// Stands in for the slope of a flight straight up or down (dx = 0): 2 to the power 31.
constexpr float VerticalSlope = 2147483648.0f;

} // namespace

WebRun::WebRun(uint32_t seed)
    : WebRun(FieldId{seed, Experiment{}})
{}

WebRun::WebRun(const FieldId &field)
    : m_field(field)
    , m_run(MeadowOf(field))
{}

std::optional<VisitRecord> WebRun::beginVisit(int32_t px, int32_t py)
{
    return m_run.BeginVisit(px, py);
}

bool WebRun::completeVisit(const VisitRecord &record)
{
    const std::optional<VisitRecord> &inFlight = m_run.inFlight();
    if (!inFlight || inFlight->number != record.number || inFlight->index != record.index)
        return false;
    m_run.CompleteVisit();
    return true;
}

int32_t WebRun::costFromBee(int32_t k) const
{
    return m_run.costOf(k);
}

uint32_t FreshFieldSeed()
{
    // In a browser the random device is the page's crypto.getRandomValues.
    std::random_device device;
    return FieldSeedOf(device());
}

std::vector<int32_t> FlightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // The straight line of the flight, fixed at its start. A tie, a diagonal or no move
    // goes to y.
    const int32_t dx = CheckedSub(toX, fromX);
    const int32_t dy = CheckedSub(toY, fromY);
    const bool xMajor = CheckedAbs(dx) > CheckedAbs(dy);
    // The double quotient of two whole numbers this small never sits on a single-precision
    // half-way point, so converting it rounds as a single division would; b is formed
    // exactly in double precision, then stored in single.
    const float m = dx == 0 ? VerticalSlope : static_cast<float>(static_cast<double>(dy) / dx);
    const float b = static_cast<float>(static_cast<double>(fromY) - static_cast<double>(fromX) * static_cast<double>(m));
    const int32_t first = xMajor ? fromX : fromY;
    const int32_t last = xMajor ? toX : toY;
    const int32_t direction = last > first ? 1 : -1;

    std::vector<int32_t> path;
    for (int32_t v = first;; v += direction) {
        const int32_t minor = xMajor ? Round(static_cast<double>(v) * m + b) : Round((static_cast<double>(v) - b) / m);
        path.push_back(xMajor ? v : minor);
        path.push_back(xMajor ? minor : v);
        if (v == last)
            break;
    }
    return path;
}

FieldId FieldOfCode(std::string_view code)
{
    const FieldCodeReading reading = DecodeFieldCode(code);
    if (reading.error != CodeError::Ok)
        throw std::invalid_argument(reading.message);
    return reading.field();
}

PredictedMeadow PredictMeadow(const FieldId &field, int index, double timeLimitSeconds)
{
    if (index < 0)
        throw std::invalid_argument("A prediction has no meadow " + std::to_string(index));
    PredictedMeadow predicted;
    predicted.field = PredictionSample(field, index + 1).at(static_cast<std::size_t>(index));
    const Meadow meadow = MeadowOf(predicted.field);
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    const BestRoute best = SolveBestRoute(meadow, options);
    predicted.measures = MeasureRoute(meadow, best.route.flowers);
    predicted.proven = best.proven;
    return predicted;
}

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

void SolveFieldsHere(ClassResults &results, int visits, double timeLimitSeconds)
{
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = timeLimitSeconds;
    for (FieldStanding *field : OpenFields(results))
        SolveField(*field, options);
}

} // namespace web
