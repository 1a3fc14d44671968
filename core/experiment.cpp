// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/experiment.h"

#include "core/checked.h"
#include "core/language.h"
#include "core/meadow.h"

#include <array>
#include <utility>

namespace {

std::string Joined(const std::array<int32_t, ExperimentSpecies> &values)
{
    std::string text;
    for (const int32_t v : values)
        text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

std::string CurrencyText(Currency currency)
{
    return currency == Currency::NetGain ? "net gain (reward - cost)" : "reward/cost";
}

std::string DepletionText(const Experiment &rules)
{
    const DepletionFactor f = rules.depletionFactor();
    return f.num == f.den ? "none" : "by " + std::to_string(f.num) + "/" + std::to_string(f.den) + " a visit";
}

std::string GambleText(const Experiment &rules)
{
    if (rules.gambleSpecies() == 0)
        return "none";
    return std::string(SpeciesName(rules.gambleSpecies())) + " 1 in " + std::to_string(rules.gambleOdds());
}

std::string LayoutText(const Experiment &rules)
{
    return rules.layout == Layout::Even ? "even" : std::to_string(rules.patchCount()) + " patches";
}

template <typename Table>
bool Within(int32_t index, const Table &table)
{
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

} // namespace

// Species order: Azalea, Poppy, Daisy, Orchid, Rose, Camel.
const std::array<SpeciesTable, 8> RewardTables = {{
    {"Standard", {1, 3, 8, 5, 7, 10}},
    {"Equal", {5, 5, 5, 5, 5, 5}},
    {"Steep", {1, 2, 16, 4, 8, 32}},
    {"Gentle", {4, 5, 7, 6, 6, 8}},
    {"Reversed", {10, 8, 3, 6, 4, 1}},
    {"Two rich", {1, 1, 12, 1, 1, 12}},
    {"Doubled", {2, 6, 16, 10, 14, 20}},
    {"Poppy rich", {1, 10, 3, 3, 3, 3}},
}};

const std::array<SpeciesTable, 8> CountsTables = {{
    {"Standard", {8, 35, 19, 9, 12, 17}},
    {"Rich plentiful", {5, 10, 25, 10, 20, 30}},
    {"Rich scarce", {30, 40, 4, 15, 8, 3}},
    {"Equal", {17, 17, 17, 17, 16, 16}},
    {"Camel rare", {15, 35, 20, 15, 13, 2}},
    {"Mostly poppies", {5, 70, 5, 5, 10, 5}},
    {"Daisy field", {5, 10, 60, 10, 10, 5}},
    {"Poor rare", {2, 3, 30, 20, 20, 25}},
}};

namespace {

constexpr Experiment With(Experiment rules, auto change)
{
    change(rules);
    return rules;
}

} // namespace

const std::array<ReadyExperiment, 9> ReadyExperiments = {{
    {"Picky bee",
     "Do you skip poor flowers when rich ones are common?",
     "When rich food is plentiful an optimal forager ignores poor food, whatever the poor food's own "
     "abundance (Charnov 1976; Krebs et al. 1977): fewer visits to the two poorest species where rich "
     "flowers are plentiful.",
     "poor share",
     With({}, [](Experiment &e) { e.counts = 1; }),
     With({}, [](Experiment &e) { e.counts = 2; }),
     "rich plentiful",
     "rich scarce"},
    {"What is a good run?",
     "Does the best route change when a run is judged by net gain instead of reward/cost?",
     "The currency decides the route: honeybees behave as if they maximise efficiency, reward/cost "
     "(Schmid-Hempel, Kacelnik & Houston 1985), starlings net gain per time (Bautista et al. 2001). "
     "Under net gain the best route flies further for the richest flowers and leaves out the poor "
     "ones; under reward/cost it takes nearer, poorer flowers too.",
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 1; e.rewards = 2; }),
     With({}, [](Experiment &e) { e.costFactor = 1; e.rewards = 2; e.currency = Currency::NetGain; }),
     "reward/cost",
     "net gain"},
    {"Does flying cost matter?",
     "Do you fly differently when flying costs four times as much?",
     "Under reward/cost, scaling every cost scales the ratio: the best route changes only through "
     "rounding, so the routes should stay alike.",
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 2; }),
     With({}, [](Experiment &e) { e.costFactor = 8; }),
     "cheap flights (2/5)",
     "dear flights (8/5)"},
    {"Flying cost with handling",
     "With a cost for every visit, do dear flights keep you closer to home?",
     "A fixed handling cost per visit no longer scales with the flight: where flying is cheap the "
     "best route flies further for rich flowers, where it is dear it takes nearer ones.",
     "mean flight",
     With({}, [](Experiment &e) { e.costFactor = 2; e.handling = 4; }),
     With({}, [](Experiment &e) { e.costFactor = 8; e.handling = 4; }),
     "cheap flights (2/5)",
     "dear flights (8/5)"},
    {"Clumped or even",
     "Are the flights shorter when the flowers grow in patches?",
     "Clumped food shortens the flights between visits: a forager stays in a patch and moves on "
     "when it is used up.",
     "mean flight",
     With({}, [](Experiment &) {}),
     With({}, [](Experiment &e) { e.layout = Layout::Patches6; }),
     "even",
     "6 patches"},
    {"Short day, long day",
     "Do you visit more kinds of flowers when the day is longer?",
     "A longer day uses up the best flowers nearby, so the diet widens: more species on a run of 20 "
     "visits than on one of 5.",
     "species",
     With({}, [](Experiment &e) { e.visits = 0; }),
     With({}, [](Experiment &e) { e.visits = 6; }),
     "5 visits",
     "20 visits"},
    {"Stay or go",
     "Do you stay longer in a patch that runs dry when the next patch is further away?",
     "The marginal value theorem (Charnov 1976): leave a patch when what the next flower pays falls "
     "below the best rate the meadow allows. Dear travel lowers that rate, so the best route stays "
     "longer and leaves a patch poorer: more visits per stay where travel is dear.",
     "visits per stay",
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 1; }),
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 3; }),
     "cheap travel (25)",
     "dear travel (100)"},
    {"How fast does it run dry?",
     "Do you leave a patch sooner when each flower there pays half of the one before?",
     "By the marginal value theorem a patch that empties faster reaches the meadow's best rate "
     "sooner: shorter stays where the patch runs dry by 1/2 than by 4/5.",
     "visits per stay",
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 1; e.travel = 3; }),
     With({}, [](Experiment &e) { e.layout = Layout::Patches12; e.depletion = 3; e.travel = 3; }),
     "runs dry by 4/5",
     "runs dry by 1/2"},
    {"Sure thing or gamble",
     "Do you take the gamble when the day's need is high?",
     "The energy-budget rule (Stephens 1981; Caraco 1981): a forager whose sure food meets its need "
     "avoids a variable reward, one whose sure food falls short gambles on it. Here Camels pay 20 or "
     "nothing: the plan most likely to meet a need of 80 avoids them, the one most likely to meet a "
     "need of 120 takes them, so the gamble share is higher where the need is high.",
     "gamble share",
     With({}, [](Experiment &e) { e.gamble = 1; e.need = 1; }),
     With({}, [](Experiment &e) { e.gamble = 1; e.need = 3; }),
     "low need (80)",
     "high need (120)"},
}};

bool Experiment::valid() const
{
    return (currency == Currency::Ratio || currency == Currency::NetGain) && Within(handling, HandlingCosts)
           && costFactor >= MinCostFactor && costFactor <= MaxCostFactor && Within(rewards, RewardTables)
           && Within(counts, CountsTables) && Within(static_cast<int32_t>(layout), PatchCounts)
           && Within(visits, VisitChoices) && Within(depletion, DepletionFactors) && Within(travel, TravelCosts)
           && Within(gamble, GambleSpecies) && Within(odds, GambleOdds) && Within(need, DayNeeds)
           && (layout != Layout::Even || !hasPatchRules());
}

int32_t Experiment::handlingCost() const
{
    return Within(handling, HandlingCosts) ? HandlingCosts[static_cast<std::size_t>(handling)] : 0;
}

int32_t Experiment::visitsPerRun() const
{
    return Within(visits, VisitChoices) ? VisitChoices[static_cast<std::size_t>(visits)] : 15;
}

int32_t Experiment::patchCount() const
{
    const auto at = static_cast<int32_t>(layout);
    return Within(at, PatchCounts) ? PatchCounts[static_cast<std::size_t>(at)] : 0;
}

DepletionFactor Experiment::depletionFactor() const
{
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
    return Within(odds, GambleOdds) ? GambleOdds[static_cast<std::size_t>(odds)] : 2;
}

int32_t Experiment::dayNeed() const
{
    return Within(need, DayNeeds) ? DayNeeds[static_cast<std::size_t>(need)] : 0;
}

int32_t Experiment::rewardOf(int32_t species) const
{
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

int32_t Experiment::LegCostOfDistance(int32_t distance) const
{
    // n d / 5 ends in .0, .2, .4, .6 or .8, so Round(n d / 5) is (n d + 2) div 5.
    return CheckedAdd(CheckedAdd(CheckedMul(costFactor, distance), 2) / 5, handlingCost());
}

std::vector<SettingText> ExperimentSettings(const Experiment &rules)
{
    const SpeciesTable &rewards = RewardTables[static_cast<std::size_t>(Within(rules.rewards, RewardTables) ? rules.rewards : 0)];
    const SpeciesTable &counts = CountsTables[static_cast<std::size_t>(Within(rules.counts, CountsTables) ? rules.counts : 0)];
    std::vector<SettingText> settings = {
        {"Currency", CurrencyText(rules.currency)},
        {"Handling cost per visit", std::to_string(rules.handlingCost())},
        {"Flight cost", std::to_string(rules.costFactor) + "/5 of the distance"},
        {"Rewards", std::string(rewards.name) + " (" + Joined(rewards.values) + ")"},
        {"Species counts", std::string(counts.name) + " (" + Joined(counts.values) + ")"},
        {"Layout", LayoutText(rules)},
        {"Visits per run", std::to_string(rules.visitsPerRun())},
    };
    // The patch rules mean something only where there are patches.
    if (rules.layout != Layout::Even) {
        settings.push_back({"Patches run dry", DepletionText(rules)});
        settings.push_back({"Travel between patches", std::to_string(rules.travelCost())});
    }
    // The gamble's rows only where a gamble or a need is set, as older meadows showed none.
    if (rules.gamble != 0 || rules.need != 0) {
        settings.push_back({"Gamble", GambleText(rules)});
        settings.push_back({"Day's need", rules.need == 0 ? "none" : std::to_string(rules.dayNeed())});
    }
    return settings;
}

std::vector<SettingChoices> AllSettingChoices()
{
    struct Range
    {
        int32_t first;
        int32_t last;
        void (*set)(Experiment &, int32_t);
    };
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
    clumped.layout = Layout::Patches3;
    const std::vector<SettingText> labels = ExperimentSettings(clumped);
    const std::size_t everywhere = ExperimentSettings(Experiment{}).size();
    std::vector<SettingChoices> settings;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const bool patchesOnly = i >= everywhere;
        SettingChoices setting{labels.at(i).label, {}, patchesOnly};
        for (int32_t v = ranges[i].first; v <= ranges[i].last; ++v) {
            Experiment rules = patchesOnly ? clumped : Experiment{};
            ranges[i].set(rules, v);
            setting.choices.push_back({v, ExperimentSettings(rules).at(i).value});
        }
        settings.push_back(std::move(setting));
    }
    // The gamble's three, each named on its own (the settings list joins species and odds).
    SettingChoices species{Translate("Experiment", "Gamble species"), {}};
    for (int32_t v = 0; v < static_cast<int32_t>(GambleSpecies.size()); ++v)
        species.choices.push_back({v, v == 0 ? Translate("Experiment", "none") : std::string(SpeciesName(GambleSpecies[static_cast<std::size_t>(v)]))});
    settings.push_back(std::move(species));
    SettingChoices odds{Translate("Experiment", "Gamble odds"), {}, false, true};
    for (int32_t v = 0; v < static_cast<int32_t>(GambleOdds.size()); ++v) {
        const std::string n = std::to_string(GambleOdds[static_cast<std::size_t>(v)]);
        std::string text = Translate("Experiment", "1 in %1 (pays %1 x r or 0)");
        for (std::size_t at; (at = text.find("%1")) != std::string::npos;)
            text.replace(at, 2, n);
        odds.choices.push_back({v, text});
    }
    settings.push_back(std::move(odds));
    SettingChoices need{"Day's need", {}}; // as the settings list names it
    for (int32_t v = 0; v < static_cast<int32_t>(DayNeeds.size()); ++v)
        need.choices.push_back({v, v == 0 ? Translate("Experiment", "none") : std::to_string(DayNeeds[static_cast<std::size_t>(v)])});
    settings.push_back(std::move(need));
    return settings;
}

std::string ExperimentSummary(const Experiment &rules)
{
    const Experiment standard;
    std::vector<std::string> parts;
    if (rules.currency != standard.currency)
        parts.push_back("net gain");
    if (rules.handling != standard.handling)
        parts.push_back("handling cost " + std::to_string(rules.handlingCost()));
    if (rules.costFactor != standard.costFactor)
        parts.push_back("flight cost " + std::to_string(rules.costFactor) + "/5");
    if (rules.rewards != standard.rewards && Within(rules.rewards, RewardTables))
        parts.push_back("rewards " + std::string(RewardTables[static_cast<std::size_t>(rules.rewards)].name));
    if (rules.counts != standard.counts && Within(rules.counts, CountsTables))
        parts.push_back("counts " + std::string(CountsTables[static_cast<std::size_t>(rules.counts)].name));
    if (rules.layout != standard.layout)
        parts.push_back(LayoutText(rules));
    if (rules.visits != standard.visits)
        parts.push_back(std::to_string(rules.visitsPerRun()) + " visits");
    if (rules.depletion != standard.depletion) {
        const DepletionFactor f = rules.depletionFactor();
        parts.push_back("patches run dry " + std::to_string(f.num) + "/" + std::to_string(f.den));
    }
    if (rules.travel != standard.travel)
        parts.push_back("travel " + std::to_string(rules.travelCost()));
    if (rules.gamble != standard.gamble)
        parts.push_back("gamble " + GambleText(rules));
    if (rules.need != standard.need)
        parts.push_back("need " + std::to_string(rules.dayNeed()));
    if (parts.empty())
        return "standard rules";
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

const ReadyExperiment *ReadyExperimentOf(const Experiment &rules, int *condition)
{
    // The standard rules are a condition of "Clumped or even" but name no experiment.
    if (rules.isDefault())
        return nullptr;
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
    int condition = 0;
    if (const ReadyExperiment *ready = ReadyExperimentOf(rules, &condition))
        return std::string(ready->name) + " (" + std::string(condition == 0 ? ready->firstName : ready->secondName) + ")";
    return "Own experiment";
}
