// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/conditions.h"

#include "core/routemeasures.h"

#include <algorithm>
#include <vector>

namespace {

// The measure the ready-made experiments ask about for each setting, for own settings whose
// changes all point at one measure.
std::string MeasureOfOneChange(const Experiment &rules)
{
    // Compares each group of settings with a default-constructed Experiment and records the
    // measure that group points at. Currency, handling and cost factor share MeanFlight with
    // layout, so changing only those still names one measure. No change, or changes pointing at
    // different measures (rewards and layout give PoorShare and MeanFlight), returns empty text.
    const Experiment standard;
    std::vector<Measure> changed;
    if (rules.currency != standard.currency || rules.handling != standard.handling
        || rules.costFactor != standard.costFactor)
        changed.push_back(Measure::MeanFlight);
    if (rules.rewards != standard.rewards || rules.counts != standard.counts)
        changed.push_back(Measure::PoorShare);
    if (rules.layout != standard.layout)
        changed.push_back(Measure::MeanFlight);
    if (rules.visits != standard.visits)
        changed.push_back(Measure::Species);
    if (rules.gamble != standard.gamble || rules.odds != standard.odds || rules.need != standard.need)
        changed.push_back(Measure::GambleShare);
    // The measures all agree exactly when the count of the first equals the number collected.
    if (changed.empty() || std::count(changed.begin(), changed.end(), changed.front()) != static_cast<std::ptrdiff_t>(changed.size()))
        return {};
    return std::string(MeasureName(changed.front()));
}

} // namespace

// The names are translated in the "Experiment" context. The pair keeps a pointer to ready, so
// ready must outlive it.
ConditionPair ConditionsOf(const ReadyExperiment &ready)
{
    return ConditionPair{ready.first, ready.second, Translate("Experiment", ready.firstName.data()),
                         Translate("Experiment", ready.secondName.data()),
                         std::string(ready.measure), &ready};
}

// Settings equal to either condition of the chosen experiment give that experiment's pair. The
// standard rules give no pair and a message that depends on whether an experiment is chosen. Any
// other settings are paired against the standard rules with no ready experiment.
ConditionChoice ConditionsToPredict(const ReadyExperiment *chosen, const Experiment &shown)
{
    if (chosen && (shown == chosen->first || shown == chosen->second))
        return {ConditionsOf(*chosen), {}};
    if (shown.isDefault())
        return {std::nullopt,
                chosen ? Translate("Experiment", "These settings are neither condition of the experiment but the standard rules: choose A or B, "
                                                 "or change a setting to predict your own settings against the standard rules.")
                       : Translate("Experiment", "These are the standard rules: choose a ready-made experiment, or change a setting to predict "
                                                 "your own settings against the standard rules.")};
    return {ConditionPair{Experiment{}, shown, Translate("Experiment", StandardConditionName.data()),
                          Translate("Experiment", OwnConditionName.data()),
                          MeasureOfOneChange(shown), nullptr},
            {}};
}
