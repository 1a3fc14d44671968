// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/core/facade.h"

#include "log/logtext.h"
#include "model/checked.h"
#include "model/meadow.h"
#include "model/routes/meadowsource.h"

#include <stdexcept>
#include <utility>

namespace web {

namespace {

// The species table, loaded once; the pictures belong to the page, so only their names stay.
const std::vector<SpeciesEntry> &loadedSpecies()
{
    static const std::vector<SpeciesEntry> table = [] {
        std::vector<std::string> files;
        LoadSpecies([&](const std::string &fileName) {
            files.push_back(fileName);
            return PictureRef();
        });
        std::vector<SpeciesEntry> entries;
        for (int32_t s = 1; s <= SpeciesCount; ++s) {
            const flowerstat &stat = FlowerStats[s];
            entries.push_back({s, stat.name, stat.reward, stat.count, files.at(static_cast<std::size_t>(s - 1))});
        }
        return entries;
    }();
    return table;
}

// The log's decimal separator is asked for while a text is made: this one, for one call.
class SeparatorForCall
{
public:
    explicit SeparatorForCall(std::string_view separator)
    {
        SetDecimalSeparatorSource([text = std::string(separator)] { return text; });
    }
    ~SeparatorForCall() { SetDecimalSeparatorSource([] { return std::string(FallbackDecimalSeparator); }); }
    SeparatorForCall(const SeparatorForCall &) = delete;
    SeparatorForCall &operator=(const SeparatorForCall &) = delete;
};

// Stands in for the slope of a flight straight up or down (dx = 0): 2 to the power 31.
constexpr float VerticalSlope = 2147483648.0f;

} // namespace

std::vector<SpeciesEntry> SpeciesTable()
{
    return loadedSpecies();
}

WebRun::WebRun(uint32_t seed)
    : m_seed(seed)
{
    loadedSpecies();
    // A Reset: the seed's meadow on the game's tables, then a new run on it.
    LayOutMeadow(seed);
    ResetRunState();
    CurrentFieldSeed = seed;
    m_run = RunNumber;
    m_layout = LayOutField(seed);
}

bool WebRun::live() const
{
    return m_run == RunNumber;
}

std::optional<VisitRecord> WebRun::beginVisit(int32_t px, int32_t py)
{
    if (!live())
        return std::nullopt;
    std::optional<VisitRecord> record = BeginVisit(px, py);
    // The visit's flight starts now: further presses are refused until it is booked.
    if (record)
        Flying = true;
    return record;
}

bool WebRun::completeVisit(const VisitRecord &record)
{
    if (!live() || !BelongsToCurrentRun(record) || !Flying)
        return false;
    // The flight ends with the bee at rest on the target, from where the next leg is measured.
    SetBeePos(record.targetX, record.targetY);
    Flying = false;
    CompleteVisit(record.index);
    return true;
}

int32_t WebRun::flowerAt(int32_t px, int32_t py) const
{
    return live() ? FlowerAt(px, py) : 0;
}

int32_t WebRun::visitCount() const
{
    return VisitCount;
}

int32_t WebRun::lastFlower() const
{
    return LastFlower;
}

float WebRun::totalReward() const
{
    return TotalReward;
}

float WebRun::totalCost() const
{
    return TotalCost;
}

float WebRun::rewardCostRatio() const
{
    return RewardCostRatio;
}

bool WebRun::runOver() const
{
    return !RunActive;
}

bool WebRun::endOfRunNoticeDue() const
{
    return live() && EndOfRunNoticeDue();
}

bool WebRun::flying() const
{
    return live() && Flying;
}

std::vector<int32_t> WebRun::route() const
{
    return RunRoute;
}

int32_t WebRun::beeX() const
{
    return BeeX;
}

int32_t WebRun::beeY() const
{
    return BeeY;
}

bool WebRun::visited(int32_t k) const
{
    return Flowers[k].visited;
}

int32_t WebRun::rewardOf(int32_t k) const
{
    return Flowers[k].reward;
}

int32_t WebRun::costFromBee(int32_t k) const
{
    const flower &target = Flowers[k];
    const int32_t distance = BeeDistance(CheckedAdd(target.x, FlowerCentre), CheckedAdd(target.y, FlowerCentre));
    // As a visit charges it: 4 * d in whole numbers, the division by 5 in extended precision.
    return Round(static_cast<long double>(CheckedMul(4, distance)) / 5.0L);
}

std::vector<int32_t> FlightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // The straight line of the flight, fixed at its start; the longer axis moves one pixel
    // per step and the other follows the line. A tie, a diagonal or no move goes to y.
    const int32_t dx = CheckedSub(toX, fromX);
    const int32_t dy = CheckedSub(toY, fromY);
    const bool xMajor = CheckedAbs(dx) > CheckedAbs(dy);
    // The double quotient of two whole numbers this small never sits on a single-precision
    // half-way point, so converting it rounds as a single division would.
    const float m = dx == 0 ? VerticalSlope : static_cast<float>(static_cast<double>(dy) / dx);
    const float b = static_cast<float>(static_cast<long double>(fromY) - static_cast<long double>(fromX) * m);
    const int32_t first = xMajor ? fromX : fromY;
    const int32_t last = xMajor ? toX : toY;
    const int32_t direction = last > first ? 1 : -1;

    std::vector<int32_t> path;
    for (int32_t v = first;; v += direction) {
        const int32_t minor = xMajor ? Round(static_cast<long double>(v) * m + b)
                                     : Round((static_cast<long double>(v) - b) / m);
        path.push_back(xMajor ? v : minor);
        path.push_back(xMajor ? minor : v);
        if (v == last)
            break;
    }
    return path;
}

std::string VisitLineWith(const VisitRecord &record, bool costBenefit, std::string_view separator)
{
    const SeparatorForCall use(separator);
    return VisitLine(record, costBenefit);
}

std::vector<std::string> RunSummaryLinesWith(float totalReward, float totalCost, float rewardCostRatio,
                                             bool displaySummary, bool costBenefit, std::string_view separator)
{
    const SeparatorForCall use(separator);
    return RunSummaryLines(totalReward, totalCost, rewardCostRatio, displaySummary, costBenefit);
}

std::string FormatRatioWith(float value, std::string_view separator)
{
    const SeparatorForCall use(separator);
    return FormatRatio(value);
}

RouteMeadow RouteMeadowOf(uint32_t seed)
{
    return MeadowFromLayout(LayOutField(seed));
}

std::optional<Route> ScoreRouteOn(uint32_t seed, const std::vector<int32_t> &flowers)
{
    Route scored;
    if (!ScoreRoute(RouteMeadowOf(seed), flowers, scored))
        return std::nullopt;
    return scored;
}

Route RuleForagerOn(uint32_t seed, std::string_view rule, int visits)
{
    for (const Forager forager : {Forager::Nearest, Forager::Greedy, Forager::Richest}) {
        if (rule == ForagerName(forager))
            return RuleForager(RouteMeadowOf(seed), forager, visits);
    }
    throw std::invalid_argument("Unknown forager rule: " + std::string(rule));
}

std::vector<RouteStep> RouteStepsOn(uint32_t seed, const std::vector<int32_t> &flowers)
{
    // Every prefix scored by the route library itself, so the sums are the ones a table shows.
    const RouteMeadow meadow = RouteMeadowOf(seed);
    std::vector<RouteStep> steps;
    std::vector<int32_t> prefix;
    Route before;
    for (const int32_t flower : flowers) {
        prefix.push_back(flower);
        Route scored;
        if (!ScoreRoute(meadow, prefix, scored))
            return {};
        steps.push_back({flower, scored.reward - before.reward, scored.cost - before.cost, scored.reward, scored.cost});
        before = scored;
    }
    return steps;
}

std::string RatioTextWith(int64_t reward, int64_t cost, std::string_view separator)
{
    if (cost <= 0)
        return {};
    return FormatRatioWith(static_cast<float>(reward) / static_cast<float>(cost), separator);
}

BestRoute SolveBestRouteOn(uint32_t seed, int visits, double timeLimitSeconds)
{
    SolveOptions options;
    options.visits = visits;
    options.timeLimitSeconds = timeLimitSeconds;
    return SolveBestRoute(RouteMeadowOf(seed), options);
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
    SolveFieldsOptions options;
    options.solve.visits = visits;
    options.solve.timeLimitSeconds = timeLimitSeconds;
    // No threads in a page opened from a file: one field after the other, on the caller's.
    options.threads = 1;
    SolveFields(results, options);
}

} // namespace web
