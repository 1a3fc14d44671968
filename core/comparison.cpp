// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr std::array<Measure, MeasureCount> AllMeasures = {Measure::Species,  Measure::PoorShare, Measure::MeanFlight,
                                                           Measure::MeanLegCost, Measure::Revisits, Measure::Ratio,
                                                           Measure::NetGain, Measure::VisitsPerStay,
                                                           Measure::GivingUpReward, Measure::GambleShare,
                                                           Measure::NeedMet, Measure::PredictedChance};

std::size_t At(Measure measure)
{
    return static_cast<std::size_t>(measure);
}

// Differences smaller than this are rounding, not change.
constexpr double Unchanged = 1e-9;

int SignOf(double value)
{
    return value > Unchanged ? 1 : (value < -Unchanged ? -1 : 0);
}

} // namespace

// The prediction is checked first, so a flat prediction gives NoChangePredicted even when the
// class moved. For example, class +0.3 and predicted -0.2 give OtherWay, and class 0 and predicted
// 0.5 give ClassDidNotMove.
MoveDirection DirectionOf(double classDifference, double predictedDifference)
{
    const int predicted = SignOf(predictedDifference);
    if (predicted == 0)
        return MoveDirection::NoChangePredicted;
    const int moved = SignOf(classDifference);
    if (moved == 0)
        return MoveDirection::ClassDidNotMove;
    return moved == predicted ? MoveDirection::SameWay : MoveDirection::OtherWay;
}

std::string DirectionText(MoveDirection direction)
{
    switch (direction) {
    case MoveDirection::SameWay:
        return Translate("Compare", "same way");
    case MoveDirection::OtherWay:
        return Translate("Compare", "the other way");
    case MoveDirection::NoChangePredicted:
        return Translate("Compare", "no change predicted");
    case MoveDirection::ClassDidNotMove:
        return Translate("Compare", "no change in the class");
    case MoveDirection::Unknown:
        break;
    }
    return {};
}

// Computes sqrt(((n1-1)s1² + (n2-1)s2²) / (n1+n2-2)). A group of one run adds no squares but still
// counts toward the degrees of freedom. For example, n1=3, s1=2, n2=2, s2=1 gives (8+1)/3 = 3, so
// about 1.732.
double PooledSpread(const MeasureSummary &first, const MeasureSummary &second, Measure measure)
{
    const int freedom = first.count + second.count - 2;
    if (freedom <= 0)
        return 0;
    const auto squares = [measure](const MeasureSummary &group) {
        return group.count > 1 ? (group.count - 1) * group.spread[At(measure)] * group.spread[At(measure)] : 0.0;
    };
    return std::sqrt((squares(first) + squares(second)) / freedom);
}

// Works as second minus first. Class figures need counted runs on both sides. Prediction figures
// need both predicted flags and non-empty samples. The direction is judged only when both are
// present; otherwise it stays Unknown.
MeasureDifference DifferenceOf(const ComparedCondition &first, const ComparedCondition &second, Measure measure)
{
    MeasureDifference difference;
    difference.hasClass = first.runs.count > 0 && second.runs.count > 0;
    if (difference.hasClass) {
        difference.classDifference = second.runs.mean[At(measure)] - first.runs.mean[At(measure)];
        difference.pooledSpread = PooledSpread(first.runs, second.runs, measure);
    }
    difference.hasPrediction = first.predicted && second.predicted && first.prediction.count > 0
                               && second.prediction.count > 0;
    if (difference.hasPrediction)
        difference.predictedDifference = second.prediction.mean[At(measure)] - first.prediction.mean[At(measure)];
    if (difference.hasClass && difference.hasPrediction)
        difference.direction = DirectionOf(difference.classDifference, difference.predictedDifference);
    return difference;
}

// Shares and chances get 3 decimals, the ratio gets 4, flight, leg cost, net gain and giving-up
// reward get 1, and the listed rest falls through to 2. Naming every enumerator keeps the switch
// complete.
int MeasureDecimals(Measure measure)
{
    switch (measure) {
    case Measure::PoorShare:
    case Measure::GambleShare:
    case Measure::PredictedChance:
        return 3;
    case Measure::Ratio:
        return 4;
    case Measure::MeanFlight:
    case Measure::MeanLegCost:
    case Measure::NetGain:
    case Measure::GivingUpReward:
        return 1;
    case Measure::VisitsPerStay:
    case Measure::NeedMet:
    case Measure::Species:
    case Measure::Revisits:
        break;
    }
    return 2;
}

// A conversion failure returns empty text. A negative value that rounds to zero loses its minus:
// -0.0004 at 3 decimals gives "-0.000", which holds only '-', '0' and '.', so it becomes "0.000".
// With 0 decimals there is no point to replace.
std::string FixedDecimalText(double value, int decimals, std::string_view decimalSeparator)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    std::string text(buffer.data(), end);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::string MeasureValueText(Measure measure, double value, std::string_view decimalSeparator)
{
    return FixedDecimalText(value, MeasureDecimals(measure), decimalSeparator);
}

// A plus is added only when the rounded text is non-empty, not negative and has a non-zero digit.
// So 1.5 at one decimal gives "+1.5", while 0.004 at two gives "0.00" without a sign.
std::string SignedValueText(Measure measure, double value, std::string_view decimalSeparator)
{
    std::string text = MeasureValueText(measure, value, decimalSeparator);
    const bool zero = text.find_first_of("123456789") == std::string::npos;
    return text.empty() || text.front() == '-' || zero ? text : "+" + text;
}

// Builds one row per measure in AllMeasures order. A cell keeps the unrounded figure for sorting,
// while its text is rounded. A cell is hidden (shown false, empty text) when its data is absent:
// runs with a count of 0, best when unsolved, predicted unless flagged and non-empty.
std::vector<CompareRow> CompareRows(const ComparedCondition &first, const ComparedCondition &second,
                                    std::string_view decimalSeparator)
{
    std::vector<CompareRow> rows;
    for (const Measure measure : AllMeasures) {
        const std::size_t at = At(measure);
        const auto value = [&](double figure) { return MeasureValueText(measure, figure, decimalSeparator); };
        const auto cell = [](bool shown, double figure, std::string text) {
            return shown ? CompareCell{true, figure, std::move(text)} : CompareCell{};
        };
        const auto spread = [&](bool shown, const MeasureSummary &summary) {
            return cell(shown, summary.mean[at], shown ? value(summary.mean[at]) + " \u00b1 " + value(summary.spread[at])
                                                       : std::string());
        };
        CompareRow row;
        row.measure = measure;
        const ComparedCondition *conditions[2] = {&first, &second};
        for (std::size_t c = 0; c < 2; ++c) {
            const ComparedCondition &condition = *conditions[c];
            row.conditions[c].runs = spread(condition.runs.count > 0, condition.runs);
            row.conditions[c].best = cell(condition.solved, condition.best[at], value(condition.best[at]));
            row.conditions[c].predicted = spread(condition.predicted && condition.prediction.count > 0, condition.prediction);
        }
        const MeasureDifference difference = DifferenceOf(first, second, measure);
        // The signed difference is followed by the pooled SD, which is written unsigned through
        // value.
        row.classDifference = cell(difference.hasClass, difference.classDifference,
                                   SignedValueText(measure, difference.classDifference, decimalSeparator) + " ("
                                       + value(difference.pooledSpread) + ")");
        row.predictedDifference = cell(difference.hasPrediction, difference.predictedDifference,
                                       SignedValueText(measure, difference.predictedDifference, decimalSeparator));
        row.direction = difference.direction;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The columns follow ComparisonHeader: for each condition, eight columns, then the class
// difference, pooled SD, predicted difference and direction. Unlike CompareRows, the differences
// here carry no plus sign, and the pooled SD has its own column.
std::string ComparisonText(const ComparedCondition &first, const ComparedCondition &second, std::string_view decimalSeparator)
{
    std::string text = Translate("Compare", ComparisonHeader.data());
    text += "\r\n";
    for (const Measure measure : AllMeasures) {
        const auto value = [&](double figure) { return MeasureValueText(measure, figure, decimalSeparator); };
        std::string line = Translate("Experiment", MeasureName(measure).data());
        for (const ComparedCondition *condition : {&first, &second}) {
            const bool runs = condition->runs.count > 0;
            const bool predicted = condition->predicted && condition->prediction.count > 0;
            line += "\t" + condition->fieldCode;
            line += "\t" + (runs ? value(condition->runs.mean[At(measure)]) : std::string());
            line += "\t" + (runs ? value(condition->runs.spread[At(measure)]) : std::string());
            // The run count is always written, "0" when the class has no counted runs.
            line += "\t" + std::to_string(condition->runs.count);
            line += "\t" + (condition->solved ? value(condition->best[At(measure)]) : std::string());
            line += "\t" + (predicted ? value(condition->prediction.mean[At(measure)]) : std::string());
            line += "\t" + (predicted ? value(condition->prediction.spread[At(measure)]) : std::string());
            // The meadow count appears whenever predicted is set, even when it is 0, while the
            // predicted mean and SD also need a non-empty sample.
            line += "\t" + (condition->predicted ? std::to_string(condition->prediction.count) : std::string());
        }
        const MeasureDifference difference = DifferenceOf(first, second, measure);
        line += "\t" + (difference.hasClass ? value(difference.classDifference) : std::string());
        line += "\t" + (difference.hasClass ? value(difference.pooledSpread) : std::string());
        line += "\t" + (difference.hasPrediction ? value(difference.predictedDifference) : std::string());
        line += "\t" + DirectionText(difference.direction);
        text += line + "\r\n";
    }
    return text;
}

// Pairs are tried in index order, i first, then j. A pair that shares a seed but has both fields
// under the standard rules is skipped. For example, fields [seed 7 standard, seed 9 standard, seed
// 7 experiment] give {0, 2}. An empty list also yields {0, 0}.
std::pair<int, int> DefaultConditions(const std::vector<FieldId> &fields)
{
    const int count = static_cast<int>(fields.size());
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const FieldId &a = fields[static_cast<std::size_t>(i)];
            const FieldId &b = fields[static_cast<std::size_t>(j)];
            if (a.seed == b.seed && (!a.rules.isDefault() || !b.rules.isDefault()))
                return {i, j};
        }
    return {0, count > 1 ? 1 : 0};
}
