// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson plans and what Predict compares, for the page: the core's values as plain
// JavaScript objects, as flittacore.d.ts declares them.
#include "web/core/bindings/convert.h"

#include "core/compare.h"
#include "core/conditions.h"
#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/lessonplan.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

using namespace web::js;

namespace {

// Any index outside ReadyExperiments, including -1 for none, gives null.
const ReadyExperiment *ReadyAt(int index)
{
    return index >= 0 && index < static_cast<int>(ReadyExperiments.size()) ? &ReadyExperiments[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// Each route an array of the measures in Measure's order.
std::vector<Measures> RoutesOf(const val &routes)
{
    // Undefined or null gives no routes; otherwise each element must pass MeasuresOf's length
    // check.
    std::vector<Measures> result;
    if (routes.isUndefined() || routes.isNull())
        return result;
    const int count = routes["length"].as<int>();
    for (int i = 0; i < count; ++i)
        result.push_back(MeasuresOf(routes[i]));
    return result;
}

// What Predict compares for the experiment chosen (-1 for none) and the meadow shown.
val conditionsToPredict(int chosen, const std::string &code)
{
    // The shown meadow's seed is kept, and each side of the chosen pair combines it with its own
    // rules, so both conditions are played on the same meadow.
    const FieldId shown = web::FieldOfCode(code);
    const ConditionChoice choice = ConditionsToPredict(ReadyAt(chosen), shown.rules);
    val result = val::object();
    // possible is false when there is no pair; the code keys are then left off entirely and reason
    // says why.
    result.set("possible", choice.pair.has_value());
    result.set("reason", choice.reason);
    if (choice.pair) {
        result.set("firstCode", EncodeFieldCode(FieldId{shown.seed, choice.pair->first}));
        result.set("secondCode", EncodeFieldCode(FieldId{shown.seed, choice.pair->second}));
        result.set("firstName", choice.pair->firstName);
        result.set("secondName", choice.pair->secondName);
        result.set("measure", choice.pair->measure);
        // A ready experiment's position is recovered by pointer difference into ReadyExperiments,
        // so a pointer to the third one gives 2; a pair that came from no ready experiment gives
        // -1.
        result.set("ready", choice.pair->ready ? static_cast<int>(choice.pair->ready - ReadyExperiments.data()) : -1);
    }
    return result;
}

val lessonPlan(int experiment, double seed, const val &firstRoutes, const val &secondRoutes, const std::string &separator)
{
    // The seed arrives as a JavaScript number and is cast to uint32; routes that are left
    // undefined or null become empty lists.
    const LessonPlan plan = LessonPlanOf(experiment, static_cast<uint32_t>(seed), RoutesOf(firstRoutes),
                                         RoutesOf(secondRoutes), separator);
    val result = val::object();
    result.set("title", plan.title);
    result.set("subtitle", plan.subtitle);
    result.set("question", plan.question);
    result.set("idea", plan.idea);
    val conditions = val::array();
    for (const LessonCondition &condition : plan.conditions) {
        val item = val::object();
        item.set("label", condition.label);
        item.set("fieldCode", condition.fieldCode);
        item.set("settings", condition.settings);
        conditions.call<void>("push", item);
    }
    result.set("conditions", conditions);
    result.set("steps", ArrayOf(plan.steps));
    result.set("guess", plan.guess);
    result.set("tableColumns", ArrayOf(plan.tableColumns));
    result.set("tableRows", plan.tableRows);
    result.set("expectedHeading", plan.expectedHeading);
    result.set("figureColumns", ArrayOf(plan.figureColumns));
    val figures = val::array();
    for (const LessonFigure &figure : plan.figures) {
        val item = val::object();
        item.set("measure", figure.measure);
        item.set("values", ArrayOf(figure.values));
        figures.call<void>("push", item);
    }
    result.set("figures", figures);
    result.set("expected", plan.expected);
    result.set("why", plan.why);
    result.set("talk", ArrayOf(plan.talk));
    result.set("sources", plan.sources);
    // Besides the structured parts, the whole plan also goes out as one text from LessonPlanText.
    result.set("text", LessonPlanText(plan));
    return result;
}

} // namespace

// Both calls are guarded, so a bad field code or a route of the wrong length reaches the page as a
// JavaScript Error.
EMSCRIPTEN_BINDINGS(flitta_lessonplan)
{
    emscripten::function("conditionsToPredict", GuardedCall<&conditionsToPredict>);
    emscripten::function("lessonPlan", GuardedCall<&lessonPlan>);
}
