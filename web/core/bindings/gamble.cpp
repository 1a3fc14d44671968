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

val gamblePrediction(const val &field, double timeLimitSeconds)
{
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    val predictions = val::array();
    for (const GambleCountPrediction &p : PredictGambleCounts(MeadowOf(FieldOf(field)), options)) {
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

} // namespace

EMSCRIPTEN_BINDINGS(flitta_gamble)
{
    using namespace emscripten;

    function("isGambleFlower", GuardedCall<&isGambleFlower>);
    function("gamblePrediction", GuardedCall<&gamblePrediction>);
}
