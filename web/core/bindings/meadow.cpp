// SPDX-License-Identifier: GPL-3.0-or-later
// The meadow and its codes: the species, a field's layout, field and result codes, a leg's cost.
#include "web/core/bindings/convert.h"

#include "core/fieldcode.h"
#include "core/language.h"
#include "core/resultcode.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// Species are numbered from 1, so species n reads FlowerStats at n - 1.
val speciesTable()
{
    val table = val::array();
    for (int32_t species = 1; species <= SpeciesCount; ++species) {
        const flowerstat &s = FlowerStats[static_cast<std::size_t>(species - 1)];
        val item = val::object();
        item.set("number", species);
        item.set("name", std::string(s.name));
        // label is the name translated in the "Species" context, while name stays untranslated.
        item.set("label", Translate("Species", s.name.data()));
        item.set("reward", s.reward);
        item.set("count", s.count);
        item.set("pictureFile", std::string(s.pictureFile));
        table.call<void>("push", item);
    }
    return table;
}

std::string encodeFieldCode(const val &field)
{
    return EncodeFieldCode(FieldOf(field));
}

val decodeFieldCode(const std::string &text)
{
    // ok is true only when the error is CodeError::Ok; seed, message and the rule texts are set
    // either way from whatever the reading holds.
    const FieldCodeReading reading = DecodeFieldCode(text);
    val result = val::object();
    result.set("ok", reading.error == CodeError::Ok);
    result.set("seed", reading.seed);
    result.set("message", reading.message);
    SetRuleTexts(result, reading.rules);
    return result;
}

val describeRules(const val &rules)
{
    val result = val::object();
    // Rules outside their choices throw in RulesOf and so reach the page as an Error.
    SetRuleTexts(result, RulesOf(rules));
    return result;
}

std::string encodeResultCode(const val &field, const val &flowers)
{
    return EncodeResultCode(FieldOf(field), IntsOf(flowers));
}

val decodeResultCode(const std::string &text)
{
    const ResultCodeReading reading = DecodeResultCode(text);
    val result = val::object();
    result.set("ok", reading.ok);
    result.set("message", reading.message);
    result.set("seed", reading.seed);
    result.set("rules", RulesObject(reading.rules));
    // A field code is only encoded for a reading that decoded; otherwise the empty string goes
    // out.
    result.set("fieldCode", reading.ok ? EncodeFieldCode(reading.field()) : std::string());
    result.set("flowers", ArrayOf(reading.flowers));
    return result;
}

val layOutField(const val &field)
{
    return LayoutObject(MeadowOf(FieldOf(field)));
}

// A leg under the standard rules.
int32_t legCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // A default-constructed Meadow gives a leg's cost under the standard rules, whatever rules the
    // page is playing under.
    return Meadow{}.LegCost(fromX, fromY, toX, toY);
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_meadow)
{
    using namespace emscripten;

    constant("fieldSize", FieldSize);
    constant("flowerBox", FlowerBox);
    constant("visitsPerRun", VisitsPerRun);
    // These are the same numbers RulesObject writes for currency.
    constant("ratioCurrency", static_cast<int32_t>(Currency::Ratio));
    constant("netGainCurrency", static_cast<int32_t>(Currency::NetGain));

    function("species", GuardedCall<&speciesTable>);
    function("encodeFieldCode", GuardedCall<&encodeFieldCode>);
    function("describeRules", GuardedCall<&describeRules>);
    function("decodeFieldCode", GuardedCall<&decodeFieldCode>);
    function("freshFieldSeed", GuardedCall<&web::FreshFieldSeed>);
    function("encodeResultCode", GuardedCall<&encodeResultCode>);
    function("decodeResultCode", GuardedCall<&decodeResultCode>);
    function("layOutField", GuardedCall<&layOutField>);
    function("legCost", GuardedCall<&legCost>);
}
