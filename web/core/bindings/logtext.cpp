// SPDX-License-Identifier: GPL-3.0-or-later
// The log's texts: its fixed lines, a visit's line, the closing block and an experiment's
// lines, ratios and whole numbers.
#include "web/core/bindings/convert.h"

#include "core/logtext.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

val logColumnTexts()
{
    return ArrayOf(LogColumnTexts());
}

// Each fixed text is copied into a std::string so that embind hands the page a JavaScript string.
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

std::string visitLine(const val &record, bool costBenefit, const std::string &separator)
{
    // The record comes back through RecordOf, so it must carry every key RecordObject writes.
    return VisitLine(RecordOf(record), costBenefit, separator);
}

val runSummaryLines(double totalReward, double totalCost, double ratio, bool displaySummary, bool costBenefit,
                    const std::string &separator)
{
    // JavaScript numbers are narrowed to float to match the core's text functions, and each line
    // becomes one array element.
    return ArrayOf(RunSummaryLines(static_cast<float>(totalReward), static_cast<float>(totalCost),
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

std::string ratioText(double reward, double cost, const std::string &separator)
{
    // Reward and cost are truncated to int64, so 12.9 is taken as 12.
    return TotalsRatioText(static_cast<int64_t>(reward), static_cast<int64_t>(cost), separator);
}

val experimentLines(const val &field, double totalReward, double totalCost, bool displaySummary)
{
    // A number, a string or an object with a seed is read as a field and only its rules are used;
    // any other object, such as {currency: 1}, is read as rules directly.
    const Experiment rules = field.isNumber() || field.isString() || !field["seed"].isUndefined()
                                 ? FieldOf(field).rules
                                 : RulesOf(field);
    return ArrayOf(ExperimentLines(rules, static_cast<float>(totalReward), static_cast<float>(totalCost), displaySummary));
}

} // namespace

// LogHeader and LogTabStop are core functions bound directly, without a wrapper.
EMSCRIPTEN_BINDINGS(flitta_logtext)
{
    using namespace emscripten;

    function("logTexts", GuardedCall<&logTexts>);
    function("logHeader", GuardedCall<&LogHeader>);
    function("logColumnTexts", GuardedCall<&logColumnTexts>);
    function("logTabStop", GuardedCall<&LogTabStop>);
    function("visitLine", GuardedCall<&visitLine>);
    function("runSummaryLines", GuardedCall<&runSummaryLines>);
    function("formatRatio", GuardedCall<&formatRatio>);
    function("wholeText", GuardedCall<&wholeText>);
    function("ratioText", GuardedCall<&ratioText>);
    function("experimentLines", GuardedCall<&experimentLines>);
}
