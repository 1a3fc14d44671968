// SPDX-License-Identifier: GPL-3.0-or-later
// Sure thing or gamble: which flowers gamble, and the best route and the chance to meet the
// day's need for every count of gamble first visits.
#include "web/core/bindings/convert.h"

#include "core/gamble.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

bool isGambleFlower(const val &field, int k)
{
    return IsGambleFlower(MeadowOf(FieldOf(field)), k);
}

val CountsArray(const std::vector<GambleCountPrediction> &counts)
{
    val predictions = val::array();
    for (const GambleCountPrediction &p : counts) {
        val item = BestRouteObject(p.best);
        item.set("gambles", p.gambles);
        item.set("possible", p.possible());
        item.set("favourable", static_cast<double>(p.chance.favourable));
        item.set("outcomes", static_cast<double>(p.chance.outcomes));
        item.set("chance", p.chance.value());
        predictions.call<void>("push", item);
    }
    return predictions;
}

val gamblePrediction(const val &field, double timeLimitSeconds)
{
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    return CountsArray(PredictGambleCounts(MeadowOf(FieldOf(field)), options));
}

// The Experiment window's chance curve: every g's prediction, the two marked g and their lines;
// progress(done, total) is called after each g where it is a function.
val gambleCurve(const val &field, double timeLimitSeconds, const std::string &decimalSeparator, const val &progress)
{
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    std::function<void(int, int)> report;
    if (progress.typeOf().as<std::string>() == "function")
        report = [&progress](int done, int total) { progress(done, total); };
    const GambleCurve curve = PredictGambleCurve(MeadowOf(FieldOf(field)), options, decimalSeparator, report);
    val result = val::object();
    result.set("counts", CountsArray(curve.counts));
    result.set("mostLikely", curve.mostLikely);
    result.set("bestExpected", curve.bestExpected);
    result.set("unproven", curve.unproven);
    result.set("summary", curve.summary);
    result.set("energyBudget", curve.energyBudget);
    return result;
}

// The run report's lines on a gamble field: which gambles paid and the chance the route had.
val gambleReportLines(const val &field, const val &flowers, const std::string &decimalSeparator)
{
    val lines = val::array();
    for (const std::string &line : GambleReportLines(MeadowOf(FieldOf(field)), IntsOf(flowers), decimalSeparator))
        lines.call<void>("push", line);
    return lines;
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_gamble)
{
    using namespace emscripten;

    function("isGambleFlower", GuardedCall<&isGambleFlower>);
    function("gamblePrediction", GuardedCall<&gamblePrediction>);
    function("gambleCurve", GuardedCall<&gambleCurve>);
    function("gambleReportLines", GuardedCall<&gambleReportLines>);
}
