// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/experiment.h"

#include "core/checked.h"
#include "core/language.h"
#include "core/meadow.h"

#include <array>
#include <utility>

namespace {

// Values are joined with ", ", so the Standard reward table reads "1, 3, 8, 5, 7, 10".
std::string Joined(const std::array<int32_t, ExperimentSpecies> &values)
{
    std::string text;
    for (const int32_t v : values)
        text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

// Any value other than NetGain reads as reward/cost.
std::string CurrencyText(Currency currency)
{
    return currency == Currency::NetGain ? Translate("Experiment", "net gain (reward - cost)") : Translate("Experiment", "reward/cost");
}

// num == den means rewards stay whole. Both index 0 ({1, 1}) and an out-of-range index (the
// default factor, also 1/1) therefore read "none"; index 1 reads "by 4/5 a visit".
std::string DepletionText(const Experiment &rules)
{
    const DepletionFactor f = rules.depletionFactor();
    return f.num == f.den ? Translate("Experiment", "none")
                          : WithArgs(Translate("Experiment", "by %1/%2 a visit"), {std::to_string(f.num), std::to_string(f.den)});
}

// Species 0 comes from index 0 or from an out-of-range index, and both read "none". Otherwise
// gamble 1 with odds 0 fills the species name of species 6 and the odds 2.
std::string GambleText(const Experiment &rules)
{
    if (rules.gambleSpecies() == 0)
        return Translate("Experiment", "none");
    return WithArgs(Translate("Experiment", "%1 1 in %2", "the gamble: a species, and the odds of its reward"),
                    {Translate("Species", SpeciesName(rules.gambleSpecies()).data()), std::to_string(rules.gambleOdds())});
}

// The count goes through the %n plural form, so Patches6 reads "6 patches"; a layout outside
// PatchCounts gets a count of 0.
std::string LayoutText(const Experiment &rules)
{
    return rules.layout == Layout::Even ? Translate("Experiment", "even")
                                        : Translate("Experiment", "%n patches", nullptr, rules.patchCount());
}

// The bounds check shared by every accessor. The negative test comes first, so a negative index
// cannot wrap into a huge size_t and pass.
template <typename Table>
bool Within(int32_t index, const Table &table)
{
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

} // namespace

// Species order: Azalea, Poppy, Daisy, Orchid, Rose, Camel.
const std::array<SpeciesTable, 8> RewardTables = {{
    {QT_TRANSLATE_NOOP("Experiment", "Standard"), {1, 3, 8, 5, 7, 10}},
    {QT_TRANSLATE_NOOP("Experiment", "Equal"), {5, 5, 5, 5, 5, 5}},
    {QT_TRANSLATE_NOOP("Experiment", "Steep"), {1, 2, 16, 4, 8, 32}},
    {QT_TRANSLATE_NOOP("Experiment", "Gentle"), {4, 5, 7, 6, 6, 8}},
    {QT_TRANSLATE_NOOP("Experiment", "Reversed"), {10, 8, 3, 6, 4, 1}},
    {QT_TRANSLATE_NOOP("Experiment", "Two rich"), {1, 1, 12, 1, 1, 12}},
    {QT_TRANSLATE_NOOP("Experiment", "Doubled"), {2, 6, 16, 10, 14, 20}},
    {QT_TRANSLATE_NOOP("Experiment", "Poppy rich"), {1, 10, 3, 3, 3, 3}},
}};

// Each row sums to 100, for example 8 + 35 + 19 + 9 + 12 + 17 for Standard. The order of the rows
// fixes the meaning of Experiment::counts, and the ready-made experiments refer to them by index.
const std::array<SpeciesTable, 8> CountsTables = {{
    {QT_TRANSLATE_NOOP("Experiment", "Standard"), {8, 35, 19, 9, 12, 17}},
    {QT_TRANSLATE_NOOP("Experiment", "Rich plentiful"), {5, 10, 25, 10, 20, 30}},
    {QT_TRANSLATE_NOOP("Experiment", "Rich scarce"), {30, 40, 4, 15, 8, 3}},
    {QT_TRANSLATE_NOOP("Experiment", "Equal"), {17, 17, 17, 17, 16, 16}},
    {QT_TRANSLATE_NOOP("Experiment", "Camel rare"), {15, 35, 20, 15, 13, 2}},
    {QT_TRANSLATE_NOOP("Experiment", "Mostly poppies"), {5, 70, 5, 5, 10, 5}},
    {QT_TRANSLATE_NOOP("Experiment", "Daisy field"), {5, 10, 60, 10, 10, 5}},
    {QT_TRANSLATE_NOOP("Experiment", "Poor rare"), {2, 3, 30, 20, 20, 25}},
}};

namespace {

// The rules are taken by value, the lambda changes the copy and the copy is returned. Each
// condition below is therefore written as the default rules plus the fields the lambda sets.
constexpr Experiment With(Experiment rules, auto change)
{
    change(rules);
    return rules;
}

} // namespace

// Each entry holds its name, question, theory, measure, the two conditions and their labels, in
// that order. The two conditions of each entry differ in exactly one field. The labels restate
// what the chosen indices select: travel 1 and 3 are 25 and 100, visits 0 and 6 are 5 and 20,
// depletion 1 and 3 are 4/5 and 1/2, and need 1 and 3 are 80 and 120.
const std::array<ReadyExperiment, 9> ReadyExperiments = {{
    {QT_TRANSLATE_NOOP("Experiment", "Picky bee"),
     QT_TRANSLATE_NOOP("Experiment", "Do you skip poor flowers when rich ones are common?"),
     QT_TRANSLATE_NOOP("Experiment", "When rich food is plentiful an optimal forager ignores poor food, whatever the poor food's own "
     "abundance (Charnov 1976; Krebs et al. 1977): fewer visits to the two poorest species where rich "
     "flowers are plentiful."),
     "poor share",
     With({}, [](Experiment &e) { e.counts = 1; }),
     With({}, [](Experiment &e) { e.counts = 2; }),
     QT_TRANSLATE_NOOP("Experiment", "rich plentiful"),
     QT_TRANSLATE_NOOP("Experiment", "rich scarce")},
    {QT_TRANSLATE_NOOP("Experiment", "What is a good run?"),
     QT_TRANSLATE_NOOP("Experiment", "Does the best route change when a run is judged by net gain instead of reward/cost?"),
     QT_TRANSLATE_NOOP("Experiment", "The currency decides the route: honeybees behave as if they maximise efficiency, reward/cost "
     "(Schmid-Hempel, Kacelnik & Houston 1985), starlings net gain per time (Bautista et al. 2001). "
     "Under net gain the best route flies further for the richest flowers and leaves out the poor "
     "ones; under reward/cost it takes nearer, poorer flowers too."),
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 1; e.rewards = 2; }),
     With({}, [](Experiment &e) { e.costFactor = 1; e.rewards = 2; e.currency = Currency::NetGain; }),
     QT_TRANSLATE_NOOP("Experiment", "reward/cost"),
     QT_TRANSLATE_NOOP("Experiment", "net gain")},
    {QT_TRANSLATE_NOOP("Experiment", "Does flying cost matter?"),
     QT_TRANSLATE_NOOP("Experiment", "Do you fly differently when flying costs four times as much?"),
     QT_TRANSLATE_NOOP("Experiment", "Under reward/cost, scaling every cost scales the ratio: the best route changes only through "
     "rounding, so the routes should stay alike."),
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 2; }),
     With({}, [](Experiment &e) { e.costFactor = 8; }),
     QT_TRANSLATE_NOOP("Experiment", "cheap flights (2/5)"),
     QT_TRANSLATE_NOOP("Experiment", "dear flights (8/5)")},
    {QT_TRANSLATE_NOOP("Experiment", "Flying cost with handling"),
     QT_TRANSLATE_NOOP("Experiment", "With a cost for every visit, do dear flights keep you closer to home?"),
     QT_TRANSLATE_NOOP("Experiment", "A fixed handling cost per visit no longer scales with the flight: where flying is cheap the "
     "best route flies further for rich flowers, where it is dear it takes nearer ones."),
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 2; e.handling = 4; }),
     With({}, [](Experiment &e) { e.costFactor = 8; e.handling = 4; }),
     QT_TRANSLATE_NOOP("Experiment", "cheap flights (2/5)"),
     QT_TRANSLATE_NOOP("Experiment", "dear flights (8/5)")},
    {QT_TRANSLATE_NOOP("Experiment", "Clumped or even"),
     QT_TRANSLATE_NOOP("Experiment", "Are the flights shorter when the flowers grow in patches?"),
     QT_TRANSLATE_NOOP("Experiment", "Clumped food shortens the flights between visits: a forager stays in a patch and moves on "
     "when it is used up."),
     "mean flight",
     With({}, [](Experiment &) {}),
     With({}, [](Experiment &e) { e.layout = Layout::Patches6; }),
     QT_TRANSLATE_NOOP("Experiment", "even"),
     QT_TRANSLATE_NOOP("Experiment", "6 patches")},
    {QT_TRANSLATE_NOOP("Experiment", "Short day, long day"),
     QT_TRANSLATE_NOOP("Experiment", "Do you visit more kinds of flowers when the day is longer?"),
     QT_TRANSLATE_NOOP("Experiment", "A longer day uses up the best flowers nearby, so the diet widens: more species on a run of 20 "
     "visits than on one of 5."),
     "species",
     With({}, [](Experiment &e) { e.visits = 0; }),
     With({}, [](Experiment &e) { e.visits = 6; }),
     QT_TRANSLATE_NOOP("Experiment", "5 visits"),
     QT_TRANSLATE_NOOP("Experiment", "20 visits")},
    {QT_TRANSLATE_NOOP("Experiment", "Stay or go"),
     QT_TRANSLATE_NOOP("Experiment", "Do you stay longer in a patch that runs dry when the next patch is further away?"),
     QT_TRANSLATE_NOOP("Experiment", "The marginal value theorem (Charnov 1976): leave a patch when what the next flower pays falls "
     "below the best rate the meadow allows. Dear travel lowers that rate, so the best route stays "
     "longer and leaves a patch poorer: more visits per stay where travel is dear."),
     "visits per stay",
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 1; }),
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 3; }),
     QT_TRANSLATE_NOOP("Experiment", "cheap travel (25)"),
     QT_TRANSLATE_NOOP("Experiment", "dear travel (100)")},
    {QT_TRANSLATE_NOOP("Experiment", "How fast does it run dry?"),
     QT_TRANSLATE_NOOP("Experiment", "Do you leave a patch sooner when each flower there pays half of the one before?"),
     QT_TRANSLATE_NOOP("Experiment", "By the marginal value theorem a patch that empties faster reaches the meadow's best rate "
     "sooner: shorter stays where the patch runs dry by 1/2 than by 4/5."),
     "visits per stay",
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 3; }),
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 3; e.travel = 3; }),
     QT_TRANSLATE_NOOP("Experiment", "runs dry by 4/5"),
     QT_TRANSLATE_NOOP("Experiment", "runs dry by 1/2")},
    {QT_TRANSLATE_NOOP("Experiment", "Sure thing or gamble"),
     QT_TRANSLATE_NOOP("Experiment", "Do you take the gamble when the day's need is high?"),
     QT_TRANSLATE_NOOP("Experiment", "The energy-budget rule (Stephens 1981; Caraco 1981): a forager whose sure food meets its need "
     "avoids a variable reward, one whose sure food falls short gambles on it. Here Camels pay 20 or "
     "nothing: the plan most likely to meet a need of 80 avoids them, the one most likely to meet a "
     "need of 120 takes them, so the gamble share is higher where the need is high."),
     "gamble share",
     With({}, [](Experiment &e) { e.gamble = 1; e.need = 1; }),
     With({}, [](Experiment &e) { e.gamble = 1; e.need = 3; }),
     QT_TRANSLATE_NOOP("Experiment", "low need (80)"),
     QT_TRANSLATE_NOOP("Experiment", "high need (120)")},
}};

// The currency must be one of its two enumerators, the cost factor must lie in 1..16 and every
// index must lie within its table. Depletion or travel set on the Even layout is rejected, so Even
// with travel 1 fails. The odds and the need are not checked against the gamble species.
bool Experiment::valid() const
{
    return (currency == Currency::Ratio || currency == Currency::NetGain) && Within(handling, HandlingCosts)
           && costFactor >= MinCostFactor && costFactor <= MaxCostFactor && Within(rewards, RewardTables)
           && Within(counts, CountsTables) && Within(static_cast<int32_t>(layout), PatchCounts)
           && Within(visits, VisitChoices) && Within(depletion, DepletionFactors) && Within(travel, TravelCosts)
           && Within(gamble, GambleSpecies) && Within(odds, GambleOdds) && Within(need, DayNeeds)
           && (layout != Layout::Even || !hasPatchRules());
}

// Each accessor below reads its table only through Within and returns a fallback outside it, so an
// invalid Experiment never indexes past an array.
int32_t Experiment::handlingCost() const
{
    return Within(handling, HandlingCosts) ? HandlingCosts[static_cast<std::size_t>(handling)] : 0;
}

int32_t Experiment::visitsPerRun() const
{
    // The fallback 15 equals VisitChoices[4], the value at the default index.
    return Within(visits, VisitChoices) ? VisitChoices[static_cast<std::size_t>(visits)] : 15;
}

int32_t Experiment::patchCount() const
{
    // The enumerator values of Layout double as indices into PatchCounts: Patches6 is 2, which
    // selects 6.
    const auto at = static_cast<int32_t>(layout);
    return Within(at, PatchCounts) ? PatchCounts[static_cast<std::size_t>(at)] : 0;
}

DepletionFactor Experiment::depletionFactor() const
{
    // The fallback factor is 1/1, which leaves rewards whole.
    return Within(depletion, DepletionFactors) ? DepletionFactors[static_cast<std::size_t>(depletion)] : DepletionFactor{};
}

int32_t Experiment::travelCost() const
{
    return Within(travel, TravelCosts) ? TravelCosts[static_cast<std::size_t>(travel)] : 0;
}

int32_t Experiment::gambleSpecies() const
{
    return Within(gamble, GambleSpecies) ? GambleSpecies[static_cast<std::size_t>(gamble)] : 0;
}

int32_t Experiment::gambleOdds() const
{
    // The fallback 2 equals GambleOdds[0].
    return Within(odds, GambleOdds) ? GambleOdds[static_cast<std::size_t>(odds)] : 2;
}

int32_t Experiment::dayNeed() const
{
    return Within(need, DayNeeds) ? DayNeeds[static_cast<std::size_t>(need)] : 0;
}

int32_t Experiment::rewardOf(int32_t species) const
{
    // Species are numbered 1 to 6, so species 6 on the Standard table reads values[5], which is
    // 10.
    if (species < 1 || species > ExperimentSpecies || !Within(rewards, RewardTables))
        return 0;
    return RewardTables[static_cast<std::size_t>(rewards)].values[static_cast<std::size_t>(species - 1)];
}

int32_t Experiment::countOf(int32_t species) const
{
    if (species < 1 || species > ExperimentSpecies || !Within(counts, CountsTables))
        return 0;
    return CountsTables[static_cast<std::size_t>(counts)].values[static_cast<std::size_t>(species - 1)];
}

// Worked example with costFactor 4 and distance 7: (28 + 2) / 5 = 6, the rounding of 5.6. With
// distance 3: (12 + 2) / 5 = 2, the rounding of 2.4. With handling index 1, 4 is added to each.
int32_t Experiment::LegCostOfDistance(int32_t distance) const
{
    // n d / 5 ends in .0, .2, .4, .6 or .8, so Round(n d / 5) is (n d + 2) div 5.
    return CheckedAdd(CheckedAdd(CheckedMul(costFactor, distance), 2) / 5, handlingCost());
}

std::vector<SettingText> ExperimentSettings(const Experiment &rules)
{
    // A rewards or counts index outside its table is shown as table 0, so the text never reads
    // past the arrays.
    const SpeciesTable &rewards = RewardTables[static_cast<std::size_t>(Within(rules.rewards, RewardTables) ? rules.rewards : 0)];
    const SpeciesTable &counts = CountsTables[static_cast<std::size_t>(Within(rules.counts, CountsTables) ? rules.counts : 0)];
    // The order of these rows matters: AllSettingChoices looks up each setting's label and text by
    // the row's position, matching its ranges array, so a new row here must go in the same place
    // there.
    std::vector<SettingText> settings = {
        {Translate("Experiment", "Currency"), CurrencyText(rules.currency)},
        {Translate("Experiment", "Handling cost per visit"), std::to_string(rules.handlingCost())},
        {Translate("Experiment", "Flight cost"),
         WithArgs(Translate("Experiment", "%1/5 of the distance"), {std::to_string(rules.costFactor)})},
        {Translate("Experiment", "Rewards"),
         WithArgs(Translate("Experiment", "%1 (%2)", "a table's name and its values"),
                  {Translate("Experiment", rewards.name.data()), Joined(rewards.values)})},
        {Translate("Experiment", "Species counts"),
         WithArgs(Translate("Experiment", "%1 (%2)", "a table's name and its values"),
                  {Translate("Experiment", counts.name.data()), Joined(counts.values)})},
        {Translate("Experiment", "Layout"), LayoutText(rules)},
        {Translate("Experiment", "Visits per run"), std::to_string(rules.visitsPerRun())},
    };
    // The patch rules mean something only where there are patches.
    if (rules.layout != Layout::Even) {
        // On a layout of patches the two patch rows always take positions 7 and 8, right after the
        // seven rows present everywhere.
        settings.push_back({Translate("Experiment", "Patches run dry"), DepletionText(rules)});
        settings.push_back({Translate("Experiment", "Travel between patches"), std::to_string(rules.travelCost())});
    }
    // The gamble's rows only where a gamble or a need is set, as older meadows showed none.
    if (rules.gamble != 0 || rules.need != 0) {
        // The gamble rows come last, at positions 7 and 8 on an even layout and 9 and 10 on
        // patches.
        settings.push_back({Translate("Experiment", "Gamble"), GambleText(rules)});
        settings.push_back({Translate("Experiment", "Day's need"),
                            rules.need == 0 ? Translate("Experiment", "none") : std::to_string(rules.dayNeed())});
    }
    return settings;
}

// Each of the nine ranges below must stay in the same order as the rows of ExperimentSettings,
// because index i picks both the label and the choice text from row i.
std::vector<SettingChoices> AllSettingChoices()
{
    struct Range
    {
        int32_t first;
        int32_t last;
        // Writes a choice's value into a copy of the rules, so that copy can be rendered with that
        // one setting changed.
        void (*set)(Experiment &, int32_t);
    };
    // The last valid index of a table: 7 for HandlingCosts, 3 for PatchCounts.
    const auto last = [](const auto &table) { return static_cast<int32_t>(table.size()) - 1; };
    const std::array<Range, 9> ranges = {{
        {0, 1, [](Experiment &e, int32_t v) { e.currency = static_cast<Currency>(v); }},
        {0, last(HandlingCosts), [](Experiment &e, int32_t v) { e.handling = v; }},
        {MinCostFactor, MaxCostFactor, [](Experiment &e, int32_t v) { e.costFactor = v; }},
        {0, last(RewardTables), [](Experiment &e, int32_t v) { e.rewards = v; }},
        {0, last(CountsTables), [](Experiment &e, int32_t v) { e.counts = v; }},
        {0, last(PatchCounts), [](Experiment &e, int32_t v) { e.layout = static_cast<Layout>(v); }},
        {0, last(VisitChoices), [](Experiment &e, int32_t v) { e.visits = v; }},
        {0, last(DepletionFactors), [](Experiment &e, int32_t v) { e.depletion = v; }},
        {0, last(TravelCosts), [](Experiment &e, int32_t v) { e.travel = v; }},
    }};
    // The last two are texts of a layout of patches.
    Experiment clumped;
    // Three patches make ExperimentSettings emit the two patch rows, so labels covers all nine
    // ranges.
    clumped.layout = Layout::Patches3;
    const std::vector<SettingText> labels = ExperimentSettings(clumped);
    // The defaults have an even layout and no gamble or need, so they give the seven rows that
    // every layout shows. Ranges 7 and 8 lie at or past that count and are marked patchesOnly.
    const std::size_t everywhere = ExperimentSettings(Experiment{}).size();
    std::vector<SettingChoices> settings;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const bool patchesOnly = i >= everywhere;
        SettingChoices setting{labels.at(i).label, {}, patchesOnly};
        for (int32_t v = ranges[i].first; v <= ranges[i].last; ++v) {
            // Each choice is rendered on the defaults, or on three patches for the patch rows,
            // with only this setting changed, and its text is read from row i. Setting layout to v
            // = 2 adds the patch rows but leaves row 5 as the layout, which reads "6 patches".
            Experiment rules = patchesOnly ? clumped : Experiment{};
            ranges[i].set(rules, v);
            setting.choices.push_back({v, ExperimentSettings(rules).at(i).value});
        }
        settings.push_back(std::move(setting));
    }
    // The gamble's three, each named on its own (the settings list joins species and odds).
    SettingChoices species{Translate("Experiment", "Gamble species"), {}};
    // Index 0 is species 0 and reads "none"; index 1 names species 6.
    for (int32_t v = 0; v < static_cast<int32_t>(GambleSpecies.size()); ++v)
        species.choices.push_back({v, v == 0 ? Translate("Experiment", "none") : Translate("Species", SpeciesName(GambleSpecies[static_cast<std::size_t>(v)]).data())});
    settings.push_back(std::move(species));
    // The fourth field marks the odds as gambleOnly; they are not patchesOnly.
    SettingChoices odds{Translate("Experiment", "Gamble odds"), {}, false, true};
    for (int32_t v = 0; v < static_cast<int32_t>(GambleOdds.size()); ++v) {
        const std::string n = std::to_string(GambleOdds[static_cast<std::size_t>(v)]);
        // Every "%1" is replaced, not only the first, because the text uses the number twice:
        // GambleOdds[1] gives "1 in 3 (pays 3 x r or 0)".
        std::string text = Translate("Experiment", "1 in %1 (pays %1 x r or 0)");
        for (std::size_t at; (at = text.find("%1")) != std::string::npos;)
            text.replace(at, 2, n);
        odds.choices.push_back({v, text});
    }
    settings.push_back(std::move(odds));
    // Index 0 reads "none"; the others show the need itself, so index 3 reads 120.
    SettingChoices need{Translate("Experiment", "Day's need"), {}}; // as the settings list names it
    for (int32_t v = 0; v < static_cast<int32_t>(DayNeeds.size()); ++v)
        need.choices.push_back({v, v == 0 ? Translate("Experiment", "none") : std::to_string(DayNeeds[static_cast<std::size_t>(v)])});
    settings.push_back(std::move(need));
    return settings;
}

std::string ExperimentSummary(const Experiment &rules)
{
    // Each field is compared with a default-constructed Experiment, and every field that differs
    // adds one part, in field order.
    const Experiment standard;
    std::vector<std::string> parts;
    // The default currency is Ratio, so any difference reads as net gain.
    if (rules.currency != standard.currency)
        parts.push_back(Translate("Log", "net gain"));
    if (rules.handling != standard.handling)
        parts.push_back(WithArgs(Translate("Log", "handling cost %1"), {std::to_string(rules.handlingCost())}));
    if (rules.costFactor != standard.costFactor)
        parts.push_back(WithArgs(Translate("Log", "flight cost %1/5"), {std::to_string(rules.costFactor)}));
    // A rewards or counts index outside its table differs from the default but adds no part.
    if (rules.rewards != standard.rewards && Within(rules.rewards, RewardTables))
        parts.push_back(WithArgs(Translate("Log", "rewards %1"),
                                 {Translate("Experiment", RewardTables[static_cast<std::size_t>(rules.rewards)].name.data())}));
    if (rules.counts != standard.counts && Within(rules.counts, CountsTables))
        parts.push_back(WithArgs(Translate("Log", "counts %1"),
                                 {Translate("Experiment", CountsTables[static_cast<std::size_t>(rules.counts)].name.data())}));
    // This uses the same text as the settings list, for example "3 patches".
    if (rules.layout != standard.layout)
        parts.push_back(LayoutText(rules));
    // With visits 6 the untranslated part reads "20 visits"; combined with NetGain the summary is
    // "net gain; 20 visits".
    if (rules.visits != standard.visits)
        parts.push_back(Translate("Log", "%n visits", nullptr, rules.visitsPerRun()));
    if (rules.depletion != standard.depletion) {
        const DepletionFactor f = rules.depletionFactor();
        parts.push_back(WithArgs(Translate("Log", "patches run dry %1/%2"), {std::to_string(f.num), std::to_string(f.den)}));
    }
    if (rules.travel != standard.travel)
        parts.push_back(WithArgs(Translate("Log", "travel %1"), {std::to_string(rules.travelCost())}));
    // Only a changed gamble index triggers this part, and the odds appear only inside its text.
    // Rules that differ from the defaults in the odds alone add no part.
    if (rules.gamble != standard.gamble)
        parts.push_back(WithArgs(Translate("Log", "gamble %1"), {GambleText(rules)}));
    if (rules.need != standard.need)
        parts.push_back(WithArgs(Translate("Log", "need %1"), {std::to_string(rules.dayNeed())}));
    // "standard rules" is returned here, including when the only differences are invalid tables or
    // the odds.
    if (parts.empty())
        return Translate("Log", "standard rules");
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The condition out-parameter may be null, and it is written only on a match.
const ReadyExperiment *ReadyExperimentOf(const Experiment &rules, int *condition)
{
    // The standard rules are a condition of "Clumped or even" but name no experiment.
    if (rules.isDefault())
        return nullptr;
    // The first match in table order wins. Patches12 with depletion 1 and travel 3 is both the
    // second condition of "Stay or go" and the first of "How fast does it run dry?", so it names
    // "Stay or go" with condition 1.
    for (const ReadyExperiment &ready : ReadyExperiments) {
        if (ready.first == rules || ready.second == rules) {
            if (condition)
                *condition = ready.first == rules ? 0 : 1;
            return &ready;
        }
    }
    return nullptr;
}

std::string ExperimentName(const Experiment &rules)
{
    if (rules.isDefault())
        return {};
    // Condition 0 selects firstName and 1 selects secondName, so counts = 1 reads "Picky bee (rich
    // plentiful)".
    int condition = 0;
    if (const ReadyExperiment *ready = ReadyExperimentOf(rules, &condition))
        return WithArgs(Translate("Experiment", "%1 (%2)", "an experiment's name and its condition"),
                        {Translate("Experiment", ready->name.data()),
                         Translate("Experiment", (condition == 0 ? ready->firstName : ready->secondName).data())});
    // Any rules that are not the defaults and not a ready-made condition fall through to this
    // name.
    return Translate("Experiment", "Own experiment");
}
