// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/classtable.h"
#include "core/meadow.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QChart;

// What the charts show of one field: its counted runs and, once solved, its foragers.
struct FieldChartData
{
    QString fieldCode;
    Currency currency = Currency::Ratio; // what the field's runs are judged by
    bool netGain() const { return currency == Currency::NetGain; }
    struct Run
    {
        int64_t reward = 0;
        int64_t cost = 0;
    };
    std::vector<Run> runs; // the counted runs
    bool solved = false;
    Route nearest, greedy, richest, best;
    // Per species (1 to SpeciesCount at index 0 up): its name, reward and the presses the counted runs made on it.
    std::array<QString, SpeciesCount> speciesNames;
    std::array<int32_t, SpeciesCount> speciesRewards{};
    std::array<int, SpeciesCount> speciesChosen{};
    // On a meadow of patches: each counted run's visits per stay, the best route's once
    // solved, and the marginal value theorem's (the core's VisitsPerStay and MvtPrediction).
    bool patches = false;
    std::vector<double> runVisitsPerStay;
    double bestVisitsPerStay = 0;
    int32_t mvtVisitsPerStay = 0;
};

FieldChartData ChartDataOf(const ClassResults &results, std::string_view fieldCode);

// The class's ratios (net gains on a net-gain field) as a dot plot, with the foragers' as
// marked lines.
QChart *RatioDotChart(const FieldChartData &data);
// The same dot plot with the best route alone marked, over at least the range low to high
// (two conditions side by side share their axis that way).
QChart *ConditionDotChart(const FieldChartData &data, const QString &title, double low, double high);
// The lowest and highest value such a dot plot shows: the runs and the best route.
std::pair<double, double> DotRange(const FieldChartData &data);
// Reward against cost, one point a run, with lines of equal ratio through the best route
// and through the class's median.
QChart *RewardCostChart(const FieldChartData &data);
// How often the class chose each species, against the species' reward.
QChart *SpeciesChart(const FieldChartData &data);
// The class's visits per stay, one row of dots a field of patches, with the best route's and
// the marginal value theorem's marked; fields without patches are left out.
QChart *StaysChart(const std::vector<const FieldChartData *> &fields, const QStringList &names, const QString &title);
