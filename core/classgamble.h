// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"
#include "core/routemeasures.h"

#include <string>
#include <string_view>
#include <vector>

// Sure thing or gamble in Class Results: each pupil's gamble share against the day's need, and
// the class's share that met the need beside the chance the prediction gives.

struct PupilGamble
{
    std::string player;
    double gambleShare = 0; // of the run's first visits
    int64_t reward = 0; // as drawn
    bool met = false;
    double chance = 0; // the chance the run's first visits had to meet the need
};

struct ClassGamble
{
    int32_t need = 0; // 0: the field has no day's need
    std::vector<PupilGamble> pupils; // the counted runs, in the order added
    int met = 0;
};
ClassGamble ClassGambleOf(const ClassResults &results, const FieldId &field);

// "5 of 8 counted runs met the day's need of 120 (62.5 %); the prediction's chance: 68.8 %."
// The prediction's part only with a prediction (the mean predicted chance of its routes);
// empty without a need or a counted run.
std::string ClassGambleLine(const ClassGamble &gamble, const MeasureSummary *prediction, std::string_view decimalSeparator);
