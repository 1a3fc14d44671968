// SPDX-License-Identifier: GPL-3.0-or-later
// Experiments and prediction: the settings and their choices, the ready-made experiments, a
// route's measures and the prediction over a sample of meadows.
#include "web/core/bindings/convert.h"

#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/routemeasures.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// Each table's values are copied into a vector of int32 so that ArrayOf's vector overload builds
// the JavaScript array.
val speciesTables(const std::array<SpeciesTable, 8> &tables)
{
    val result = val::array();
    for (const SpeciesTable &table : tables) {
        val item = val::object();
        item.set("name", std::string(table.name));
        item.set("values", ArrayOf(std::vector<int32_t>(table.values.begin(), table.values.end())));
        result.call<void>("push", item);
    }
    return result;
}

// The choices behind the settings' indices, as the core holds them.
val experimentChoices()
{
    // Gathers the raw tables and ranges that the settings' indices point into, so the page can
    // read each setting's underlying value.
    val result = val::object();
    result.set("rewardTables", speciesTables(RewardTables));
    result.set("countsTables", speciesTables(CountsTables));
    result.set("handlingCosts", ArrayOf(HandlingCosts));
    result.set("visitChoices", ArrayOf(VisitChoices));
    result.set("patchCounts", ArrayOf(PatchCounts));
    result.set("minCostFactor", MinCostFactor);
    result.set("maxCostFactor", MaxCostFactor);
    return result;
}

// The twelve settings in AllSettingChoices' order: the key of RulesObject, the label and every
// choice with its text, as the windows show them; patchesOnly for the two a layout of patches
// needs, gambleOnly for the odds a gamble species needs.
val settingChoices()
{
    // The i-th key names the i-th entry from AllSettingChoices; Keys.at throws std::out_of_range
    // if more entries come than keys, which the guard turns into a JavaScript Error.
    constexpr std::array<const char *, 12> Keys = {"currency", "handling", "costFactor", "rewards",
                                                   "counts",   "layout",   "visits",     "depletion",
                                                   "travel",   "gamble",   "odds",       "need"};
    val result = val::array();
    std::size_t i = 0;
    for (const SettingChoices &setting : AllSettingChoices()) {
        val item = val::object();
        item.set("key", std::string(Keys.at(i++)));
        item.set("label", setting.label);
        item.set("patchesOnly", setting.patchesOnly);
        item.set("gambleOnly", setting.gambleOnly);
        val choices = val::array();
        // Each choice keeps the order the core lists it in, as a {value, text} pair.
        for (const SettingChoice &choice : setting.choices) {
            val entry = val::object();
            entry.set("value", choice.value);
            entry.set("text", choice.text);
            choices.call<void>("push", entry);
        }
        item.set("choices", choices);
        result.call<void>("push", item);
    }
    return result;
}

// Each ready-made experiment carries its two rule sets in RulesObject's shape, so the page can
// pass them straight back to calls that take rules.
val readyExperiments()
{
    val result = val::array();
    for (const ReadyExperiment &ready : ReadyExperiments) {
        val item = val::object();
        item.set("name", std::string(ready.name));
        item.set("question", std::string(ready.question));
        item.set("theory", std::string(ready.theory));
        item.set("measure", std::string(ready.measure));
        item.set("first", RulesObject(ready.first));
        item.set("second", RulesObject(ready.second));
        item.set("firstName", std::string(ready.firstName));
        item.set("secondName", std::string(ready.secondName));
        result.call<void>("push", item);
    }
    return result;
}

// Walks every measure by number from 0 to MeasureCount - 1, so the array's positions line up with
// a Measures array.
val measureTable()
{
    val result = val::array();
    for (int m = 0; m < MeasureCount; ++m) {
        val item = val::object();
        item.set("name", std::string(MeasureName(static_cast<Measure>(m))));
        item.set("meaning", std::string(MeasureMeaning(static_cast<Measure>(m))));
        result.call<void>("push", item);
    }
    return result;
}

val measureRoute(const val &field, const val &flowers)
{
    // The field is resolved to a meadow first; flowers are the route's flower indices in visiting
    // order.
    return MeasuresArray(MeasureRoute(MeadowOf(FieldOf(field)), IntsOf(flowers)));
}

val predictMeadow(const val &field, int index, double timeLimitSeconds)
{
    // The meadow at index in the prediction sample is solved within the time limit; its field code
    // goes out instead of the seed alone, so the page can show or load that exact meadow.
    const web::PredictedMeadow predicted = web::PredictMeadow(FieldOf(field), index, timeLimitSeconds);
    val result = val::object();
    result.set("fieldCode", EncodeFieldCode(predicted.field));
    result.set("measures", MeasuresArray(predicted.measures));
    result.set("proven", predicted.proven);
    return result;
}

// Every route goes through MeasuresOf, so a single route of the wrong length throws and nothing is
// summarised.
val summariseMeasures(const val &routes)
{
    std::vector<Measures> all;
    const auto length = routes["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        all.push_back(MeasuresOf(routes[i]));
    return SummaryObject(Summarise(all));
}

// The whole prediction in one call, progress(done, total) after each meadow.
val predictMeasures(const val &field, int count, double timeLimitSeconds, const val &progress)
{
    // All options but the time limit keep SolveOptions' defaults.
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    return SummaryObject(PredictMeasures(FieldOf(field), count, options, [&](int done, int total) {
        // Checked on each call, so a caller may pass undefined or any non-function and simply get
        // no progress reports.
        if (progress.typeOf().as<std::string>() == "function")
            progress(done, total);
    }));
}

} // namespace

// Every function is bound through GuardedCall, so any C++ exception reaches the page as a
// JavaScript Error; note that the page's measures is measureTable.
EMSCRIPTEN_BINDINGS(flitta_experiments)
{
    using namespace emscripten;

    constant("predictionMeadows", PredictionMeadows);

    function("experimentChoices", GuardedCall<&experimentChoices>);
    function("settingChoices", GuardedCall<&settingChoices>);
    function("readyExperiments", GuardedCall<&readyExperiments>);
    function("measures", GuardedCall<&measureTable>);
    function("measureRoute", GuardedCall<&measureRoute>);
    function("predictMeadow", GuardedCall<&predictMeadow>);
    function("summariseMeasures", GuardedCall<&summariseMeasures>);
    function("predictMeasures", GuardedCall<&predictMeasures>);
}
