// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An experiment: the rules a teacher can set for a meadow. The defaults are the game as it
// always was; a field code of version 2 carries the rest (see fieldcode.h).

constexpr int ExperimentSpecies = 6;

// What a run is judged by.
enum class Currency : int32_t { Ratio = 0, NetGain = 1 };
// Where the flowers stand: spread over the field, or in 3, 6 or 12 patches.
enum class Layout : int32_t { Even = 0, Patches3 = 1, Patches6 = 2, Patches12 = 3 };

// The choices behind the settings' indices.
inline constexpr std::array<int32_t, 8> HandlingCosts = {0, 4, 8, 12, 16, 24, 32, 48};
inline constexpr std::array<int32_t, 7> VisitChoices = {5, 8, 10, 12, 15, 18, 20};
inline constexpr std::array<int32_t, 4> PatchCounts = {0, 3, 6, 12};
constexpr int32_t MinCostFactor = 1; // a leg costs Round(n d / 5), n = 1 .. 16
constexpr int32_t MaxCostFactor = 16;
// Patches that run dry: a first visit in a patch pays its reward times num/den to the power of
// the first visits already made in that patch; index 0 leaves rewards whole.
struct DepletionFactor
{
    int32_t num = 1;
    int32_t den = 1;
};
inline constexpr std::array<DepletionFactor, 4> DepletionFactors = {{{1, 1}, {4, 5}, {3, 5}, {1, 2}}};
// The surcharge of a flight that lands in another patch than the bee's.
inline constexpr std::array<int32_t, 4> TravelCosts = {0, 25, 50, 100};

// Sure thing or gamble: a first visit to a flower of the gamble species pays odds x r with a
// chance of 1 in odds, else 0, so its mean stays r. Species 0 is none; then Camel (the
// richest of the standard table), Orchid (a middle one) and Poppy (poor but the commonest).
inline constexpr std::array<int32_t, 4> GambleSpecies = {0, 6, 4, 2};
inline constexpr std::array<int32_t, 2> GambleOdds = {2, 3};
// The day's need: the total reward the bee must reach in the run; index 0 is none. On standard
// meadows with Camel as the gamble the best sure route (no Camel) reaches about 85 to 110: 80
// is met by sure flowers alone, 120 only by gambling.
inline constexpr std::array<int32_t, 4> DayNeeds = {0, 80, 100, 120};

// A named table of the six species' rewards or counts, in the species' order (Azalea,
// Poppy, Daisy, Orchid, Rose, Camel).
struct SpeciesTable
{
    std::string_view name;
    std::array<int32_t, ExperimentSpecies> values;
};
// Rewards: today's first.
extern const std::array<SpeciesTable, 8> RewardTables;
// How many flowers of each species a meadow has (100 in all): today's first.
extern const std::array<SpeciesTable, 8> CountsTables;

struct Experiment
{
    Currency currency = Currency::Ratio;
    int32_t handling = 0; // index into HandlingCosts
    int32_t costFactor = 4; // n in Round(n d / 5)
    int32_t rewards = 0; // index into RewardTables
    int32_t counts = 0; // index into CountsTables
    Layout layout = Layout::Even;
    int32_t visits = 4; // index into VisitChoices
    int32_t depletion = 0; // index into DepletionFactors; only on a layout of patches
    int32_t travel = 0; // index into TravelCosts; only on a layout of patches
    int32_t gamble = 0; // index into GambleSpecies
    int32_t odds = 0; // index into GambleOdds
    int32_t need = 0; // index into DayNeeds

    auto operator<=>(const Experiment &) const = default;

    bool isDefault() const { return *this == Experiment{}; }
    // Every index within its choices, and depletion and travel only on a layout of patches.
    bool valid() const;
    // Depletion or travel set: rules that need a layout of patches.
    bool hasPatchRules() const { return depletion != 0 || travel != 0; }

    int32_t handlingCost() const;
    int32_t visitsPerRun() const;
    int32_t patchCount() const;
    DepletionFactor depletionFactor() const;
    int32_t travelCost() const;
    // The gamble species (0: none), the odds n of "1 in n", the day's need (0: none).
    int32_t gambleSpecies() const;
    int32_t gambleOdds() const;
    int32_t dayNeed() const;
    // The reward and the count of species 1 to 6; 0 outside.
    int32_t rewardOf(int32_t species) const;
    int32_t countOf(int32_t species) const;
    // A flight of the described distance d: Round(n d / 5), plus the handling cost.
    int32_t LegCostOfDistance(int32_t distance) const;
};

// The settings one by one, for windows and for `flitta-routes describe`: each a label and
// the chosen value as text ("Currency", "reward/cost").
struct SettingText
{
    std::string label;
    std::string value;
};
std::vector<SettingText> ExperimentSettings(const Experiment &rules);
// Every choice of the twelve settings the windows offer: the nine in ExperimentSettings' order,
// then the gamble species, its odds and the day's need. Each setting's label, and per choice
// its value (an index into its table; the cost factor n itself; the currency and the layout as
// their numbers) and its text as ExperimentSettings writes it on the standard rules with that
// choice alone (the patch settings on a layout of three patches, since they mean something
// only there: patchesOnly). The odds mean something only with a gamble species (gambleOnly):
// the windows grey them out, at "1 in 2", while the species is none. A need alone is offered:
// the closing block says whether the run reached it.
struct SettingChoice
{
    int32_t value = 0;
    std::string text;
};
struct SettingChoices
{
    std::string label;
    std::vector<SettingChoice> choices;
    bool patchesOnly = false; // patches that run dry and travel: offered on a layout of patches only
    bool gambleOnly = false; // the gamble's odds: offered with a gamble species only
};
std::vector<SettingChoices> AllSettingChoices();
// The settings that differ from the game's own, joined by "; " ("net gain; visits 20");
// "standard rules" when none does.
std::string ExperimentSummary(const Experiment &rules);

// A meadow: a field seed under a set of rules. Its field code names it.
struct FieldId
{
    uint32_t seed = 0;
    Experiment rules;

    auto operator<=>(const FieldId &) const = default;
};

// The ready-made experiments: two conditions on one seed that differ in one setting, the
// question for the class and what theory predicts.
struct ReadyExperiment
{
    std::string_view name;
    std::string_view question;
    std::string_view theory;
    std::string_view measure; // the measure the prediction is about, as MeasureName names it
    Experiment first;
    Experiment second;
    std::string_view firstName; // the two conditions, as the windows call them
    std::string_view secondName;
};
extern const std::array<ReadyExperiment, 9> ReadyExperiments;

// The ready-made experiment and condition (0 or 1) that has these rules, for naming a
// meadow; nullptr when none has.
const ReadyExperiment *ReadyExperimentOf(const Experiment &rules, int *condition = nullptr);
// A meadow's experiment as the log and the main window name it: "Picky bee (rich
// plentiful)", or "Own experiment" for rules no ready-made experiment has; empty for the
// game's own rules.
std::string ExperimentName(const Experiment &rules);
