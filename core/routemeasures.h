// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"
#include "core/experiment.h"
#include "core/routes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The measures an experiment compares: of one route, of a class's runs on one field, and of
// the best routes over a sample of meadows under the same rules (the prediction).

enum class Measure {
    Species, PoorShare, MeanFlight, MeanLegCost, Revisits, Ratio, NetGain, VisitsPerStay, GivingUpReward,
    GambleShare, NeedMet, PredictedChance
};
constexpr int MeasureCount = 12;
// "species", "poor share", "mean flight", "mean leg cost", "revisits", "ratio", "net gain",
// "visits per stay", "giving-up reward", "gamble share", "need met", "predicted chance": the
// names tables and ReadyExperiment::measure use.
std::string_view MeasureName(Measure measure);
// The name as a window shows it, in the language chosen (MeasureName stays the key).
std::string MeasureLabel(Measure measure);
// What a measure means, for a window's tip.
std::string MeasureMeaning(Measure measure);

// The two species of lowest reward under the rules, lowest first, ties by species number:
// the poor flowers of "poor share".
std::array<int32_t, 2> PoorestSpecies(const Experiment &rules);

using Measures = std::array<double, MeasureCount>;
// A route's measures on its meadow: the species among its visits, the share of its visits to
// the meadow's two poorest species (lowest reward; ties by species number), the mean
// distance flown per visit, the mean cost per visit, the visits to a flower visited before,
// reward / cost and reward - cost; on a meadow of patches the mean visits per stay and the
// mean giving-up reward (patches.h), 0 on an even layout; under a gamble the share of its first
// visits that were to the gamble species (0 without one); with a day's need 1 where its total
// reward as drawn reached it (so a class's mean is the share that met it) and the exact chance
// its first visits had to reach it (gamble.h), both 0 without a need. All zero for an empty route.
Measures MeasureRoute(const Meadow &meadow, const std::vector<int32_t> &flowers);

// The mean and sample standard deviation of each measure over routes; count 0 for none.
struct MeasureSummary
{
    int count = 0;
    Measures mean{};
    Measures spread{}; // 0 for fewer than two routes
};
MeasureSummary Summarise(const std::vector<Measures> &routes);

// The counted runs of one field (RowStatus::Ok), measured on the field's meadow.
MeasureSummary ClassMeasures(const ClassResults &results, const FieldId &field);

// The meadows of a prediction: seed, seed + 1, ... (count of them, modulo 2^31), under the
// field's rules.
std::vector<FieldId> PredictionSample(const FieldId &field, int count);
constexpr int PredictionMeadows = 20;
// Solves the prediction's route of each sample meadow (PredictionRoute: the best route, or
// under a gamble with a need the one most likely to meet it; options.cancel stops it;
// progress(done, total) after each meadow) and summarises their measures; count is the
// meadows solved.
// routes, when given, receives each solved meadow's measures in the sample's order.
MeasureSummary PredictMeasures(const FieldId &field, int count, const SolveOptions &options,
                               const std::function<void(int, int)> &progress = {},
                               std::vector<Measures> *routes = nullptr);
