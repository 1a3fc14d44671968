// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classresults/classcharts.h"

#include "core/meadow.h"
#include "core/patches.h"
#include "core/run.h"
#include "desktop/logtext.h"
#include "ui/report/foragercolours.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Every chart here starts from this: legend below, no animation, numbers in the locale's format;
// ConditionDotChart moves the legend afterwards.
QChart *NewChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    return chart;
}

// The axis is added to the chart before it is returned; once nice numbers apply, its range may be
// wider than low..high, which RewardCostChart reads back.
QValueAxis *Axis(QChart *chart, Qt::Alignment where, const QString &title, double low, double high)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    // Ticks at round values, so whole-number labels never round a tick's value away.
    axis->applyNiceNumbers();
    chart->addAxis(axis, where);
    return axis;
}

// The series is added to the chart before its axes are attached, because a series can attach only
// axes of a chart it belongs to.
void Attach(QChart *chart, QAbstractSeries *series, QValueAxis *x, QValueAxis *y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A forager's route, named and coloured as the run report names and colours it.
struct Marked
{
    ReportForager forager;
    // Points into the FieldChartData the Marked was made from, so a Marked must not outlive that
    // data.
    const Route *route;
    QString name() const { return ForagerName(forager); }
    QColor colour() const { return ForagerColour(forager); }
};

// Empty for an unsolved field, so no chart draws forager lines or marks; otherwise the order Best,
// Nearest, Greedy, Richest is the order of their legend entries.
std::vector<Marked> Foragers(const FieldChartData &data)
{
    if (!data.solved)
        return {};
    return {{ReportForager::Best, &data.best},
            {ReportForager::Nearest, &data.nearest},
            {ReportForager::Greedy, &data.greedy},
            {ReportForager::Richest, &data.richest}};
}

// The class's median ratio, or median net gain on a net-gain field.
double ClassMedian(const FieldChartData &data)
{
    std::vector<double> values;
    for (const FieldChartData::Run &run : data.runs)
        values.push_back(RunValue(data.currency, run.reward, run.cost));
    // Called only after RewardCostChart has checked that there is at least one run.
    return MedianOf(std::move(values));
}

// Six colours told apart also by most colour-blind eyes (Okabe and Ito's palette).
const std::array<QColor, SpeciesCount> SpeciesColours{QColor(0xe6, 0x9f, 0x00), QColor(0x56, 0xb4, 0xe9), QColor(0x00, 0x9e, 0x73),
                                           QColor(0xcc, 0x79, 0xa7), QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00)};

} // namespace

// Returns default data, with an empty field code and no runs, when the code names no field;
// otherwise copies the field's routes, species names and rewards, then tallies the class's
// qualifying runs.
FieldChartData ChartDataOf(const ClassResults &results, std::string_view fieldCode)
{
    FieldChartData data;
    const FieldStanding *found = FindField(results, fieldCode);
    if (!found)
        return data;
    const FieldStanding &field = *found;
    data.fieldCode = QString::fromStdString(field.fieldCode);
    data.currency = field.rules.currency;
    data.solved = field.solved;
    data.nearest = field.nearest;
    data.greedy = field.greedy;
    data.richest = field.richest;
    data.best = field.best.route;
    // Visits per stay, for the MVT prediction, the best route and each run, are filled only when
    // the rules have patches.
    data.patches = field.rules.patchCount() > 0;
    if (data.patches) {
        data.mvtVisitsPerStay = MvtPrediction(field.meadow).visitsPerStay;
        // The best route's flowers are read only when the field is solved, since only then is
        // data.best filled.
        if (data.solved)
            data.bestVisitsPerStay = VisitsPerStay(StaysOf(field.meadow, data.best.flowers));
    }
    // Index s counts from 0 and species numbers from 1, so s = 0 asks the rules for species 1's
    // reward.
    for (std::size_t s = 0; s < FlowerStats.size(); ++s) {
        data.speciesNames[s] = QString::fromStdString(Translate("Species", FlowerStats[s].name.data()));
        data.speciesRewards[s] = field.rules.rewardOf(static_cast<int32_t>(s) + 1);
    }
    for (const ClassRun &run : results.runs) {
        const RunReading &reading = run.reading;
        // Counted as the class table counts: read, agreeing, complete and not a copy.
        if (reading.status != RunStatus::Ok || run.duplicate || reading.field() != field.field()
            || reading.flowers.size() != static_cast<std::size_t>(field.meadow.visitsPerRun()))
            continue;
        data.runs.push_back({reading.reward, reading.cost});
        if (field.rules.patchCount() > 0)
            data.runVisitsPerStay.push_back(VisitsPerStay(StaysOf(field.meadow, reading.flowers)));
        // Flower numbers count from 1: k = 3 reads flowers[2]; if that flower is species 2,
        // speciesChosen[1] grows by one. Numbers or species out of range are skipped, not counted.
        for (const int32_t k : reading.flowers) {
            if (k < 1 || static_cast<std::size_t>(k) > field.meadow.flowers.size())
                continue;
            const int32_t s = field.meadow.flowers[static_cast<std::size_t>(k - 1)].species;
            if (s >= 1 && s <= SpeciesCount)
                ++data.speciesChosen[static_cast<std::size_t>(s - 1)];
        }
    }
    return data;
}

namespace {

// What a dot plot shows of a run or route: its ratio, or its net gain on a net-gain field.
double ValueOf(const FieldChartData &data, int64_t reward, int64_t cost)
{
    return RunValue(data.currency, reward, cost);
}

// Values and axis labels follow this machine's regional settings, as the table does.
QString ValueText(const FieldChartData &data, double value)
{
    return QString::fromStdString(RunValueText(data.currency, value, DecimalSeparator()));
}

// Low and high are starting bounds, widened to take in every run and every marked route;
// RatioDotChart starts from 0 and 0, so zero stays on the axis.
QChart *DotChart(const FieldChartData &data, const QString &title, const std::vector<Marked> &marked, double low,
                 double high)
{
    QChart *chart = NewChart(title);
    for (const FieldChartData::Run &run : data.runs) {
        low = std::min(low, ValueOf(data, run.reward, run.cost));
        high = std::max(high, ValueOf(data, run.reward, run.cost));
    }
    for (const Marked &forager : marked) {
        low = std::min(low, ValueOf(data, forager.route->reward, forager.route->cost));
        high = std::max(high, ValueOf(data, forager.route->reward, forager.route->cost));
    }
    // When every value is equal, say all 0, the range becomes 0 to 1, so the bin division below
    // never divides by zero.
    if (high <= low)
        high = low + 1;
    // A margin on the right, and on the left where values go below zero.
    const double margin = (high - low) * 0.05;
    // With low 0 and high 2 the margin is 0.1, giving 0 to 2.1; since high always grows, the
    // largest value lands below bin 40.
    high += margin;
    if (low < 0)
        low -= margin;

    // Dots that fall into the same fortieth of the axis stack upwards.
    constexpr int Bins = 40;
    std::map<int, int> stacked;
    auto *dots = new QScatterSeries;
    dots->setName(QCoreApplication::translate("ClassResults", "runs (%1)").arg(data.runs.size()));
    dots->setMarkerSize(11);
    dots->setColor(ForagerColour(ReportForager::Student));
    int tallest = 1;
    for (const FieldChartData::Run &run : data.runs) {
        const double value = ValueOf(data, run.reward, run.cost);
        // For value 1.05 on a 0 to 2.1 axis: 1.05 / 2.1 * 40 = 20, so bin 20.
        const int bin = static_cast<int>(std::floor((value - low) / (high - low) * Bins));
        // Heights count from 1, so a bin's first dot sits at y = 1, its second at 2; tallest keeps
        // the highest stack for the y range.
        const int height = ++stacked[bin];
        tallest = std::max(tallest, height);
        dots->append(value, height);
    }
    QValueAxis *x = Axis(chart, Qt::AlignBottom, data.netGain() ? QCoreApplication::translate("ClassResults", "reward - cost") : QCoreApplication::translate("ClassResults", "reward / cost"),
                         low, high);
    // The top of tallest + 1 leaves one empty row above the highest stack, and the marked lines
    // below span it in full.
    QValueAxis *y = Axis(chart, Qt::AlignLeft, QCoreApplication::translate("ClassResults", "runs"), 0, tallest + 1);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    // Roughly ten ticks and never fewer than one run apart: tallest 3 gives (4) / 10 = 0, raised
    // to 1; tallest 29 gives 3.
    y->setTickInterval(std::max(1, (tallest + 1) / 10));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Net gains are whole numbers; ratio labels keep the axis's default format.
    if (data.netGain())
        x->setLabelFormat(QStringLiteral("%.0f"));
    Attach(chart, dots, x, y);
    // Each marked route is a vertical line at its value across the whole plot height; Best is
    // solid, the others dashed, and the legend entry carries the value.
    for (const Marked &forager : marked) {
        const double value = ValueOf(data, forager.route->reward, forager.route->cost);
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("%1 %2").arg(forager.name(), ValueText(data, value)));
        QPen pen(forager.colour(), 2, forager.forager == ReportForager::Best ? Qt::SolidLine : Qt::DashLine);
        line->setPen(pen);
        line->append(value, 0);
        line->append(value, tallest + 1);
        Attach(chart, line, x, y);
    }
    return chart;
}

} // namespace

QChart *RatioDotChart(const FieldChartData &data)
{
    const QString title = data.netGain() ? QCoreApplication::translate("ClassResults", "Net gains of the class, field %1")
                                       : QCoreApplication::translate("ClassResults", "Ratios of the class, field %1");
    // Starting bounds of 0 and 0 keep zero in view on the class chart.
    return DotChart(data, title.arg(data.fieldCode), Foragers(data), 0, 0);
}

QChart *ConditionDotChart(const FieldChartData &data, const QString &title, double low, double high)
{
    // Only the best route is marked here, and only when the field is solved.
    std::vector<Marked> best;
    if (data.solved)
        best.push_back({ReportForager::Best, &data.best});
    QChart *chart = DotChart(data, title, best, low, high);
    // Two such charts stand side by side, low: the legend goes beside the plot.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// The same extent DotChart finds before its margin, from runs and the best route only, starting at
// 0 and 0 so zero is always inside.
std::pair<double, double> DotRange(const FieldChartData &data)
{
    double low = 0;
    double high = 0;
    for (const FieldChartData::Run &run : data.runs) {
        low = std::min(low, ValueOf(data, run.reward, run.cost));
        high = std::max(high, ValueOf(data, run.reward, run.cost));
    }
    if (data.solved) {
        low = std::min(low, ValueOf(data, data.best.reward, data.best.cost));
        high = std::max(high, ValueOf(data, data.best.reward, data.best.cost));
    }
    return {low, high};
}

QChart *RewardCostChart(const FieldChartData &data)
{
    QChart *chart = NewChart(QCoreApplication::translate("ClassResults", "Reward against cost, field %1").arg(data.fieldCode));
    // Both maxima start at 1, so a class with no runs still gives axes of nonzero length.
    double maxCost = 1;
    double maxReward = 1;
    for (const FieldChartData::Run &run : data.runs) {
        maxCost = std::max(maxCost, static_cast<double>(run.cost));
        maxReward = std::max(maxReward, static_cast<double>(run.reward));
    }
    for (const Marked &forager : Foragers(data)) {
        maxCost = std::max(maxCost, static_cast<double>(forager.route->cost));
        maxReward = std::max(maxReward, static_cast<double>(forager.route->reward));
    }
    // Ten per cent headroom, so the largest point does not sit on the plot's edge.
    maxCost *= 1.1;
    maxReward *= 1.1;
    QValueAxis *x = Axis(chart, Qt::AlignBottom, QCoreApplication::translate("ClassResults", "cost"), 0, maxCost);
    QValueAxis *y = Axis(chart, Qt::AlignLeft, QCoreApplication::translate("ClassResults", "reward"), 0, maxReward);
    // The lines run to the plot's edge, which round ticks have moved out.
    maxCost = x->max();
    maxReward = y->max();
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelFormat(QStringLiteral("%.0f"));

    auto *runs = new QScatterSeries;
    runs->setName(QCoreApplication::translate("ClassResults", "runs (%1)").arg(data.runs.size()));
    runs->setMarkerSize(10);
    runs->setColor(ForagerColour(ReportForager::Student));
    for (const FieldChartData::Run &run : data.runs)
        runs->append(static_cast<double>(run.cost), static_cast<double>(run.reward));
    Attach(chart, runs, x, y);

    // A line of equal ratio through the origin, cut where it leaves the plot.
    const auto ratioLine = [&](const QString &name, double ratio, const QPen &pen) {
        // A ratio of zero or below draws nothing. The line ends where it reaches the top or right
        // edge: maxCost 100, maxReward 50, ratio 2 gives cost min(100, 25) = 25, so the line runs
        // to (25, 50).
        if (ratio <= 0)
            return;
        auto *line = new QLineSeries;
        line->setName(name);
        line->setPen(pen);
        line->append(0, 0);
        const double cost = std::min(maxCost, maxReward / ratio);
        line->append(cost, cost * ratio);
        Attach(chart, line, x, y);
    };
    // On a net-gain field a line of equal net gain instead: reward = cost + gain, cut the same way.
    const auto gainLine = [&](const QString &name, double gain, const QPen &pen) {
        // The line starts where reward is no longer negative and stops at the top or right edge:
        // gain -10, maxCost 100, maxReward 50 runs from (10, 0) to (60, 50). A gain at or above
        // maxReward leaves nothing to draw.
        const double from = std::max(0.0, -gain);
        const double to = std::min(maxCost, maxReward - gain);
        if (to <= from)
            return;
        auto *line = new QLineSeries;
        line->setName(name);
        line->setPen(pen);
        line->append(from, from + gain);
        line->append(to, to + gain);
        Attach(chart, line, x, y);
    };
    const QPen bestPen(ForagerColour(ReportForager::Best), 2);
    // The class median is grey and dashed, apart from the best route's solid line.
    const QPen medianPen(QColor(0x5e, 0x5c, 0x64), 2, Qt::DashLine);
    if (data.netGain()) {
        if (data.solved) {
            const double gain = ValueOf(data, data.best.reward, data.best.cost);
            gainLine(QCoreApplication::translate("ClassResults", "best net gain %1").arg(ValueText(data, gain)), gain, bestPen);
        }
        if (!data.runs.empty()) {
            const double median = ClassMedian(data);
            gainLine(QCoreApplication::translate("ClassResults", "class median %1").arg(ValueText(data, median)), median, medianPen);
        }
    } else {
        if (data.solved) {
            const double ratio = ValueOf(data, data.best.reward, data.best.cost);
            ratioLine(QCoreApplication::translate("ClassResults", "best ratio %1").arg(ValueText(data, ratio)), ratio, bestPen);
        }
        if (!data.runs.empty()) {
            const double median = ClassMedian(data);
            ratioLine(QCoreApplication::translate("ClassResults", "class median %1").arg(ValueText(data, median)), median, medianPen);
        }
    }
    // The foragers' squares are added last, after the lines, one series each so each gets its own
    // legend entry.
    for (const Marked &forager : Foragers(data)) {
        auto *point = new QScatterSeries;
        point->setName(forager.name());
        point->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        point->setMarkerSize(12);
        point->setColor(forager.colour());
        point->append(static_cast<double>(forager.route->cost), static_cast<double>(forager.route->reward));
        Attach(chart, point, x, y);
    }
    return chart;
}

QChart *SpeciesChart(const FieldChartData &data)
{
    QChart *chart = NewChart(QCoreApplication::translate("ClassResults", "Species chosen against their reward, field %1").arg(data.fieldCode));
    // Both start at 1, so a class that chose nothing still gets axes of nonzero length.
    int most = 1;
    int32_t richest = 1;
    for (std::size_t s = 0; s < data.speciesChosen.size(); ++s) {
        most = std::max(most, data.speciesChosen[s]);
        richest = std::max(richest, data.speciesRewards[s]);
    }
    // Ten per cent headroom to the right and fifteen per cent above.
    QValueAxis *x = Axis(chart, Qt::AlignBottom, QCoreApplication::translate("ClassResults", "reward of the species"), 0, richest * 1.1);
    QValueAxis *y = Axis(chart, Qt::AlignLeft, QCoreApplication::translate("ClassResults", "times chosen by the class"), 0, most * 1.15);
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // One series per species, so each gets its own legend entry with its count and its colour from
    // SpeciesColours at the same index.
    for (std::size_t s = 0; s < data.speciesChosen.size(); ++s) {
        auto *point = new QScatterSeries;
        point->setName(QStringLiteral("%1 (%2)").arg(data.speciesNames[s]).arg(data.speciesChosen[s]));
        point->setMarkerSize(13);
        point->setColor(SpeciesColours[s]);
        point->append(data.speciesRewards[s], data.speciesChosen[s]);
        Attach(chart, point, x, y);
    }
    return chart;
}

// Null fields and fields without patches are left out; names pair with fields by index, and a
// field with no name at its index gets an empty one.
QChart *StaysChart(const std::vector<const FieldChartData *> &fields, const QStringList &names, const QString &title)
{
    QChart *chart = NewChart(title);
    std::vector<std::pair<const FieldChartData *, QString>> shown;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f] != nullptr && fields[f]->patches)
            shown.emplace_back(fields[f], f < static_cast<std::size_t>(names.size()) ? names[static_cast<qsizetype>(f)] : QString());
    }
    // Starts at 1 and grows to cover every run, the best route and the MVT prediction of each
    // shown field.
    double high = 1;
    for (const auto &[data, name] : shown) {
        for (const double v : data->runVisitsPerStay)
            high = std::max(high, v);
        high = std::max({high, data->bestVisitsPerStay, static_cast<double>(data->mvtVisitsPerStay)});
    }
    QValueAxis *x = Axis(chart, Qt::AlignBottom, QCoreApplication::translate("ClassResults", "visits per stay"), 0, high * 1.1);
    // One row a field, its name at the left.
    auto *y = new QCategoryAxis;
    // At least one unit long, so a chart with no shown field still has a valid axis; row r is
    // centred at r + 0.5.
    y->setRange(0, static_cast<double>(std::max<std::size_t>(shown.size(), 1)));
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(y, Qt::AlignLeft);
    auto *runs = new QScatterSeries;
    runs->setName(QCoreApplication::translate("ClassResults", "the class's runs"));
    runs->setMarkerSize(10);
    runs->setColor(ForagerColour(ReportForager::Student));
    auto *best = new QScatterSeries;
    best->setName(QCoreApplication::translate("ClassResults", "best route"));
    best->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    best->setMarkerSize(16);
    best->setColor(ForagerColour(ReportForager::Best));
    auto *mvt = new QScatterSeries;
    mvt->setName(QCoreApplication::translate("ClassResults", "marginal value theorem"));
    mvt->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    mvt->setMarkerSize(14);
    mvt->setColor(Qt::black);
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const FieldChartData &data = *shown[row].first;
        const double at = static_cast<double>(row) + 0.5;
        y->append(shown[row].second, at);
        // Runs of the same stay length stack a little upwards.
        std::map<long, int> stacked;
        for (const double v : data.runVisitsPerStay)
            runs->append(v, at + 0.06 * stacked[std::lround(v * 20)]++);
        // The best and MVT marks sit 0.15 below the row's line, clear of the runs stacked upwards
        // from it.
        if (data.solved)
            best->append(data.bestVisitsPerStay, at - 0.15);
        // An MVT value of zero or below is not drawn.
        if (data.mvtVisitsPerStay > 0)
            mvt->append(data.mvtVisitsPerStay, at - 0.15);
    }
    // Attach wants a QValueAxis for y, so the three series are attached to the category axis here
    // by hand, after every row is filled.
    for (QScatterSeries *series : {runs, best, mvt}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}
