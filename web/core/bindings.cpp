// SPDX-License-Identifier: GPL-3.0-or-later
// The embind layer: converts the facade's values to plain JavaScript objects and arrays,
// as flittacore.d.ts declares them.
#include "web/core/facade.h"

#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/resultcode.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// A C++ error reaches the page as a JavaScript Error with its message.
[[noreturn]] void throwError(const char *message)
{
    val::global("Error").new_(std::string(message)).throw_();
}

template <typename F>
auto guarded(F &&body) -> decltype(body())
{
    try {
        return body();
    } catch (const std::exception &e) {
        throwError(e.what());
    }
}

template <auto F>
struct Guard;
template <typename R, typename... A, R (*F)(A...)>
struct Guard<F>
{
    static R call(A... args)
    {
        return guarded([&] { return F(args...); });
    }
};
template <auto F>
constexpr auto Guarded = &Guard<F>::call;

// Whole numbers beyond 2^53 never occur in the game; int64 values pass as exact doubles.
val number(int64_t value)
{
    return val(static_cast<double>(value));
}

template <typename T>
val arrayOf(const std::vector<T> &items)
{
    val array = val::array();
    for (const T &item : items)
        array.call<void>("push", item);
    return array;
}

std::vector<int32_t> intsOf(const val &array)
{
    std::vector<int32_t> items;
    const auto length = array["length"].as<unsigned>();
    items.reserve(length);
    for (unsigned i = 0; i < length; ++i)
        items.push_back(array[i].as<int32_t>());
    return items;
}

// A string is taken as UTF-8 text; a Uint8Array byte for byte.
std::string bytesOf(const val &input)
{
    if (input.isString())
        return input.as<std::string>();
    const auto length = input["length"].as<unsigned>();
    std::string bytes(length, '\0');
    if (length != 0) {
        val view(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(bytes.data())));
        view.call<void>("set", input);
    }
    return bytes;
}

val layoutObject(const Meadow &layout)
{
    val flowers = val::array();
    for (const flower &f : layout.flowers) {
        val item = val::object();
        item.set("name", std::string(f.name()));
        item.set("x", f.x);
        item.set("y", f.y);
        item.set("species", f.species);
        item.set("reward", f.reward);
        flowers.call<void>("push", item);
    }
    val result = val::object();
    result.set("flowers", flowers);
    result.set("beeX", layout.beeX);
    result.set("beeY", layout.beeY);
    return result;
}

val recordObject(const VisitRecord &record)
{
    val result = val::object();
    result.set("number", record.number);
    result.set("index", record.index);
    result.set("name", record.name);
    result.set("reward", record.reward);
    result.set("cost", record.cost);
    // A float passed on as a double keeps its value exactly.
    result.set("ratio", static_cast<double>(record.ratio));
    result.set("targetX", record.targetX);
    result.set("targetY", record.targetY);
    result.set("runEnded", record.runEnded);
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
    result.set("status", std::string(web::RunStatusName(reading.status)));
    result.set("reason", reading.reason);
    result.set("fromFile", reading.fromFile);
    result.set("fieldCode", reading.fieldCode);
    result.set("seed", reading.seed);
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

val decodeFieldCode(const std::string &text)
{
    const FieldCodeReading reading = DecodeFieldCode(text);
    val result = val::object();
    result.set("ok", reading.error == CodeError::Ok);
    result.set("seed", reading.seed);
    result.set("message", reading.message);
    return result;
}

std::string encodeResultCode(uint32_t seed, const val &flowers)
{
    return EncodeResultCode(seed, intsOf(flowers));
}

val decodeResultCode(const std::string &text)
{
    const ResultCodeReading reading = DecodeResultCode(text);
    val result = val::object();
    result.set("ok", reading.ok);
    result.set("message", reading.message);
    result.set("seed", reading.seed);
    result.set("flowers", arrayOf(reading.flowers));
    return result;
}

val layOutField(uint32_t seed)
{
    return layoutObject(MeadowOfSeed(seed));
}

val flightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    return arrayOf(web::FlightPath(fromX, fromY, toX, toY));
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

val scoreRoute(uint32_t seed, const val &flowers)
{
    Route scored;
    if (!ScoreRoute(MeadowOfSeed(seed), intsOf(flowers), scored))
        return val::null();
    return routeObject(scored);
}

val routeSteps(uint32_t seed, const val &flowers)
{
    val steps = val::array();
    for (const RouteStep &step : RouteSteps(MeadowOfSeed(seed), intsOf(flowers))) {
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

std::string ratioText(double reward, double cost, const std::string &separator)
{
    return web::RatioText(static_cast<int64_t>(reward), static_cast<int64_t>(cost), separator);
}

val ruleForager(uint32_t seed, const std::string &rule, int visits)
{
    return routeObject(RuleForager(MeadowOfSeed(seed), web::ForagerNamed(rule), visits));
}

val solveBestRoute(uint32_t seed, int visits, double timeLimitSeconds)
{
    const BestRoute best = web::SolveBestRouteOn(MeadowOfSeed(seed), visits, timeLimitSeconds);
    val result = routeObject(best.route);
    result.set("boundReward", number(best.boundReward));
    result.set("boundCost", number(best.boundCost));
    result.set("proven", best.proven);
    result.set("seconds", best.seconds);
    return result;
}

std::string percentOfBestText(double reward, double cost, double bestReward, double bestCost,
                              const std::string &separator)
{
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
    h.seed = header["seed"].as<uint32_t>();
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

// The run as the page holds it.
class JsRun
{
public:
    explicit JsRun(uint32_t seed)
        : m_run(guarded([&] { return web::WebRun(seed); }))
    {}
    uint32_t seed() const { return m_run.seed(); }
    val layout() const { return layoutObject(run().meadow()); }
    val beginVisit(int32_t px, int32_t py)
    {
        return guarded([&] {
            const std::optional<VisitRecord> record = m_run.beginVisit(px, py);
            return record ? recordObject(*record) : val::null();
        });
    }
    bool completeVisit(const val &record)
    {
        return guarded([&] { return m_run.completeVisit(recordOf(record)); });
    }
    int32_t flowerAt(int32_t px, int32_t py) const { return run().meadow().FlowerAt(px, py); }
    int32_t visitCount() const { return run().VisitCount(); }
    int32_t lastFlower() const { return run().LastFlower(); }
    double totalReward() const { return run().TotalReward(); }
    double totalCost() const { return run().TotalCost(); }
    double rewardCostRatio() const { return run().RewardCostRatio(); }
    bool runOver() const { return !run().RunActive(); }
    bool endOfRunNoticeDue() const { return run().EndOfRunNoticeDue(); }
    bool flying() const { return run().Flying(); }
    val route() const { return arrayOf(run().route()); }
    int32_t beeX() const { return run().BeeX(); }
    int32_t beeY() const { return run().BeeY(); }
    bool visited(int32_t k) const
    {
        return guarded([&] { return run().visited(k); });
    }
    int32_t rewardOf(int32_t k) const
    {
        return guarded([&] { return run().rewardOf(k); });
    }
    int32_t costFromBee(int32_t k) const
    {
        return guarded([&] { return m_run.costFromBee(k); });
    }

private:
    const Run &run() const { return m_run.run(); }

    web::WebRun m_run;
};

class JsClassResults
{
public:
    void addRunText(const std::string &source, const val &bytes)
    {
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
        for (const FieldSpec &spec : m_results.fieldOrder) {
            const FieldStanding &field = m_results.fields.at(spec);
            val item = val::object();
            item.set("seed", seed);
            item.set("fieldCode", field.fieldCode);
            item.set("solved", field.solved);
            item.set("proven", field.solved && field.best.proven);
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

private:
    ClassResults m_results;
};

} // namespace

EMSCRIPTEN_BINDINGS(flittacore)
{
    using namespace emscripten;

    constant("fieldSize", FieldSize);
    constant("flowerBox", FlowerBox);
    constant("flowerCentre", FlowerCentre);
    constant("visitsPerRun", VisitsPerRun);
    // Timer1's period (display/flight.h, which the browser build does not compile).
    constant("flightStepMs", 25);
    constant("classTableHeader", std::string(ClassTableHeader));
    constant("runFileSizeLimit", static_cast<double>(RunFileSizeLimit));

    function("logTexts", Guarded<&logTexts>);
    function("species", Guarded<&speciesTable>);
    function("encodeFieldCode", Guarded<&EncodeFieldCode>);
    function("decodeFieldCode", Guarded<&decodeFieldCode>);
    function("freshFieldSeed", Guarded<&web::FreshFieldSeed>);
    function("encodeResultCode", Guarded<&encodeResultCode>);
    function("decodeResultCode", Guarded<&decodeResultCode>);
    function("layOutField", Guarded<&layOutField>);
    function("flightPath", Guarded<&flightPath>);
    function("logHeader", Guarded<&LogHeader>);
    function("visitLine", Guarded<&visitLine>);
    function("runSummaryLines", Guarded<&runSummaryLines>);
    function("formatRatio", Guarded<&formatRatio>);
    function("wholeText", Guarded<&wholeText>);
    function("legCost", Guarded<&LegCost>);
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

    class_<JsRun>("Run")
        .constructor<uint32_t>()
        .property("seed", &JsRun::seed)
        .property("layout", &JsRun::layout)
        .function("beginVisit", &JsRun::beginVisit)
        .function("completeVisit", &JsRun::completeVisit)
        .function("flowerAt", &JsRun::flowerAt)
        .function("visitCount", &JsRun::visitCount)
        .function("lastFlower", &JsRun::lastFlower)
        .function("totalReward", &JsRun::totalReward)
        .function("totalCost", &JsRun::totalCost)
        .function("rewardCostRatio", &JsRun::rewardCostRatio)
        .function("runOver", &JsRun::runOver)
        .function("endOfRunNoticeDue", &JsRun::endOfRunNoticeDue)
        .function("flying", &JsRun::flying)
        .function("route", &JsRun::route)
        .function("beeX", &JsRun::beeX)
        .function("beeY", &JsRun::beeY)
        .function("visited", &JsRun::visited)
        .function("rewardOf", &JsRun::rewardOf)
        .function("costFromBee", &JsRun::costFromBee);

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
        .function("tableText", &JsClassResults::tableText);
}
