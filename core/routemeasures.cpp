// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/routemeasures.h"

#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/patches.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Each entry sits in Measure's order, since At turns a Measure into its index. The
// QT_TRANSLATE_NOOP marks leave the English text as the value: MeasureName returns it as the key,
// and MeasureLabel passes it to Translate.
constexpr std::array<std::string_view, MeasureCount> Names = {QT_TRANSLATE_NOOP("Experiment", "species"), QT_TRANSLATE_NOOP("Experiment", "poor share"), QT_TRANSLATE_NOOP("Experiment", "mean flight"), QT_TRANSLATE_NOOP("Experiment", "mean leg cost"),
                                                              QT_TRANSLATE_NOOP("Experiment", "revisits"), QT_TRANSLATE_NOOP("Experiment", "ratio"), QT_TRANSLATE_NOOP("Experiment", "net gain"), QT_TRANSLATE_NOOP("Experiment", "visits per stay"),
                                                              QT_TRANSLATE_NOOP("Experiment", "giving-up reward"), QT_TRANSLATE_NOOP("Experiment", "gamble share"),
                                                              QT_TRANSLATE_NOOP("Experiment", "need met"), QT_TRANSLATE_NOOP("Experiment", "predicted chance")};
// The tip texts follow the same order as Names, and MeasureMeaning translates them when asked.
constexpr std::array<std::string_view, MeasureCount> Meanings = {
    QT_TRANSLATE_NOOP("Experiment", "How many of the six species the run visited."),
    QT_TRANSLATE_NOOP("Experiment", "The share of visits to the two species with the lowest reward."),
    QT_TRANSLATE_NOOP("Experiment", "The mean distance flown per visit, in pixels."),
    QT_TRANSLATE_NOOP("Experiment", "The mean cost per visit, handling cost included."),
    QT_TRANSLATE_NOOP("Experiment", "Visits to a flower visited before in the run."),
    QT_TRANSLATE_NOOP("Experiment", "Total reward / total cost."),
    QT_TRANSLATE_NOOP("Experiment", "Total reward - total cost."),
    QT_TRANSLATE_NOOP("Experiment", "The mean number of visits in a row within one patch."),
    QT_TRANSLATE_NOOP("Experiment", "What the next first visit in a patch would have paid when the bee left it, over the patches it left."),
    QT_TRANSLATE_NOOP("Experiment", "The share of first visits that were to the gamble species."),
    QT_TRANSLATE_NOOP("Experiment", "1 where the run's total reward reached the day's need, else 0: over a class, the share that met it."),
    QT_TRANSLATE_NOOP("Experiment", "The chance the run's first visits had to reach the day's need, before the gambles were drawn."),
};

std::size_t At(Measure measure)
{
    // This works only because the enumerators run from 0 without gaps, in the same order as both
    // tables, so Species maps to 0 and PredictedChance to 11, below MeasureCount.
    return static_cast<std::size_t>(measure);
}

} // namespace

std::string_view MeasureName(Measure measure)
{
    return Names[At(measure)];
}

std::string MeasureLabel(Measure measure)
{
    // The views come from string literals, so data() points at text that ends in a terminating
    // null.
    return Translate("Experiment", Names[At(measure)].data());
}

std::string MeasureMeaning(Measure measure)
{
    return Translate("Experiment", Meanings[At(measure)].data());
}

std::array<int32_t, 2> PoorestSpecies(const Experiment &rules)
{
    // The species numbers 1 to SpeciesCount are laid out in order, so the stable sort below keeps
    // the lower number first among equal rewards.
    std::array<int32_t, SpeciesCount> order{};
    for (int32_t s = 0; s < SpeciesCount; ++s)
        order[static_cast<std::size_t>(s)] = s + 1;
    // Example: rewards 5, 2, 7, 2, 9, 3 for species 1 to 6 sort to 2, 4, 6, 1, 3, 5, so the
    // poorest pair is {2, 4}.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return rules.rewardOf(a) < rules.rewardOf(b); });
    return {order[0], order[1]};
}

Measures MeasureRoute(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    Measures measures{};
    Route scored;
    // A route the game would refuse, like an empty one, leaves every measure at 0. The divisions
    // below need at least one visit.
    if (flowers.empty() || !ScoreRoute(meadow, flowers, scored))
        return measures;
    const std::array<int32_t, 2> poorest = PoorestSpecies(meadow.rules);
    std::set<int32_t> species;
    std::set<int32_t> seen;
    int poor = 0;
    int revisits = 0;
    double flown = 0;
    // Flight distance is measured from the bee's start point, which is also where ScoreRoute
    // charges the first leg from.
    int32_t x = meadow.beeX;
    int32_t y = meadow.beeY;
    for (const int32_t k : flowers) {
        const flower &f = meadow[k];
        species.insert(f.species);
        if (f.species == poorest[0] || f.species == poorest[1])
            ++poor;
        // insert's second is false when the flower is already in the set, so the route 3, 5, 3
        // counts one revisit.
        if (!seen.insert(k).second)
            ++revisits;
        // Distance and the poor count are taken for every press, revisits included, so poor share
        // is per visit, not per flower.
        flown += BeeDistance(x, y, f.centreX(), f.centreY());
        x = f.centreX();
        y = f.centreY();
    }
    const double visits = static_cast<double>(flowers.size());
    measures[At(Measure::Species)] = static_cast<double>(species.size());
    measures[At(Measure::PoorShare)] = poor / visits;
    measures[At(Measure::MeanFlight)] = flown / visits;
    measures[At(Measure::MeanLegCost)] = static_cast<double>(scored.cost) / visits;
    measures[At(Measure::Revisits)] = revisits;
    // A route with zero cost reports its ratio as 0 instead of dividing by zero.
    measures[At(Measure::Ratio)] = scored.cost > 0 ? static_cast<double>(scored.reward) / static_cast<double>(scored.cost) : 0;
    measures[At(Measure::NetGain)] = static_cast<double>(scored.reward - scored.cost);
    // The stays are grouped once and shared by both patch measures.
    const std::vector<Stay> stays = StaysOf(meadow, flowers);
    measures[At(Measure::VisitsPerStay)] = VisitsPerStay(stays);
    measures[At(Measure::GivingUpReward)] = GivingUpReward(stays);
    // Without a gamble species the share stays at 0. The denominator counts distinct flowers, and
    // it is never zero here because the route has at least one visit.
    if (meadow.rules.gambleSpecies() != 0) {
        std::set<int32_t> first;
        int gambles = 0;
        for (const int32_t k : flowers)
            if (first.insert(k).second)
                gambles += IsGambleFlower(meadow, k) ? 1 : 0;
        measures[At(Measure::GambleShare)] = static_cast<double>(gambles) / static_cast<double>(first.size());
    }
    if (const int32_t need = meadow.rules.dayNeed(); need > 0) {
        // This uses the reward as drawn by ScoreRoute, so the run can meet or miss the need on its
        // actual draws. The chance below is computed before any drawing.
        measures[At(Measure::NeedMet)] = scored.reward >= need ? 1 : 0;
        const RouteGambles paid = GamblesOfRoute(meadow, flowers);
        measures[At(Measure::PredictedChance)] = ChanceToMeetNeed(need, paid.sure, paid.gambles, meadow.rules.gambleOdds()).value();
    }
    return measures;
}

MeasureSummary Summarise(const std::vector<Measures> &routes)
{
    MeasureSummary summary;
    summary.count = static_cast<int>(routes.size());
    if (routes.empty())
        return summary;
    // Each measure takes two passes: first the mean, then the squared deviations from it.
    for (std::size_t m = 0; m < MeasureCount; ++m) {
        double sum = 0;
        for (const Measures &route : routes)
            sum += route[m];
        const double mean = sum / static_cast<double>(routes.size());
        double squares = 0;
        for (const Measures &route : routes)
            squares += (route[m] - mean) * (route[m] - mean);
        summary.mean[m] = mean;
        // The spread is the sample standard deviation with n - 1. For example, values 2, 4, 6 give
        // mean 4 and squares 8, so spread = sqrt(8 / 2) = 2. A single route gets 0 instead of a
        // division by zero.
        summary.spread[m] = routes.size() > 1 ? std::sqrt(squares / static_cast<double>(routes.size() - 1)) : 0;
    }
    return summary;
}

MeasureSummary ClassMeasures(const ClassResults &results, const FieldId &field)
{
    const auto found = results.fields.find(field);
    // A field the results never saw gives a summary with count 0.
    if (found == results.fields.end())
        return {};
    std::vector<Measures> routes;
    for (const ClassRow &row : ClassRows(results)) {
        // Rows are matched by seed and rules, and every counted run is measured on the one meadow
        // stored for the field.
        if (row.status == RowStatus::Ok && row.seed == field.seed && row.rules == field.rules)
            routes.push_back(MeasureRoute(found->second.meadow, results.runs[row.run].reading.flowers));
    }
    return Summarise(routes);
}

std::vector<FieldId> PredictionSample(const FieldId &field, int count)
{
    std::vector<FieldId> sample;
    for (int i = 0; i < count; ++i)
        sample.push_back({(field.seed + static_cast<uint32_t>(i)) & (FieldSeedLimit - 1), field.rules});
    return sample;
}

MeasureSummary PredictMeasures(const FieldId &field, int count, const SolveOptions &options,
                               const std::function<void(int, int)> &progress, std::vector<Measures> *solved)
{
    std::vector<Measures> routes;
    const std::vector<FieldId> sample = PredictionSample(field, count);
    for (const FieldId &fieldId : sample) {
        // The cancel flag is checked before each meadow, and the solver's cancelled result after
        // it. A stop therefore leaves only fully solved meadows, and summary.count falls below
        // count.
        if (options.cancel && options.cancel->load())
            break;
        const Meadow meadow = MeadowOf(fieldId);
        const BestRoute best = PredictionRoute(meadow, options);
        if (best.cancelled)
            break;
        routes.push_back(MeasureRoute(meadow, best.route.flowers));
        // progress receives the number of meadows solved so far and the number asked for.
        if (progress)
            progress(static_cast<int>(routes.size()), count);
    }
    MeasureSummary summary = Summarise(routes);
    // The routes are moved out only after Summarise has read them.
    if (solved)
        *solved = std::move(routes);
    return summary;
}
