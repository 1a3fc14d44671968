// SPDX-License-Identifier: GPL-3.0-or-later
// The embind layer: converts the facade's values to plain JavaScript objects and arrays,
// as flittacore.d.ts declares them.
#include "web/core/bindings/values.h"
#include "web/core/facade.h"

#include "core/compare.h"
#include "core/comparison.h"
#include "core/experiment.h"
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/resultcode.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using emscripten::val;
using namespace bindings;

namespace {

// A string is taken as UTF-8 text; a Uint8Array byte for byte.
std::string bytesOf(const val &input)
{
    // A JavaScript string goes through embind's std::string conversion; anything else is read by
    // its "length" as a byte array.
    if (input.isString())
        return input.as<std::string>();
    const auto length = input["length"].as<unsigned>();
    std::string bytes(length, '\0');
    // With length 0 both the view and the copy are skipped and an empty string comes back.
    if (length != 0) {
        // typed_memory_view wraps the string's own buffer without copying, so the JavaScript "set"
        // call writes the input's bytes straight into bytes; the view is used only while bytes
        // lives.
        val view(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(bytes.data())));
        view.call<void>("set", input);
    }
    return bytes;
}

val settingsArray(const Experiment &rules)
{
    // One {label, value} object per entry of ExperimentSettings, in its order.
    val settings = val::array();
    for (const SettingText &setting : ExperimentSettings(rules)) {
        val item = val::object();
        item.set("label", setting.label);
        item.set("value", setting.value);
        settings.call<void>("push", item);
    }
    return settings;
}

// What the windows say of a meadow's rules.
void setRuleTexts(val &object, const Experiment &rules)
{
    // Shared by decodeFieldCode, describeRules and ClassResults.fields, so all three give a
    // meadow's rules the same six keys.
    object.set("rules", rulesObject(rules));
    object.set("standard", rules.isDefault());
    object.set("name", ExperimentName(rules));
    object.set("summary", ExperimentSummary(rules));
    object.set("settings", settingsArray(rules));
    object.set("visitsPerRun", rules.visitsPerRun());
}

val measuresArray(const Measures &measures)
{
    val array = val::array();
    for (const double m : measures)
        array.call<void>("push", m);
    return array;
}

Measures measuresOf(const val &array)
{
    // Zero-filled first; the length check comes before any element is read, so an array of any
    // other length is rejected with std::invalid_argument rather than leaving zeros in place.
    Measures measures{};
    if (array["length"].as<unsigned>() != measures.size())
        throw std::invalid_argument("A route has " + std::to_string(MeasureCount) + " measures");
    for (unsigned i = 0; i < measures.size(); ++i)
        measures[i] = array[i].as<double>();
    return measures;
}

val summaryObject(const MeasureSummary &summary)
{
    val result = val::object();
    result.set("count", summary.count);
    result.set("mean", measuresArray(summary.mean));
    result.set("spread", measuresArray(summary.spread));
    return result;
}

VisitRecord recordOf(const val &object)
{
    VisitRecord record;
    record.number = object["number"].as<int32_t>();
    record.index = object["index"].as<int32_t>();
    record.name = object["name"].as<std::string>();
    record.reward = object["reward"].as<int32_t>();
    record.cost = object["cost"].as<int32_t>();
    // JavaScript gives the ratio as a double; VisitRecord holds it as a float, so it is narrowed
    // here.
    record.ratio = static_cast<float>(object["ratio"].as<double>());
    record.targetX = object["targetX"].as<int32_t>();
    record.targetY = object["targetY"].as<int32_t>();
    record.runEnded = object["runEnded"].as<bool>();
    return record;
}

val routeObject(const Route &route)
{
    val result = val::object();
    result.set("flowers", arrayOf(route.flowers));
    result.set("reward", number(route.reward));
    result.set("cost", number(route.cost));
    return result;
}

val readingObject(const RunReading &reading)
{
    val result = val::object();
    // The status goes out as its name text, not its enum value.
    result.set("status", std::string(web::RunStatusName(reading.status)));
    result.set("reason", reading.reason);
    result.set("fromFile", reading.fromFile);
    result.set("fieldCode", reading.fieldCode);
    result.set("seed", reading.seed);
    result.set("rules", rulesObject(reading.rules));
    result.set("player", reading.player);
    result.set("saved", reading.saved);
    result.set("version", reading.version);
    result.set("flowers", arrayOf(reading.flowers));
    result.set("reward", number(reading.reward));
    result.set("cost", number(reading.cost));
    return result;
}

val speciesTable()
{
    val table = val::array();
    // Species are numbered from 1 while FlowerStats starts at 0: species 1 reads FlowerStats[0],
    // species SpeciesCount the last entry.
    for (int32_t species = 1; species <= SpeciesCount; ++species) {
        const flowerstat &s = FlowerStats[static_cast<std::size_t>(species - 1)];
        val item = val::object();
        item.set("number", species);
        item.set("name", std::string(s.name));
        item.set("reward", s.reward);
        item.set("count", s.count);
        item.set("pictureFile", std::string(s.pictureFile));
        table.call<void>("push", item);
    }
    return table;
}

val logTexts()
{
    val texts = val::object();
    texts.set("startLine", std::string(StartLine));
    texts.set("copiedLine", std::string(CopiedLine));
    texts.set("headerWithRatio", std::string(HeaderWithRatio));
    texts.set("headerWithoutRatio", std::string(HeaderWithoutRatio));
    texts.set("totalRewardPrefix", std::string(TotalRewardPrefix));
    texts.set("totalCostPrefix", std::string(TotalCostPrefix));
    texts.set("totalRatioPrefix", std::string(TotalRatioPrefix));
    texts.set("ruleLine", std::string(RuleLine));
    texts.set("endOfRunLine", std::string(EndOfRunLine));
    return texts;
}

std::string encodeFieldCode(const val &field)
{
    return EncodeFieldCode(fieldOf(field));
}

val decodeFieldCode(const std::string &text)
{
    const FieldCodeReading reading = DecodeFieldCode(text);
    val result = val::object();
    // "ok" comes from the error code alone; setRuleTexts still runs for a failed reading, so the
    // rule keys are present either way.
    result.set("ok", reading.error == CodeError::Ok);
    result.set("seed", reading.seed);
    result.set("message", reading.message);
    setRuleTexts(result, reading.rules);
    return result;
}

val describeRules(const val &rules)
{
    val result = val::object();
    setRuleTexts(result, rulesOf(rules));
    return result;
}

std::string encodeResultCode(const val &field, const val &flowers)
{
    return EncodeResultCode(fieldOf(field), intsOf(flowers));
}

val decodeResultCode(const std::string &text)
{
    const ResultCodeReading reading = DecodeResultCode(text);
    val result = val::object();
    result.set("ok", reading.ok);
    result.set("message", reading.message);
    result.set("seed", reading.seed);
    result.set("rules", rulesObject(reading.rules));
    // The field code is encoded again only when the reading is ok; otherwise the page gets an
    // empty string.
    result.set("fieldCode", reading.ok ? EncodeFieldCode(reading.field()) : std::string());
    result.set("flowers", arrayOf(reading.flowers));
    return result;
}

val layOutField(const val &field)
{
    return layoutObject(MeadowOf(fieldOf(field)));
}

std::string visitLine(const val &record, bool costBenefit, const std::string &separator)
{
    return VisitLine(recordOf(record), costBenefit, separator);
}

val runSummaryLines(double totalReward, double totalCost, double ratio, bool displaySummary, bool costBenefit,
                    const std::string &separator)
{
    return arrayOf(RunSummaryLines(static_cast<float>(totalReward), static_cast<float>(totalCost),
                                   static_cast<float>(ratio), displaySummary, costBenefit, separator));
}

std::string formatRatio(double value, const std::string &separator)
{
    return FormatRatio(static_cast<float>(value), separator);
}

std::string wholeText(double value)
{
    return WholeText(static_cast<float>(value));
}

val scoreRoute(const val &field, const val &flowers)
{
    Route scored;
    // A route ScoreRoute rejects comes back as JavaScript null rather than as an object.
    if (!ScoreRoute(MeadowOf(fieldOf(field)), intsOf(flowers), scored))
        return val::null();
    return routeObject(scored);
}

val routeSteps(const val &field, const val &flowers)
{
    val steps = val::array();
    for (const RouteStep &step : RouteSteps(MeadowOf(fieldOf(field)), intsOf(flowers))) {
        val item = val::object();
        item.set("flower", step.flower);
        item.set("reward", number(step.reward));
        item.set("cost", number(step.cost));
        item.set("totalReward", number(step.totalReward));
        item.set("totalCost", number(step.totalCost));
        steps.call<void>("push", item);
    }
    return steps;
}

// A leg under the standard rules.
int32_t legCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    return Meadow{}.LegCost(fromX, fromY, toX, toY);
}

std::string ratioText(double reward, double cost, const std::string &separator)
{
    // Reward and cost arrive as JavaScript numbers and are truncated toward zero by the int64_t
    // cast: 12.9 becomes 12.
    return web::RatioText(static_cast<int64_t>(reward), static_cast<int64_t>(cost), separator);
}

// visits 0: the meadow's own.
val ruleForager(const val &field, const std::string &rule, int visits)
{
    // The meadow is built once and serves both the forager and, for visits 0, its own visit count.
    const Meadow meadow = MeadowOf(fieldOf(field));
    return routeObject(RuleForager(meadow, web::ForagerNamed(rule), visits == 0 ? meadow.visitsPerRun() : visits));
}

val bestRouteObject(const BestRoute &best)
{
    // Starts from routeObject, so the result has flowers, reward and cost as well as the bounds,
    // proven and seconds.
    val result = routeObject(best.route);
    result.set("boundReward", number(best.boundReward));
    result.set("boundCost", number(best.boundCost));
    result.set("boundNetGain", number(best.boundNetGain));
    result.set("proven", best.proven);
    result.set("seconds", best.seconds);
    return result;
}

val solveBestRoute(const val &field, int visits, double timeLimitSeconds)
{
    return bestRouteObject(web::SolveBestRouteOn(MeadowOf(fieldOf(field)), visits, timeLimitSeconds));
}

val experimentLines(const val &field, double totalReward, double totalCost, bool displaySummary)
{
    // A number, a string or an object with a "seed" is read as a field and its rules taken; any
    // other object is read as rules itself: {seed: 5, …} goes through fieldOf, an object of
    // settings without a seed through rulesOf.
    const Experiment rules = field.isNumber() || field.isString() || !field["seed"].isUndefined()
                                 ? fieldOf(field).rules
                                 : rulesOf(field);
    return arrayOf(ExperimentLines(rules, static_cast<float>(totalReward), static_cast<float>(totalCost), displaySummary));
}

val speciesTables(const std::array<SpeciesTable, 8> &tables)
{
    val result = val::array();
    for (const SpeciesTable &table : tables) {
        val item = val::object();
        item.set("name", std::string(table.name));
        // table.values is copied into a vector because arrayOf is called here with vectors.
        item.set("values", arrayOf(std::vector<int32_t>(table.values.begin(), table.values.end())));
        result.call<void>("push", item);
    }
    return result;
}

// The same copy for fixed arrays of any length N.
template <std::size_t N>
val intArray(const std::array<int32_t, N> &values)
{
    return arrayOf(std::vector<int32_t>(values.begin(), values.end()));
}

// The choices behind the settings' indices, as the core holds them.
val experimentChoices()
{
    val result = val::object();
    result.set("rewardTables", speciesTables(RewardTables));
    result.set("countsTables", speciesTables(CountsTables));
    result.set("handlingCosts", intArray(HandlingCosts));
    result.set("visitChoices", intArray(VisitChoices));
    result.set("patchCounts", intArray(PatchCounts));
    result.set("minCostFactor", MinCostFactor);
    result.set("maxCostFactor", MaxCostFactor);
    return result;
}

// The seven settings in the order ExperimentSettings gives them: the key of rulesObject,
// the label and every choice with its text, as the windows show them.
val settingChoices()
{
    // One setting: its key, the inclusive range of its values, and a setter that writes one value
    // into an Experiment.
    struct Setting
    {
        const char *key;
        int32_t first;
        int32_t last;
        void (*set)(Experiment &, int32_t);
    };
    // The order must match ExperimentSettings, since index i picks both the label and each
    // choice's text from that list; moving one entry without the other would pair keys with the
    // wrong labels.
    static const Setting settings[] = {
        {"currency", 0, 1, [](Experiment &e, int32_t v) { e.currency = static_cast<Currency>(v); }},
        {"handling", 0, static_cast<int32_t>(HandlingCosts.size()) - 1, [](Experiment &e, int32_t v) { e.handling = v; }},
        {"costFactor", MinCostFactor, MaxCostFactor, [](Experiment &e, int32_t v) { e.costFactor = v; }},
        {"rewards", 0, static_cast<int32_t>(RewardTables.size()) - 1, [](Experiment &e, int32_t v) { e.rewards = v; }},
        {"counts", 0, static_cast<int32_t>(CountsTables.size()) - 1, [](Experiment &e, int32_t v) { e.counts = v; }},
        {"layout", 0, 3, [](Experiment &e, int32_t v) { e.layout = static_cast<Layout>(v); }},
        {"visits", 0, static_cast<int32_t>(VisitChoices.size()) - 1, [](Experiment &e, int32_t v) { e.visits = v; }},
    };
    val result = val::array();
    std::size_t i = 0;
    for (const Setting &setting : settings) {
        val item = val::object();
        item.set("key", std::string(setting.key));
        // The label comes from a default Experiment; at throws if ExperimentSettings has fewer
        // entries than this table.
        item.set("label", ExperimentSettings(Experiment{}).at(i).label);
        val choices = val::array();
        // The range is inclusive: "currency" 0 to 1 gives two choices, "handling" one per entry of
        // HandlingCosts.
        for (int32_t v = setting.first; v <= setting.last; ++v) {
            // Each choice starts from a default Experiment with only this setting changed, so its
            // text describes that value alone.
            Experiment rules;
            setting.set(rules, v);
            val choice = val::object();
            choice.set("value", v);
            choice.set("text", ExperimentSettings(rules).at(i).value);
            choices.call<void>("push", choice);
        }
        item.set("choices", choices);
        result.call<void>("push", item);
        ++i;
    }
    return result;
}

val readyExperiments()
{
    val result = val::array();
    for (const ReadyExperiment &ready : ReadyExperiments) {
        val item = val::object();
        item.set("name", std::string(ready.name));
        item.set("question", std::string(ready.question));
        item.set("theory", std::string(ready.theory));
        item.set("measure", std::string(ready.measure));
        item.set("first", rulesObject(ready.first));
        item.set("second", rulesObject(ready.second));
        item.set("firstName", std::string(ready.firstName));
        item.set("secondName", std::string(ready.secondName));
        result.call<void>("push", item);
    }
    return result;
}

val measureTable()
{
    val result = val::array();
    // Measures go out in enum order, 0 to MeasureCount - 1, the same order measuresArray uses.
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
    return measuresArray(MeasureRoute(MeadowOf(fieldOf(field)), intsOf(flowers)));
}

val predictMeadow(const val &field, int index, double timeLimitSeconds)
{
    const web::PredictedMeadow predicted = web::PredictMeadow(fieldOf(field), index, timeLimitSeconds);
    val result = val::object();
    result.set("fieldCode", EncodeFieldCode(predicted.field));
    result.set("measures", measuresArray(predicted.measures));
    result.set("proven", predicted.proven);
    return result;
}

val summariseMeasures(const val &routes)
{
    std::vector<Measures> all;
    // Each element must be an array of exactly MeasureCount numbers; one of another length makes
    // measuresOf throw for the whole call.
    const auto length = routes["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        all.push_back(measuresOf(routes[i]));
    return summaryObject(Summarise(all));
}

MeasureSummary summaryOf(const val &object)
{
    MeasureSummary summary;
    // An absent or null summary gives a default-constructed MeasureSummary rather than an error.
    if (object.isUndefined() || object.isNull())
        return summary;
    summary.count = object["count"].as<int>();
    summary.mean = measuresOf(object["mean"]);
    summary.spread = measuresOf(object["spread"]);
    return summary;
}

// A condition as the page holds it: {fieldCode, runs?, best?, prediction?}, each left out
// (or null) while not known.
ComparedCondition comparedOf(const val &object)
{
    ComparedCondition condition;
    condition.fieldCode = object["fieldCode"].as<std::string>();
    // The field is rebuilt from its code, so fieldCode must be present and decodable.
    condition.field = web::FieldOfCode(condition.fieldCode);
    condition.runs = summaryOf(object["runs"]);
    const val best = object["best"];
    // Only a best that is present and not null counts; otherwise condition.best stays as
    // constructed and is not read below.
    condition.solved = !best.isUndefined() && !best.isNull();
    if (condition.solved)
        condition.best = measuresOf(best);
    const val prediction = object["prediction"];
    condition.predicted = !prediction.isUndefined() && !prediction.isNull();
    // Read whether or not the prediction is there; the predicted flag records which it was.
    condition.prediction = summaryOf(prediction);
    return condition;
}

// Two fields side by side, as the desktop's Compare page and its export show them: per
// measure the texts of each condition's class (mean +- SD), best route and prediction, the
// differences second - first and whether the class moved as predicted.
val compareConditions(const val &firstObject, const val &secondObject, const std::string &separator)
{
    // Both conditions are read before any row is built, so a bad field code or measures array
    // fails the whole call.
    const ComparedCondition conditions[2] = {comparedOf(firstObject), comparedOf(secondObject)};
    val rows = val::array();
    for (int m = 0; m < MeasureCount; ++m) {
        const auto measure = static_cast<Measure>(m);
        const auto at = static_cast<std::size_t>(m);
        const auto value = [&](double number) { return MeasureValueText(measure, number, separator); };
        const auto spread = [&](double mean, double sd) { return value(mean) + " \u00b1 " + value(sd); };
        // A difference with its sign; one that rounds to zero without.
        const auto signedValue = [&](double number) {
            const std::string text = value(number);
            // A text with no nonzero digit counts as zero and gets no "+": "0.00" stays, "0.25"
            // becomes "+0.25", and "-1.5" keeps its own minus.
            const bool zero = text.find_first_of("123456789") == std::string::npos;
            return text.front() == '-' || zero ? text : "+" + text;
        };
        val row = val::object();
        row.set("measure", std::string(MeasureName(measure)));
        row.set("meaning", std::string(MeasureMeaning(measure)));
        val sides = val::array();
        for (const ComparedCondition &condition : conditions) {
            val side = val::object();
            // The class text is given only when at least one run was counted; an empty string
            // tells the page there is nothing to show.
            side.set("runs", condition.runs.count > 0 ? spread(condition.runs.mean[at], condition.runs.spread[at]) : std::string());
            side.set("best", condition.solved ? value(condition.best[at]) : std::string());
            // A prediction needs both to be given and to have a positive count.
            side.set("predicted", condition.predicted && condition.prediction.count > 0
                                      ? spread(condition.prediction.mean[at], condition.prediction.spread[at])
                                      : std::string());
            sides.call<void>("push", side);
        }
        row.set("conditions", sides);
        const MeasureDifference difference = DifferenceOf(conditions[0], conditions[1], measure);
        // The class difference is followed by the pooled spread in brackets, for example "+3
        // (1.2)".
        row.set("classDifference", difference.hasClass ? signedValue(difference.classDifference) + " (" +
                                                             value(difference.pooledSpread) + ")"
                                                       : std::string());
        row.set("predictedDifference", difference.hasPrediction ? signedValue(difference.predictedDifference) : std::string());
        row.set("moved", std::string(DirectionText(difference.direction)));
        rows.call<void>("push", row);
    }
    val result = val::object();
    result.set("rows", rows);
    // One text of the whole comparison, built by ComparisonText with the same separator.
    result.set("text", ComparisonText(conditions[0], conditions[1], separator));
    return result;
}

// The two fields a comparison starts with, as indices into the codes.
val defaultConditions(const val &codes)
{
    std::vector<FieldId> fields;
    const auto length = codes["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        fields.push_back(web::FieldOfCode(codes[i].as<std::string>()));
    // DefaultConditions picks two indices into fields, which was filled in the order of codes, so
    // they index the page's codes as well.
    const auto [first, second] = DefaultConditions(fields);
    return arrayOf(std::vector<int>{first, second});
}

// The whole prediction in one call, progress(done, total) after each meadow.
val predictMeasures(const val &field, int count, double timeLimitSeconds, const val &progress)
{
    SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    return summaryObject(PredictMeasures(fieldOf(field), count, options, [&](int done, int total) {
        // progress is called only when it is a JavaScript function, so the page may leave it out.
        if (progress.typeOf().as<std::string>() == "function")
            progress(done, total);
    }));
}

std::string percentOfBestText(double reward, double cost, double bestReward, double bestCost,
                              const std::string &separator)
{
    // All four figures arrive as doubles and are truncated to int64_t before the text is made.
    return PercentOfBestText(static_cast<int64_t>(reward), static_cast<int64_t>(cost),
                             static_cast<int64_t>(bestReward), static_cast<int64_t>(bestCost), separator);
}

std::string exactDecimalText(double numerator, double denominator, int decimals, const std::string &separator)
{
    return ExactDecimalText(static_cast<int64_t>(numerator), static_cast<int64_t>(denominator), decimals,
                            separator);
}

std::string composeRunFile(const val &header, const std::string &logText)
{
    RunFileHeader h;
    // Each header key is read with as<>, so a missing or ill-typed one fails the call rather than
    // giving a default.
    h.seed = header["seed"].as<uint32_t>();
    h.rules = rulesOf(header["rules"]);
    h.player = header["player"].as<std::string>();
    h.saved = header["saved"].as<std::string>();
    h.version = header["version"].as<std::string>();
    h.flowers = intsOf(header["flowers"]);
    return ComposeRunFile(h, logText);
}

std::string storedPlayerName(const std::string &name)
{
    return StoredPlayerName(name);
}

val readRunFile(const val &bytes)
{
    return readingObject(ReadRunFile(bytesOf(bytes)));
}

val readResultCode(const std::string &code)
{
    return readingObject(ReadResultCode(code));
}

class JsClassResults
{
public:
    void addRunText(const std::string &source, const val &bytes)
    {
        // The members that change or search m_results run inside guarded, as the free functions
        // run inside Guarded at registration.
        guarded([&] { AddRunText(m_results, source, bytesOf(bytes)); });
    }
    int addResultCodes(const std::string &source, const std::string &text)
    {
        return guarded([&] { return static_cast<int>(AddResultCodes(m_results, source, text)); });
    }
    void addUnreadable(const std::string &source, const std::string &reason)
    {
        guarded([&] { AddUnreadable(m_results, source, reason); });
    }
    void solveFields(int visits, double timeLimitSeconds)
    {
        guarded([&] { web::SolveFieldsHere(m_results, visits, timeLimitSeconds); });
    }
    // One field at a time, so that the caller can tell how far it is; false when none was open.
    bool solveNextField(int visits, double timeLimitSeconds)
    {
        return guarded([&] {
            // Only the first open field is solved per call; a caller repeats until this returns
            // false.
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
        return guarded([&] { return static_cast<int>(OpenFields(m_results).size()); });
    }
    int runCount() const { return static_cast<int>(m_results.runs.size()); }
    val fields() const
    {
        val fields = val::array();
        // Fields go out in fieldOrder; at throws if an id in that order has no entry in fields.
        for (const FieldId &fieldId : m_results.fieldOrder) {
            const FieldStanding &field = m_results.fields.at(fieldId);
            val item = val::object();
            item.set("seed", fieldId.seed);
            item.set("fieldCode", field.fieldCode);
            setRuleTexts(item, fieldId.rules);
            item.set("solved", field.solved);
            // "proven" is false for an unsolved field, whatever best holds.
            item.set("proven", field.solved && field.best.proven);
            if (field.solved)
                item.set("best", bestRouteObject(field.best));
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
            item.set("run", static_cast<double>(row.run));
            item.set("seed", row.seed);
            item.set("rules", rulesObject(row.rules));
            item.set("field", row.field);
            item.set("player", row.player);
            item.set("hasFigures", row.hasFigures);
            item.set("visits", static_cast<double>(row.visits));
            item.set("reward", number(row.reward));
            item.set("cost", number(row.cost));
            item.set("hasBest", row.hasBest);
            item.set("bestReward", number(row.bestReward));
            item.set("bestCost", number(row.bestCost));
            item.set("rank", row.rank);
            item.set("status", StatusText(row));
            item.set("statusWord", std::string(StatusWord(row.status)));
            item.set("reason", row.reason);
            // Only rows that come from a run carry a source and flowers; row.run indexes
            // m_results.runs through at.
            if (!row.forager()) {
                const ClassRun &run = m_results.runs.at(row.run);
                item.set("source", run.source);
                item.set("flowers", arrayOf(run.reading.flowers));
            }
            rows.call<void>("push", item);
        }
        return rows;
    }
    std::string tableText(const std::string &separator) const { return ClassTableText(m_results, separator); }
    // The counted runs of the field with this code, measured; null for a field no run came from.
    val fieldMeasures(const std::string &fieldCode) const
    {
        return guarded([&] {
            const FieldStanding *field = FindField(m_results, fieldCode);
            // A code that names no field gives null rather than an empty summary.
            return field ? summaryObject(ClassMeasures(m_results, field->field())) : val::null();
        });
    }
    // The measures of a field's best route; null until the field is solved.
    val bestMeasures(const std::string &fieldCode) const
    {
        return guarded([&] {
            const FieldStanding *field = FindField(m_results, fieldCode);
            // Measured on the field's own meadow, so the figures match the route the solver found
            // there.
            return field && field->solved ? measuresArray(MeasureRoute(field->meadow, field->best.route.flowers))
                                          : val::null();
        });
    }

private:
    ClassResults m_results;
};

} // namespace

// Each free function is registered through Guarded<&f>, so every one of them reaches JavaScript
// through that wrapper.
EMSCRIPTEN_BINDINGS(flittacore)
{
    using namespace emscripten;

    constant("fieldSize", FieldSize);
    constant("flowerBox", FlowerBox);
    constant("visitsPerRun", VisitsPerRun);
    constant("classTableHeader", std::string(ClassTableHeader));
    // Made a double because JavaScript numbers are doubles.
    constant("runFileSizeLimit", static_cast<double>(RunFileSizeLimit));

    function("logTexts", Guarded<&logTexts>);
    function("species", Guarded<&speciesTable>);
    function("encodeFieldCode", Guarded<&encodeFieldCode>);
    function("describeRules", Guarded<&describeRules>);
    function("decodeFieldCode", Guarded<&decodeFieldCode>);
    function("freshFieldSeed", Guarded<&web::FreshFieldSeed>);
    function("encodeResultCode", Guarded<&encodeResultCode>);
    function("decodeResultCode", Guarded<&decodeResultCode>);
    function("layOutField", Guarded<&layOutField>);
    function("logHeader", Guarded<&LogHeader>);
    function("visitLine", Guarded<&visitLine>);
    function("runSummaryLines", Guarded<&runSummaryLines>);
    function("formatRatio", Guarded<&formatRatio>);
    function("wholeText", Guarded<&wholeText>);
    function("legCost", Guarded<&legCost>);
    function("scoreRoute", Guarded<&scoreRoute>);
    function("routeSteps", Guarded<&routeSteps>);
    function("ratioText", Guarded<&ratioText>);
    function("ruleForager", Guarded<&ruleForager>);
    function("solveBestRoute", Guarded<&solveBestRoute>);
    function("percentOfBestText", Guarded<&percentOfBestText>);
    function("exactDecimalText", Guarded<&exactDecimalText>);
    function("composeRunFile", Guarded<&composeRunFile>);
    function("storedPlayerName", Guarded<&storedPlayerName>);
    function("readRunFile", Guarded<&readRunFile>);
    function("readResultCode", Guarded<&readResultCode>);
    function("experimentLines", Guarded<&experimentLines>);
    function("experimentChoices", Guarded<&experimentChoices>);
    function("settingChoices", Guarded<&settingChoices>);
    function("readyExperiments", Guarded<&readyExperiments>);
    function("measures", Guarded<&measureTable>);
    function("measureRoute", Guarded<&measureRoute>);
    function("predictMeadow", Guarded<&predictMeadow>);
    function("summariseMeasures", Guarded<&summariseMeasures>);
    function("predictMeasures", Guarded<&predictMeasures>);
    function("compareConditions", Guarded<&compareConditions>);
    function("defaultConditions", Guarded<&defaultConditions>);
    constant("predictionMeadows", PredictionMeadows);

    // Instances made with new in JavaScript live in the module's memory and must be freed with
    // delete() when the page is done with them.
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
        .function("bestMeasures", &JsClassResults::bestMeasures);
}
