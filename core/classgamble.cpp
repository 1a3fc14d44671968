// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classgamble.h"

#include "core/comparison.h"
#include "core/language.h"

ClassGamble ClassGambleOf(const ClassResults &results, const FieldId &field)
{
    ClassGamble gamble;
    const auto found = results.fields.find(field);
    // An unknown field gives an empty gamble with need 0, which ClassGambleLine turns into no line
    // at all.
    if (found == results.fields.end())
        return gamble;
    const Meadow &meadow = found->second.meadow;
    gamble.need = meadow.rules.dayNeed();
    for (const ClassRow &row : ClassRows(results)) {
        // ClassRows also returns refused, incomplete, duplicate and forager rows. Only Ok rows of
        // exactly this seed and these rules are counted.
        if (row.status != RowStatus::Ok || row.seed != field.seed || row.rules != field.rules)
            continue;
        // The measures are recomputed from the run's own visited flowers on the field's meadow, so
        // the gamble share and chance belong to that run.
        const Measures measures = MeasureRoute(meadow, results.runs[row.run].reading.flowers);
        PupilGamble pupil;
        pupil.player = row.player;
        pupil.gambleShare = measures[static_cast<std::size_t>(Measure::GambleShare)];
        pupil.reward = row.reward;
        // When the need is 0, no pupil meets it, even with a reward of 0.
        pupil.met = gamble.need > 0 && row.reward >= gamble.need;
        pupil.chance = measures[static_cast<std::size_t>(Measure::PredictedChance)];
        gamble.met += pupil.met ? 1 : 0;
        gamble.pupils.push_back(std::move(pupil));
    }
    return gamble;
}

std::string ClassGambleLine(const ClassGamble &gamble, const MeasureSummary *prediction, std::string_view decimalSeparator)
{
    // An empty line tells the caller that there is nothing to show, without a need or without any
    // counted run.
    if (gamble.need <= 0 || gamble.pupils.empty())
        return {};
    // For example, 5 met out of 8 gives a share of 0.625, which shows as "62.5 %" with one
    // decimal.
    const auto percent = [&](double share) { return FixedDecimalText(100.0 * share, 1, decimalSeparator) + " %"; };
    std::string line = WithArgs(Translate("ClassResults", "%1 of %2 counted runs met the day's need of %3 (%4)."),
                              {std::to_string(gamble.met), std::to_string(gamble.pupils.size()), std::to_string(gamble.need),
                               percent(static_cast<double>(gamble.met) / static_cast<double>(gamble.pupils.size()))});
    // The prediction's sentence is added only when a summary is given and it covers at least one
    // meadow.
    if (prediction && prediction->count > 0)
        line += " " + WithArgs(Translate("ClassResults", "The prediction's chance to meet it: %1 (mean over %2 meadows)."),
                             {percent(prediction->mean[static_cast<std::size_t>(Measure::PredictedChance)]),
                              std::to_string(prediction->count)});
    return line;
}
