// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"
#include "core/language.h"

#include <optional>
#include <string>
#include <string_view>

// The two conditions a prediction compares, on the same seed: a ready-made experiment's
// own two, or a teacher's own settings (B) against the standard rules (A).

struct ConditionPair
{
    Experiment first;
    Experiment second;
    std::string firstName; // as the windows head the conditions: "A: <firstName>"
    std::string secondName;
    // The measure the comparison is mainly about, as MeasureName names it; empty for none.
    std::string measure;
    // The ready-made experiment the pair is; nullptr for a teacher's own settings.
    const ReadyExperiment *ready = nullptr;
};

struct ConditionChoice
{
    std::optional<ConditionPair> pair;
    std::string reason; // why there is nothing to predict, when pair is empty
};

ConditionPair ConditionsOf(const ReadyExperiment &ready);

// What Predict compares for the experiment chosen (nullptr for none) and the settings
// shown: the chosen experiment while the settings are one of its conditions; otherwise the
// settings against the standard rules, which cannot be compared with themselves.
ConditionChoice ConditionsToPredict(const ReadyExperiment *chosen, const Experiment &shown);

constexpr std::string_view StandardConditionName = QT_TRANSLATE_NOOP("Experiment", "standard rules");
constexpr std::string_view OwnConditionName = QT_TRANSLATE_NOOP("Experiment", "your settings");
