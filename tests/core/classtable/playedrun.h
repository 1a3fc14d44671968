// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs played through the game's own model (layout, presses, visit records, log texts),
// so the run files the tests read are the ones the game would write.
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/run.h"
#include "core/runfile.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct PlayedRun
{
    uint32_t seed = 0;
    Experiment rules; // the field's rules: the standard ones unless played on a field of an experiment
    std::vector<int32_t> flowers;
    std::string logText; // as the clipboard gives it
    float totalReward = 0;
    float totalCost = 0;
};

struct PlaySettings
{
    bool costBenefit = true;
    bool displaySummary = true;
    std::string separator = "."; // the decimal separator the log was written with
};

// The route's flowers pressed at their centre points; the route must name flowers whose
// centre point no later flower covers (PressableFlowers gives such). Under an experiment
// the log closes with its experiment lines, as the game writes them.
inline PlayedRun PlayRun(const FieldId &field, const std::vector<int32_t> &route, PlaySettings settings = {})
{
    ::Run game(MeadowOf(field));
    PlayedRun run;
    run.seed = field.seed;
    run.rules = field.rules;
    std::vector<std::string> lines = {LogHeader(settings.costBenefit)};
    for (const int32_t k : route) {
        const std::optional<VisitRecord> record = game.BeginVisit(game.meadow()[k].centreX(), game.meadow()[k].centreY());
        if (!record || record->index != k)
            throw std::logic_error("flower " + std::to_string(k) + " cannot be pressed");
        game.CompleteVisit();
        lines.push_back(VisitLine(*record, settings.costBenefit, settings.separator));
        if (record->runEnded) {
            for (const std::string &line : RunSummaryLines(game.TotalReward(), game.TotalCost(), game.RewardCostRatio(),
                                                           settings.displaySummary, settings.costBenefit, settings.separator))
                lines.push_back(line);
            for (const std::string &line : ExperimentLines(field.rules, game.TotalReward(), game.TotalCost(), settings.displaySummary))
                lines.push_back(line);
        }
    }
    run.flowers = game.route();
    for (const std::string &line : lines)
        run.logText += line + "\r\n";
    run.totalReward = game.TotalReward();
    run.totalCost = game.TotalCost();
    return run;
}

inline PlayedRun PlayRun(uint32_t seed, const std::vector<int32_t> &route, PlaySettings settings = {})
{
    return PlayRun(FieldId{seed, {}}, route, std::move(settings));
}

// Flowers of the field's meadow that a press at their centre point reaches.
inline std::vector<int32_t> PressableFlowers(const FieldId &field)
{
    const Meadow meadow = MeadowOf(field);
    std::vector<int32_t> pressable;
    for (int32_t k = 1; k <= meadow.flowerCount(); ++k)
        if (meadow.FlowerAt(meadow[k].centreX(), meadow[k].centreY()) == k)
            pressable.push_back(k);
    return pressable;
}

inline std::vector<int32_t> PressableFlowers(uint32_t seed)
{
    return PressableFlowers(FieldId{seed, {}});
}

// A route of the given length over pressable flowers, with revisits, from a stride.
inline std::vector<int32_t> SomeRoute(const FieldId &field, std::size_t visits, std::size_t stride = 7)
{
    const std::vector<int32_t> pressable = PressableFlowers(field);
    std::vector<int32_t> route;
    for (std::size_t i = 0; route.size() < visits; ++i) {
        // Every fourth press goes back two flowers: a revisit, which pays nothing.
        const int32_t next = (i % 4 == 3 && route.size() >= 2) ? route[route.size() - 2]
                                                                : pressable[(i * stride) % pressable.size()];
        if (route.empty() || route.back() != next)
            route.push_back(next);
    }
    return route;
}

inline std::vector<int32_t> SomeRoute(uint32_t seed, std::size_t visits, std::size_t stride = 7)
{
    return SomeRoute(FieldId{seed, {}}, visits, stride);
}
