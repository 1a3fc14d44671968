// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/core/bindings/convert.h"

#include "core/experiment.h"
#include "web/core/facade.h"

#include <stdexcept>

namespace web::js {

void ThrowError(const char *message)
{
    val::global("Error").new_(std::string(message)).throw_();
}

val Number(int64_t value)
{
    return val(static_cast<double>(value));
}

// Reads the array's length once, then converts each element by index to an int32, reserving the
// whole length first so the vector is never reallocated in the loop.
std::vector<int32_t> IntsOf(const val &array)
{
    std::vector<int32_t> items;
    const auto length = array["length"].as<unsigned>();
    items.reserve(length);
    for (unsigned i = 0; i < length; ++i)
        items.push_back(array[i].as<int32_t>());
    return items;
}

std::string BytesOf(const val &input)
{
    // A JavaScript string comes through embind as its UTF-8 bytes; anything else is read as an
    // array-like of bytes with a length.
    if (input.isString())
        return input.as<std::string>();
    const auto length = input["length"].as<unsigned>();
    // The buffer starts zero-filled at the input's length, so a Uint8Array of 3 bytes gives a
    // 3-character string that set then overwrites.
    std::string bytes(length, '\0');
    // An empty input returns the empty string without making a view over a zero-length buffer.
    if (length != 0) {
        // The view is a Uint8Array over the string's own bytes in the module's memory, and its set
        // copies the whole input in one call instead of one element at a time.
        val view(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(bytes.data())));
        view.call<void>("set", input);
    }
    return bytes;
}

// The keys written here are the same ones RulesOf reads, so the object round-trips; the two enums
// go out as plain int32 numbers.
val RulesObject(const Experiment &rules)
{
    val result = val::object();
    result.set("currency", static_cast<int32_t>(rules.currency));
    result.set("handling", rules.handling);
    result.set("costFactor", rules.costFactor);
    result.set("rewards", rules.rewards);
    result.set("counts", rules.counts);
    result.set("layout", static_cast<int32_t>(rules.layout));
    result.set("visits", rules.visits);
    result.set("depletion", rules.depletion);
    result.set("travel", rules.travel);
    result.set("gamble", rules.gamble);
    result.set("odds", rules.odds);
    result.set("need", rules.need);
    return result;
}

// Starts from a default-constructed Experiment, so undefined, null or an object with no known keys
// gives the game's own rules.
Experiment RulesOf(const val &object)
{
    Experiment rules;
    if (object.isUndefined() || object.isNull())
        return rules;
    // A missing key leaves the target untouched; a present key overwrites it, converted with
    // as<int32_t>.
    const auto take = [&](const char *key, int32_t &into) {
        const val value = object[key];
        if (!value.isUndefined())
            into = value.as<int32_t>();
    };
    // The enums are read through int32 locals because take can only write into an int32_t; they
    // start at the defaults, so a missing key keeps them.
    int32_t currency = static_cast<int32_t>(rules.currency);
    int32_t layout = static_cast<int32_t>(rules.layout);
    take("currency", currency);
    take("handling", rules.handling);
    take("costFactor", rules.costFactor);
    take("rewards", rules.rewards);
    take("counts", rules.counts);
    take("layout", layout);
    take("visits", rules.visits);
    take("depletion", rules.depletion);
    take("travel", rules.travel);
    take("gamble", rules.gamble);
    take("odds", rules.odds);
    take("need", rules.need);
    rules.currency = static_cast<Currency>(currency);
    rules.layout = static_cast<Layout>(layout);
    // The ranges are checked after the casts, on the raw numbers: currency must be 0 or 1 and
    // layout 0 to 3, so {layout: 4} throws, and valid() then judges the settings as a whole.
    if (currency < 0 || currency > 1 || layout < 0 || layout > 3 || !rules.valid())
        throw std::invalid_argument("These settings name no experiment");
    return rules;
}

// Accepts three shapes, tried in order: a number, a string, or an object with seed and rules.
FieldId FieldOf(const val &field)
{
    // A bare number is a seed under default rules.
    if (field.isNumber())
        return {field.as<uint32_t>(), Experiment{}};
    if (field.isString())
        return web::FieldOfCode(field.as<std::string>());
    // A missing rules key reaches RulesOf as undefined and so gives the default rules.
    return {field["seed"].as<uint32_t>(), RulesOf(field["rules"])};
}

// Writes onto an object the caller already holds, so callers such as decodeFieldCode can add their
// own keys next to these.
void SetRuleTexts(val &object, const Experiment &rules)
{
    val settings = val::array();
    // Each setting becomes a {label, value} pair, kept in the order ExperimentSettings returns
    // them.
    for (const SettingText &setting : ExperimentSettings(rules)) {
        val item = val::object();
        item.set("label", setting.label);
        item.set("value", setting.value);
        settings.call<void>("push", item);
    }
    object.set("rules", RulesObject(rules));
    object.set("standard", rules.isDefault());
    object.set("name", ExperimentName(rules));
    object.set("summary", ExperimentSummary(rules));
    object.set("settings", settings);
    object.set("visitsPerRun", rules.visitsPerRun());
}

val MeasuresArray(const Measures &measures)
{
    val array = val::array();
    for (const double m : measures)
        array.call<void>("push", m);
    return array;
}

Measures MeasuresOf(const val &array)
{
    Measures measures{};
    // The length must equal the fixed size of Measures exactly; a shorter or longer array throws
    // before any element is read.
    if (array["length"].as<unsigned>() != measures.size())
        throw std::invalid_argument("A route has " + std::to_string(MeasureCount) + " measures");
    for (unsigned i = 0; i < measures.size(); ++i)
        measures[i] = array[i].as<double>();
    return measures;
}

val SummaryObject(const MeasureSummary &summary)
{
    val result = val::object();
    result.set("count", summary.count);
    result.set("mean", MeasuresArray(summary.mean));
    result.set("spread", MeasuresArray(summary.spread));
    return result;
}

// Undefined or null returns a default summary; otherwise all three keys are read and mean and
// spread pass MeasuresOf's length check.
MeasureSummary SummaryOf(const val &object)
{
    MeasureSummary summary;
    if (object.isUndefined() || object.isNull())
        return summary;
    summary.count = object["count"].as<int>();
    summary.mean = MeasuresOf(object["mean"]);
    summary.spread = MeasuresOf(object["spread"]);
    return summary;
}

val LayoutObject(const Meadow &layout)
{
    val flowers = val::array();
    // Each flower goes out with its top-left x and y and also the centre computed by the flower,
    // so the page needs no geometry of its own.
    for (const flower &f : layout.flowers) {
        val item = val::object();
        item.set("name", std::string(f.name()));
        item.set("x", f.x);
        item.set("y", f.y);
        item.set("centreX", f.centreX());
        item.set("centreY", f.centreY());
        item.set("species", f.species);
        item.set("reward", f.reward);
        flowers.call<void>("push", item);
    }
    val result = val::object();
    result.set("flowers", flowers);
    result.set("beeX", layout.beeX);
    result.set("beeY", layout.beeY);
    result.set("visitsPerRun", layout.visitsPerRun());
    return result;
}

val RecordObject(const VisitRecord &record)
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

// Reads every key RecordObject writes, so an object missing one of them is not accepted.
VisitRecord RecordOf(const val &object)
{
    VisitRecord record;
    record.number = object["number"].as<int32_t>();
    record.index = object["index"].as<int32_t>();
    record.name = object["name"].as<std::string>();
    record.reward = object["reward"].as<int32_t>();
    record.cost = object["cost"].as<int32_t>();
    // Narrowing back to float gives the same float RecordObject widened.
    record.ratio = static_cast<float>(object["ratio"].as<double>());
    record.targetX = object["targetX"].as<int32_t>();
    record.targetY = object["targetY"].as<int32_t>();
    record.runEnded = object["runEnded"].as<bool>();
    return record;
}

// reward and cost are int64 and go through Number.
val RouteObject(const Route &route)
{
    val result = val::object();
    result.set("flowers", ArrayOf(route.flowers));
    result.set("reward", Number(route.reward));
    result.set("cost", Number(route.cost));
    return result;
}

val BestRouteObject(const BestRoute &best)
{
    // Starts from the plain route object and adds the bounds, the proven flag and the solve time.
    val result = RouteObject(best.route);
    result.set("boundReward", Number(best.boundReward));
    result.set("boundCost", Number(best.boundCost));
    result.set("boundNetGain", Number(best.boundNetGain));
    result.set("proven", best.proven);
    result.set("seconds", best.seconds);
    return result;
}

BestRoute BestRouteOf(const val &object)
{
    BestRoute best;
    best.route.flowers = IntsOf(object["flowers"]);
    // Each int64 comes back as a double truncated toward zero, which is exact for the whole
    // numbers Number wrote.
    best.route.reward = static_cast<int64_t>(object["reward"].as<double>());
    best.route.cost = static_cast<int64_t>(object["cost"].as<double>());
    best.boundReward = static_cast<int64_t>(object["boundReward"].as<double>());
    best.boundCost = static_cast<int64_t>(object["boundCost"].as<double>());
    best.boundNetGain = static_cast<int64_t>(object["boundNetGain"].as<double>());
    best.proven = object["proven"].as<bool>();
    return best;
}

val ReadingObject(const RunReading &reading)
{
    val result = val::object();
    // The status goes out as its name string from RunStatusName, not as a number.
    result.set("status", std::string(web::RunStatusName(reading.status)));
    result.set("reason", reading.reason);
    result.set("fromFile", reading.fromFile);
    result.set("fieldCode", reading.fieldCode);
    result.set("seed", reading.seed);
    // The rules are nested in the same shape RulesObject gives everywhere else.
    result.set("rules", RulesObject(reading.rules));
    result.set("player", reading.player);
    result.set("saved", reading.saved);
    result.set("version", reading.version);
    result.set("flowers", ArrayOf(reading.flowers));
    result.set("reward", Number(reading.reward));
    result.set("cost", Number(reading.cost));
    return result;
}

} // namespace web::js
