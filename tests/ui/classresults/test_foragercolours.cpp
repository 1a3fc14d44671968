// SPDX-License-Identifier: GPL-3.0-or-later
// Each forager has one colour: the Class Results charts draw the rule foragers, the best
// route and the class's runs (students' runs) in the colours the run report gives them
// (ForagerColour), and the report's lines take theirs from the same table.
#include "core/resultcode.h"
#include "tests/core/classtable/handsolved.h"
#include "tests/core/classtable/playedrun.h"
#include "ui/classresults/classcharts.h"
#include "ui/report/foragercolours.h"
#include "ui/report/reportstyle.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QtTest>

#include <memory>
#include <optional>
#include <set>

namespace {

constexpr uint32_t Seed = 1111;

FieldChartData SolvedField()
{
    ClassResults results;
    const FieldId field{Seed, {}};
    AddResultCodes(results, "pasted",
                   EncodeResultCode(field, SomeRoute(field, 15, 3)) + "\n" + EncodeResultCode(field, SomeRoute(field, 15, 5)));
    HandSolve(results, field);
    return ChartDataOf(results, EncodeFieldCode(field));
}

// The forager a series stands for, by the name it begins with ("nearest 1.2345"); the
// class's runs ("runs (2)") are students' runs, and the best ratio's line ("best ratio
// 1.2345") is the best route's.
std::optional<ReportForager> ForagerOfSeries(const QAbstractSeries *series)
{
    const QString first = series->name().section(u' ', 0, 0);
    if (first == QStringLiteral("runs"))
        return ReportForager::Student;
    for (const ReportForager forager : ReportForagers)
        if (first == ForagerName(forager))
            return forager;
    return std::nullopt;
}

QColor ColourOf(const QAbstractSeries *series)
{
    if (const auto *scatter = qobject_cast<const QScatterSeries *>(series))
        return scatter->color();
    if (const auto *line = qobject_cast<const QLineSeries *>(series))
        return line->pen().color();
    return {};
}

} // namespace

class ForagerColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void classChartsTakeTheReportsColours_data();
    void classChartsTakeTheReportsColours();
    void reportLinesTakeTheSameColours();
    void everyForagerHasItsOwnColour();
};

void ForagerColoursTest::classChartsTakeTheReportsColours_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("foragers"); // how many foragers the chart marks, the class's runs among them
    QTest::newRow("ratios") << 0 << 5;
    QTest::newRow("reward and cost") << 1 << 5;
    QTest::newRow("a condition compared") << 2 << 2;
}

void ForagerColoursTest::classChartsTakeTheReportsColours()
{
    QFETCH(int, chart);
    QFETCH(int, foragers);
    const FieldChartData data = SolvedField();
    QVERIFY(data.solved);
    const std::unique_ptr<QChart> drawn(chart == 0   ? RatioDotChart(data)
                                        : chart == 1 ? RewardCostChart(data)
                                                     : ConditionDotChart(data, QStringLiteral("First field"), 0, 0));
    std::set<ReportForager> marked;
    for (const QAbstractSeries *series : drawn->series()) {
        if (const std::optional<ReportForager> forager = ForagerOfSeries(series)) {
            QVERIFY2(ColourOf(series) == ForagerColour(*forager), qPrintable(series->name()));
            marked.insert(*forager);
        }
    }
    QCOMPARE(static_cast<int>(marked.size()), foragers);
}

void ForagerColoursTest::reportLinesTakeTheSameColours()
{
    for (const ReportForager forager : ReportForagers)
        for (const qreal width : {1.0, 2.5})
            QCOMPARE(ForagerPen(forager, width).color(), ForagerColour(forager));
}

void ForagerColoursTest::everyForagerHasItsOwnColour()
{
    std::set<QRgb> colours;
    for (const ReportForager forager : ReportForagers)
        colours.insert(ForagerColour(forager).rgb());
    QCOMPARE(colours.size(), ReportForagers.size());
}

QTEST_MAIN(ForagerColoursTest)
#include "test_foragercolours.moc"
