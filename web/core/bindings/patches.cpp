// SPDX-License-Identifier: GPL-3.0-or-later
// Patches that run dry: the stays of a route and the marginal value theorem's answer.
#include "web/core/bindings/convert.h"

#include "core/patches.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// Builds the meadow afresh from the field on each call, asks StaysOf for the stays of the given
// flower indices, and turns each stay into a plain object in the order StaysOf returns them.
// Reward, travel and cost go through Number, while patch, firstVisit, visits, givingUp and left
// pass as they are.
val staysOf(const val &field, const val &flowers)
{
    val stays = val::array();
    for (const Stay &stay : StaysOf(MeadowOf(FieldOf(field)), IntsOf(flowers))) {
        val item = val::object();
        item.set("patch", stay.patch);
        item.set("firstVisit", stay.firstVisit);
        item.set("visits", stay.visits);
        item.set("reward", Number(stay.reward));
        item.set("travel", Number(stay.travel));
        item.set("cost", Number(stay.cost));
        item.set("givingUp", stay.givingUp);
        item.set("left", stay.left);
        stays.call<void>("push", item);
    }
    return stays;
}

// Each curve becomes an object holding its stay's patch, visits and left, plus touch and slope.
// Its gain points become an array of {cost, reward} objects, kept in the curve's own order.
val stayCurvesOf(const val &field, const val &flowers)
{
    val curves = val::array();
    for (const StayCurve &curve : StayCurvesOf(MeadowOf(FieldOf(field)), IntsOf(flowers))) {
        val points = val::array();
        for (const GainPoint &point : curve.points) {
            val item = val::object();
            item.set("cost", Number(point.cost));
            item.set("reward", Number(point.reward));
            points.call<void>("push", item);
        }
        val item = val::object();
        item.set("patch", curve.stay.patch);
        item.set("visits", curve.stay.visits);
        item.set("left", curve.stay.left);
        item.set("points", points);
        item.set("touch", curve.touch);
        item.set("slope", curve.slope);
        curves.call<void>("push", item);
    }
    return curves;
}

// Works from the same stays that staysOf lists, so for the same field and flowers the two calls
// always agree.
double visitsPerStay(const val &field, const val &flowers)
{
    return VisitsPerStay(StaysOf(MeadowOf(FieldOf(field)), IntsOf(flowers)));
}

val stayTableHeader()
{
    return ArrayOf(StayTableHeader());
}

// The rows come from StayCurvesOf rather than StaysOf, so they line up with what stayCurvesOf
// returns for the same arguments. Each row reaches the page as an array of strings.
val stayTableRows(const val &field, const val &flowers)
{
    val rows = val::array();
    for (const std::vector<std::string> &row : StayTableRows(StayCurvesOf(MeadowOf(FieldOf(field)), IntsOf(flowers))))
        rows.call<void>("push", ArrayOf(row));
    return rows;
}

// Depends only on the meadow, not on any route, so it needs no flowers argument.
val mvtPrediction(const val &field)
{
    const MvtAnswer answer = MvtPrediction(MeadowOf(FieldOf(field)));
    val result = val::object();
    result.set("meanReward", answer.meanReward);
    result.set("hopCost", answer.hopCost);
    result.set("travelCost", answer.travelCost);
    result.set("visitsPerStay", answer.visitsPerStay);
    result.set("rate", answer.rate);
    return result;
}

// Builds the meadow once and uses it twice: for the prediction and for its own visits per run.
// Both are then set beside the caller's best visits per stay.
std::string mvtComparison(const val &field, double bestVisitsPerStay, const std::string &separator)
{
    const Meadow meadow = MeadowOf(FieldOf(field));
    return MvtComparison(MvtPrediction(meadow), bestVisitsPerStay, meadow.visitsPerRun(), separator);
}

} // namespace

// Every function here is registered through GuardedCall, each under its own name.
EMSCRIPTEN_BINDINGS(flitta_patches)
{
    using namespace emscripten;

    function("staysOf", GuardedCall<&staysOf>);
    function("stayCurvesOf", GuardedCall<&stayCurvesOf>);
    function("visitsPerStay", GuardedCall<&visitsPerStay>);
    function("stayTableHeader", GuardedCall<&stayTableHeader>);
    function("stayTableRows", GuardedCall<&stayTableRows>);
    function("mvtPrediction", GuardedCall<&mvtPrediction>);
    function("mvtComparison", GuardedCall<&mvtComparison>);
}
