// SPDX-License-Identifier: GPL-3.0-or-later
// Routes on a meadow: scoring a route, its steps, the rule foragers and the proven best route.
#include "web/core/bindings/convert.h"

#include "core/classtable.h"
#include "core/language.h"
#include "core/reporttable.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// Returns null when ScoreRoute reports false for the given flowers; otherwise it returns the
// scored route as an object.
val scoreRoute(const val &field, const val &flowers)
{
    Route scored;
    if (!ScoreRoute(MeadowOf(FieldOf(field)), IntsOf(flowers), scored))
        return val::null();
    return RouteObject(scored);
}

// Each step carries its flower and the Number-converted reward and cost of that step, together
// with the running totals so far.
val routeSteps(const val &field, const val &flowers)
{
    val steps = val::array();
    for (const RouteStep &step : RouteSteps(MeadowOf(FieldOf(field)), IntsOf(flowers))) {
        val item = val::object();
        item.set("flower", step.flower);
        item.set("reward", Number(step.reward));
        item.set("cost", Number(step.cost));
        item.set("totalReward", Number(step.totalReward));
        item.set("totalCost", Number(step.totalCost));
        steps.call<void>("push", item);
    }
    return steps;
}

// visits 0: the meadow's own.
val ruleForager(const val &field, const std::string &rule, int visits)
{
    const Meadow meadow = MeadowOf(FieldOf(field));
    // A visits of 0 becomes meadow.visitsPerRun(). ForagerNamed throws for any rule other than
    // "nearest", "greedy" or "richest".
    return RouteObject(RuleForager(meadow, web::ForagerNamed(rule), visits == 0 ? meadow.visitsPerRun() : visits));
}

// The visit count and the time limit go into the solver options through SolveBestRouteOn, and the
// result is converted by BestRouteObject.
val solveBestRoute(const val &field, int visits, double timeLimitSeconds)
{
    return BestRouteObject(web::SolveBestRouteOn(MeadowOf(FieldOf(field)), visits, timeLimitSeconds));
}

// The page's numbers are truncated toward zero to int64 before formatting, so a reward of 12.9 is
// taken as 12.
std::string percentOfBestText(double reward, double cost, double bestReward, double bestCost,
                              const std::string &separator)
{
    return PercentOfBestText(static_cast<int64_t>(reward), static_cast<int64_t>(cost),
                             static_cast<int64_t>(bestReward), static_cast<int64_t>(bestCost), separator);
}

// The same truncation applies here: 7.5 over 2.9 is formatted as 7 over 2, at the given number of
// decimals.
std::string exactDecimalText(double numerator, double denominator, int decimals, const std::string &separator)
{
    return ExactDecimalText(static_cast<int64_t>(numerator), static_cast<int64_t>(denominator), decimals,
                            separator);
}

// Each caption is translated under the "Report" context before it reaches the page.
val reportTableHeader()
{
    std::vector<std::string> captions;
    for (const std::string_view caption : ReportTableHeader)
        captions.push_back(Translate("Report", caption.data()));
    return ArrayOf(captions);
}

// route null: the name alone; best null while the best route is being solved.
val reportTableRow(const std::string &forager, const val &field, const val &route, const val &best,
                   const std::string &separator)
{
    // A route of null or undefined gives an empty vector here and a null pointer to
    // ReportTableRow, so the row holds the forager's name alone.
    const std::vector<int32_t> flowers = route.isNull() || route.isUndefined() ? std::vector<int32_t>() : IntsOf(route);
    const bool solved = !best.isNull() && !best.isUndefined();
    // bound lives until ReportTableRow returns, which keeps the pointer passed to it valid.
    const BestRoute bound = solved ? BestRouteOf(best) : BestRoute{};
    return ArrayOf(ReportTableRow(forager, MeadowOf(FieldOf(field)), route.isNull() || route.isUndefined() ? nullptr : &flowers,
                                  solved ? &bound : nullptr, separator));
}

// Copies the page's array of string arrays cell by cell. Rows may differ in width, and each row
// keeps its own length.
std::string reportTableText(const std::string &fieldCode, const val &rows, const std::string &proofLine)
{
    std::vector<std::vector<std::string>> cells;
    const auto length = rows["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i) {
        std::vector<std::string> row;
        const val each = rows[i];
        const auto width = each["length"].as<unsigned>();
        for (unsigned j = 0; j < width; ++j)
            row.push_back(each[j].as<std::string>());
        cells.push_back(std::move(row));
    }
    return ReportTableText(fieldCode, cells, proofLine);
}

// best null while the best route is being solved.
std::string proofLine(const val &best, int32_t currency, const std::string &separator)
{
    // With no best route yet, ProofLine gets a null pointer. The currency number is cast to
    // Currency without a range check.
    if (best.isNull() || best.isUndefined())
        return ProofLine(nullptr, static_cast<Currency>(currency), separator);
    const BestRoute bound = BestRouteOf(best);
    return ProofLine(&bound, static_cast<Currency>(currency), separator);
}

} // namespace

// The routes module registers all ten functions through GuardedCall.
EMSCRIPTEN_BINDINGS(flitta_routes)
{
    using namespace emscripten;

    function("scoreRoute", GuardedCall<&scoreRoute>);
    function("routeSteps", GuardedCall<&routeSteps>);
    function("ruleForager", GuardedCall<&ruleForager>);
    function("solveBestRoute", GuardedCall<&solveBestRoute>);
    function("percentOfBestText", GuardedCall<&percentOfBestText>);
    function("exactDecimalText", GuardedCall<&exactDecimalText>);
    function("proofLine", GuardedCall<&proofLine>);
    function("reportTableRow", GuardedCall<&reportTableRow>);
    function("reportTableText", GuardedCall<&reportTableText>);
    function("reportTableHeader", GuardedCall<&reportTableHeader>);
}
