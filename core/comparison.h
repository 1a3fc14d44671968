// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routemeasures.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Two conditions of an experiment side by side: for each, the class's counted runs, the best
// route of its meadow and the prediction over a sample of meadows; then what changed from
// the first condition to the second, in the class and in the prediction.

struct ComparedCondition
{
    FieldId field;
    std::string fieldCode;
    MeasureSummary runs; // the class's counted runs on the field
    bool solved = false; // best holds the field's best route
    Measures best{};
    bool predicted = false; // prediction is filled in
    MeasureSummary prediction;
};

// Whether the class moved from the first condition to the second the way the prediction did.
enum class MoveDirection
{
    Unknown, // a condition without counted runs, or no prediction yet
    SameWay,
    OtherWay,
    NoChangePredicted,
    ClassDidNotMove, // a change predicted, none in the class
};
MoveDirection DirectionOf(double classDifference, double predictedDifference);
// "same way", "the other way", "no change predicted", "no change in the class"; empty when unknown.
std::string DirectionText(MoveDirection direction);

// The two groups' standard deviations pooled, weighted by their degrees of freedom; 0 when
// there are fewer than three runs in all.
double PooledSpread(const MeasureSummary &first, const MeasureSummary &second, Measure measure);

struct MeasureDifference
{
    bool hasClass = false; // both conditions have counted runs
    double classDifference = 0; // second - first
    double pooledSpread = 0;
    bool hasPrediction = false;
    double predictedDifference = 0;
    MoveDirection direction = MoveDirection::Unknown;
};
MeasureDifference DifferenceOf(const ComparedCondition &first, const ComparedCondition &second, Measure measure);

// A measure's value with the decimals that suit it (0.412 for a share, 38.5 for a flight).
std::string MeasureValueText(Measure measure, double value, std::string_view decimalSeparator);
// A value with a fixed number of decimals and the given separator; one that rounds to zero
// shows no sign.
std::string FixedDecimalText(double value, int decimals, std::string_view decimalSeparator);
int MeasureDecimals(Measure measure);

// A measure's difference with its sign ("+1.5", "-0.25"); one that rounds to zero without.
std::string SignedValueText(Measure measure, double value, std::string_view decimalSeparator);

// One cell of the Compare page: shown or empty, with the figure it sorts by.
struct CompareCell
{
    bool shown = false;
    double value = 0;
    std::string text; // empty when not shown
};

// One measure's row of the Compare page: for each condition its class ("mean +- SD"), its
// best route and its prediction ("mean +- SD"); then second - first in the class, with
// the pooled SD ("+1.5 (0.7)"), and in the prediction, and whether the class moved that way.
struct CompareRow
{
    struct Condition
    {
        CompareCell runs;
        CompareCell best;
        CompareCell predicted;
    };
    Measure measure = Measure::Species;
    std::array<Condition, 2> conditions;
    CompareCell classDifference;
    CompareCell predictedDifference;
    MoveDirection direction = MoveDirection::Unknown;
};
std::vector<CompareRow> CompareRows(const ComparedCondition &first, const ComparedCondition &second,
                                    std::string_view decimalSeparator);

// The comparison as tab-separated text with CR LF line ends: a header line, then one line
// per measure.
std::string ComparisonText(const ComparedCondition &first, const ComparedCondition &second, std::string_view decimalSeparator);
constexpr std::string_view ComparisonHeader
    = QT_TRANSLATE_NOOP("Compare", "measure\tfirst field\tfirst class mean\tfirst class SD\tfirst runs\tfirst best route\tfirst predicted mean"
      "\tfirst predicted SD\tfirst meadows\tsecond field\tsecond class mean\tsecond class SD\tsecond runs"
      "\tsecond best route\tsecond predicted mean\tsecond predicted SD\tsecond meadows\tclass difference"
      "\tpooled SD\tpredicted difference\tthe class moved");

// The two fields a comparison starts with, as indices into fields: the first two that share a
// seed, at least one of them under an experiment; else the first two; {0, 0} for one field.
std::pair<int, int> DefaultConditions(const std::vector<FieldId> &fields);
