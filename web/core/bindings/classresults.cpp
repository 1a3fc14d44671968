// SPDX-License-Identifier: GPL-3.0-or-later
// A class's results: its runs and fields, the class table, and the comparison of two fields.
#include "web/core/bindings/convert.h"

#include "core/classgamble.h"
#include "core/classtable.h"
#include "core/comparison.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// A condition as the page holds it: {fieldCode, runs?, best?, prediction?}, each left out
// (or null) while not known.
ComparedCondition comparedOf(const val &object)
{
    ComparedCondition condition;
    // fieldCode is the one member the page must always give; the field itself is worked out from
    // the code here rather than sent by the page.
    condition.fieldCode = object["fieldCode"].as<std::string>();
    condition.field = web::FieldOfCode(condition.fieldCode);
    // Runs are passed to SummaryOf as given, with no check for a missing or null value.
    condition.runs = SummaryOf(object["runs"]);
    const val best = object["best"];
    // Solved is true only when best is present and not null, and best's measures are read only
    // then, so an absent best leaves condition.best as it was built.
    condition.solved = !best.isUndefined() && !best.isNull();
    if (condition.solved)
        condition.best = MeasuresOf(best);
    const val prediction = object["prediction"];
    condition.predicted = !prediction.isUndefined() && !prediction.isNull();
    // The prediction goes through SummaryOf whether or not it was given; the predicted flag is
    // what tells later code whether to heed it.
    condition.prediction = SummaryOf(prediction);
    return condition;
}

// Two fields side by side, as the desktop's Compare page and its export show them.
val compareConditions(const val &firstObject, const val &secondObject, const std::string &separator)
{
    // Both sides are read in full before any row is built, and the same two conditions feed both
    // the rows and the export text below.
    const ComparedCondition first = comparedOf(firstObject);
    const ComparedCondition second = comparedOf(secondObject);
    val rows = val::array();
    for (const CompareRow &compared : CompareRows(first, second, separator)) {
        val row = val::object();
        // The measure's name is translated under the "Experiment" context, while its meaning is
        // passed on as CompareRows' own text.
        row.set("measure", Translate("Experiment", MeasureName(compared.measure).data()));
        row.set("meaning", std::string(MeasureMeaning(compared.measure)));
        val sides = val::array();
        // Each row's conditions become its sides array in the order CompareRows gives them, so the
        // page pairs them with its own conditions by position.
        for (const CompareRow::Condition &condition : compared.conditions) {
            val side = val::object();
            side.set("runs", condition.runs.text);
            side.set("best", condition.best.text);
            side.set("predicted", condition.predicted.text);
            sides.call<void>("push", side);
        }
        row.set("conditions", sides);
        row.set("classDifference", compared.classDifference.text);
        row.set("predictedDifference", compared.predictedDifference.text);
        // The direction goes out as text, so the page need not know how the direction values are
        // numbered.
        row.set("moved", std::string(DirectionText(compared.direction)));
        rows.call<void>("push", row);
    }
    val result = val::object();
    result.set("rows", rows);
    // The plain text for export is built by ComparisonText from the same conditions and separator,
    // apart from the rows above.
    result.set("text", ComparisonText(first, second, separator));
    return result;
}

// The two fields a comparison starts with, as indices into the codes.
val defaultConditions(const val &codes)
{
    // Codes are turned into fields in the array's order, so the two indices DefaultConditions
    // returns point back into the page's own codes array.
    std::vector<FieldId> fields;
    const auto length = codes["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        fields.push_back(web::FieldOfCode(codes[i].as<std::string>()));
    const auto [first, second] = DefaultConditions(fields);
    return ArrayOf(std::vector<int>{first, second});
}

// The Gamble page's figures as the page holds them: the need, the runs that met it and each
// counted pupil, with the texts the desktop's table shows.
val GambleObject(const ClassGamble &gamble, const std::string &separator)
{
    val pupils = val::array();
    for (const PupilGamble &pupil : gamble.pupils) {
        val item = val::object();
        item.set("player", pupil.player);
        item.set("gambleShare", pupil.gambleShare);
        // The share and the chance each go out twice: raw for sorting and sums, and as text with
        // three decimals and the page's separator for display.
        item.set("shareText", FixedDecimalText(pupil.gambleShare, 3, separator));
        // Reward goes through Number, as in the class rows, rather than being set directly.
        item.set("reward", Number(pupil.reward));
        item.set("met", pupil.met);
        item.set("chance", pupil.chance);
        item.set("chanceText", FixedDecimalText(pupil.chance, 3, separator));
        pupils.call<void>("push", item);
    }
    val result = val::object();
    result.set("need", gamble.need);
    result.set("met", gamble.met);
    result.set("pupils", pupils);
    return result;
}

// The class's line under the Gamble page, with the prediction's chance where one is given
// (a MeasureSummary, or null); gamble is {need, met, counted}.
std::string classGambleLine(const val &gambleObject, const val &prediction, const std::string &separator)
{
    // Only need, met and the count of pupils are rebuilt; the pupils are default entries, so no
    // pupil's own figures reach ClassGambleLine.
    ClassGamble gamble;
    gamble.need = gambleObject["need"].as<int32_t>();
    gamble.met = gambleObject["met"].as<int>();
    gamble.pupils.resize(gambleObject["counted"].as<unsigned>());
    // The summary is built even when no prediction was given, but its address is passed only when
    // one was, otherwise nullptr.
    const bool predicted = !prediction.isUndefined() && !prediction.isNull();
    const MeasureSummary summary = SummaryOf(prediction);
    return ClassGambleLine(gamble, predicted ? &summary : nullptr, separator);
}

// Holds one ClassResults for the page: runs come in through the add methods, fields are solved all
// at once or one per call, and the read methods turn the current state into plain JavaScript
// objects and text.
class JsClassResults
{
public:
    void addRunText(const std::string &source, const val &bytes)
    {
        // Each call that changes or searches m_results goes through Guarded; runCount, fields,
        // rows and tableText call straight through.
        Guarded([&] { AddRunText(m_results, source, BytesOf(bytes)); });
    }
    int addResultCodes(const std::string &source, const std::string &text)
    {
        // AddResultCodes' result is narrowed to int for JavaScript.
        return Guarded([&] { return static_cast<int>(AddResultCodes(m_results, source, text)); });
    }
    void addUnreadable(const std::string &source, const std::string &reason)
    {
        Guarded([&] { AddUnreadable(m_results, source, reason); });
    }
    void solveFields(int visits, double timeLimitSeconds)
    {
        Guarded([&] { web::SolveFieldsHere(m_results, visits, timeLimitSeconds); });
    }
    // One field at a time, so that the caller can tell how far it is; false when none was open.
    bool solveNextField(int visits, double timeLimitSeconds)
    {
        return Guarded([&] {
            // The open list is built afresh on every call and only its front is solved, so the
            // caller can loop and check openFieldCount between calls to show progress.
            const std::vector<FieldStanding *> open = OpenFields(m_results);
            if (open.empty())
                return false;
            SolveOptions options;
            options.visits = visits;
            options.timeLimitSeconds = timeLimitSeconds;
            SolveField(*open.front(), options);
            return true;
        });
    }
    int openFieldCount()
    {
        return Guarded([&] { return static_cast<int>(OpenFields(m_results).size()); });
    }
    // Reads the count of runs directly from m_results.
    int runCount() const { return static_cast<int>(m_results.runs.size()); }
    val fields() const
    {
        val fields = val::array();
        // Fields go out in fieldOrder; at() means every id there must have an entry in fields.
        for (const FieldId &fieldId : m_results.fieldOrder) {
            const FieldStanding &field = m_results.fields.at(fieldId);
            val item = val::object();
            item.set("seed", fieldId.seed);
            item.set("fieldCode", field.fieldCode);
            SetRuleTexts(item, fieldId.rules);
            item.set("solved", field.solved);
            // Proven is false for any unsolved field whatever best holds, and best is only set
            // once the field is solved, so the page sees it missing until then.
            item.set("proven", field.solved && field.best.proven);
            if (field.solved)
                item.set("best", BestRouteObject(field.best));
            fields.call<void>("push", item);
        }
        return fields;
    }
    val rows() const
    {
        val rows = val::array();
        for (const ClassRow &row : ClassRows(m_results)) {
            val item = val::object();
            item.set("forager", row.forager());
            // Run and visits are turned into doubles so JavaScript gets plain numbers.
            item.set("run", static_cast<double>(row.run));
            item.set("seed", row.seed);
            item.set("rules", RulesObject(row.rules));
            item.set("field", row.field);
            item.set("player", row.player);
            item.set("hasFigures", row.hasFigures);
            item.set("visits", static_cast<double>(row.visits));
            item.set("reward", Number(row.reward));
            item.set("cost", Number(row.cost));
            item.set("hasBest", row.hasBest);
            item.set("bestReward", Number(row.bestReward));
            item.set("bestCost", Number(row.bestCost));
            item.set("rank", row.rank);
            item.set("status", StatusText(row));
            // statusWord stays untranslated for the page's own checks, while statusName is the
            // same word translated under the "ClassResults" context for display.
            item.set("statusWord", std::string(StatusWord(row.status)));
            item.set("statusName", Translate("ClassResults", StatusWord(row.status).data()));
            item.set("reason", row.reason);
            // Only rows that are not the forager's look up their run, so a forager row never
            // indexes m_results.runs.
            if (!row.forager()) {
                const ClassRun &run = m_results.runs.at(row.run);
                item.set("source", run.source);
                item.set("flowers", ArrayOf(run.reading.flowers));
            }
            rows.call<void>("push", item);
        }
        return rows;
    }
    std::string tableText(const std::string &separator) const { return ClassTableText(m_results, separator); }
    // The counted runs of the field with this code, measured; null for a field no run came from.
    val fieldMeasures(const std::string &fieldCode) const
    {
        return Guarded([&] {
            const FieldStanding *field = FindField(m_results, fieldCode);
            // A code that matches no field gives null instead of an empty summary.
            return field ? SummaryObject(ClassMeasures(m_results, field->field())) : val::null();
        });
    }
    // The measures of a field's best route; null until the field is solved.
    val bestMeasures(const std::string &fieldCode) const
    {
        return Guarded([&] {
            const FieldStanding *field = FindField(m_results, fieldCode);
            // The best route's measures are worked out afresh from the meadow and the route's
            // flowers on each call, not stored.
            return field && field->solved ? MeasuresArray(MeasureRoute(field->meadow, field->best.route.flowers))
                                          : val::null();
        });
    }

    // The Gamble page of the field with this code: null for a field without a gamble or a day's
    // need, or that no run came from.
    val gamble(const std::string &fieldCode, const std::string &separator) const
    {
        return Guarded([&] {
            const FieldStanding *field = FindField(m_results, fieldCode);
            // A field gets a Gamble page when it has a gamble species or a positive day's need;
            // for example gambleSpecies 0 with dayNeed 3 gives a page, while gambleSpecies 0 with
            // dayNeed 0 gives null.
            if (!field || (field->rules.gambleSpecies() == 0 && field->rules.dayNeed() <= 0))
                return val::null();
            return GambleObject(ClassGambleOf(m_results, field->field()), separator);
        });
    }

private:
    ClassResults m_results;
};

double runValue(int32_t currency, double reward, double cost)
{
    // JavaScript sends reward and cost as doubles; the casts drop any fraction toward zero, so
    // 12.9 becomes 12 before RunValue sees it.
    return RunValue(static_cast<Currency>(currency), static_cast<int64_t>(reward), static_cast<int64_t>(cost));
}

std::string runValueText(int32_t currency, double value, const std::string &separator)
{
    return RunValueText(static_cast<Currency>(currency), value, separator);
}

double median(const val &values)
{
    std::vector<double> numbers;
    // Each entry is read as a double in array order; the vector is then moved into MedianOf.
    const auto length = values["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        numbers.push_back(values[i].as<double>());
    return MedianOf(std::move(numbers));
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_classresults)
{
    using namespace emscripten;

    // The header is copied into a std::string once, when the bindings are registered.
    constant("classTableHeader", std::string(ClassTableHeader));

    // Free functions are wrapped by GuardedCall here, while the class's methods are registered
    // directly and do their own guarding inside.
    function("compareConditions", GuardedCall<&compareConditions>);
    function("defaultConditions", GuardedCall<&defaultConditions>);
    function("runValue", GuardedCall<&runValue>);
    function("runValueText", GuardedCall<&runValueText>);
    function("median", GuardedCall<&median>);
    function("classGambleLine", GuardedCall<&classGambleLine>);

    // The JavaScript ClassResults has only a default constructor, so every page object starts
    // empty and is filled through the add methods.
    class_<JsClassResults>("ClassResults")
        .constructor<>()
        .function("addRunText", &JsClassResults::addRunText)
        .function("addResultCodes", &JsClassResults::addResultCodes)
        .function("addUnreadable", &JsClassResults::addUnreadable)
        .function("solveFields", &JsClassResults::solveFields)
        .function("solveNextField", &JsClassResults::solveNextField)
        .function("openFieldCount", &JsClassResults::openFieldCount)
        .function("runCount", &JsClassResults::runCount)
        .function("fields", &JsClassResults::fields)
        .function("rows", &JsClassResults::rows)
        .function("tableText", &JsClassResults::tableText)
        .function("fieldMeasures", &JsClassResults::fieldMeasures)
        .function("bestMeasures", &JsClassResults::bestMeasures)
        .function("gamble", &JsClassResults::gamble);
}
