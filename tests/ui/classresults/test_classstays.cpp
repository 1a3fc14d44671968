// SPDX-License-Identifier: GPL-3.0-or-later
// The class's visits per stay on fields of patches: each counted run's, the best route's and
// the marginal value theorem's are the core's, and the chart puts them in one row a field,
// leaving out fields without patches.
#include "core/patches.h"
#include "core/resultcode.h"
#include "tests/core/classtable/handsolved.h"
#include "tests/core/classtable/playedrun.h"
#include "ui/classresults/classcharts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QScatterSeries>
#include <QtTest>

namespace {

// Only travel differs between the fields built from these rules, so the cheap field (travel 1) and
// the dear one (travel 3) share layout and depletion.
Experiment PatchRules(int32_t travel)
{
    Experiment rules;
    rules.layout = Layout::Patches3;
    rules.depletion = 1;
    rules.travel = travel;
    return rules;
}

// Returns the first series with that name as a scatter series, or null when none matches or it is
// not a scatter series.
QScatterSeries *SeriesNamed(QChart *chart, const QString &name)
{
    for (QAbstractSeries *series : chart->series())
        if (series->name() == name)
            return qobject_cast<QScatterSeries *>(series);
    return nullptr;
}

// The x of each point is a visits-per-stay figure, kept in the series' order.
QList<qreal> Xs(const QScatterSeries *series)
{
    QList<qreal> xs;
    for (const QPointF &p : series->points())
        xs << p.x();
    return xs;
}

} // namespace

class ClassStaysTest : public QObject
{
    Q_OBJECT

private slots:
    void theFiguresAreTheCoresAndOneRowAFieldOfPatches();
};

void ClassStaysTest::theFiguresAreTheCoresAndOneRowAFieldOfPatches()
{
    ClassResults results;
    const FieldId cheap{2024, PatchRules(1)};
    const FieldId dear{2024, PatchRules(3)};
    // Default rules: this field has no patches, as the check that follows confirms.
    const FieldId even{2024, {}};
    std::string codes;
    // Three fields times three strides gives nine codes of 15 visits each, all pasted at once.
    for (const FieldId &field : {cheap, dear, even})
        for (const std::size_t stride : {1u, 3u, 5u})
            codes += EncodeResultCode(field, SomeRoute(field, 15, stride)) + "\n";
    AddResultCodes(results, "pasted", codes);
    // Solving each field gives it a best route, which bestVisitsPerStay is computed from.
    for (const FieldId &field : {cheap, dear, even})
        HandSolve(results, field);

    const FieldChartData first = ChartDataOf(results, EncodeFieldCode(cheap));
    const FieldChartData second = ChartDataOf(results, EncodeFieldCode(dear));
    const FieldChartData plain = ChartDataOf(results, EncodeFieldCode(even));
    QVERIFY(first.patches && second.patches && !plain.patches);
    QVERIFY(plain.runVisitsPerStay.empty());
    for (const auto &[field, data] : {std::pair{cheap, &first}, std::pair{dear, &second}}) {
        const FieldStanding &standing = results.fields.at(field);
        std::vector<double> expected;
        for (const std::size_t stride : {1u, 3u, 5u})
            expected.push_back(VisitsPerStay(StaysOf(standing.meadow, SomeRoute(field, 15, stride))));
        QCOMPARE(data->runVisitsPerStay, expected);
        QCOMPARE(data->bestVisitsPerStay, VisitsPerStay(StaysOf(standing.meadow, standing.best.route.flowers)));
        QCOMPARE(data->mvtVisitsPerStay, MvtPrediction(standing.meadow).visitsPerStay);
        QVERIFY(data->mvtVisitsPerStay > 0);
    }

    // The even field is left out: two rows, the first field's at the bottom.
    std::unique_ptr<QChart> chart(StaysChart({&first, &plain, &second}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                             QStringLiteral("stays")));
    auto *rows = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(rows != nullptr);
    // Three fields were passed, but the plain field's label b is skipped, leaving a and c.
    QCOMPARE(rows->categoriesLabels(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    const QScatterSeries *runs = SeriesNamed(chart.get(), QStringLiteral("the class's runs"));
    // The runs series lists the first field's runs followed by the second's, each in its own
    // order.
    QList<qreal> runXs;
    for (const double v : first.runVisitsPerStay)
        runXs << v;
    for (const double v : second.runVisitsPerStay)
        runXs << v;
    QCOMPARE(Xs(runs), runXs);
    QCOMPARE(Xs(SeriesNamed(chart.get(), QStringLiteral("best route"))), (QList<qreal>{first.bestVisitsPerStay, second.bestVisitsPerStay}));
    QCOMPARE(Xs(SeriesNamed(chart.get(), QStringLiteral("marginal value theorem"))),
             (QList<qreal>{qreal(first.mvtVisitsPerStay), qreal(second.mvtVisitsPerStay)}));
    // Each field's marks lie in its own row.
    for (const QPointF &p : SeriesNamed(chart.get(), QStringLiteral("marginal value theorem"))->points())
        QVERIFY(p.y() > 0 && p.y() < 2);
    // With two rows, every mark lies between 0 and 2; the first field's marks lie below 1, in the
    // bottom row.
    QVERIFY(SeriesNamed(chart.get(), QStringLiteral("marginal value theorem"))->points()[0].y() < 1);

    // A screenshot is taken only when the variable is set, and its value is the file path; the
    // save must succeed.
    if (const QByteArray shot = qgetenv("FLITTA_CLASS_STAYS_SCREENSHOT"); !shot.isEmpty()) {
        QChartView view(StaysChart({&first, &second}, {QStringLiteral("cheap"), QStringLiteral("dear")}, QStringLiteral("stays")));
        view.resize(800, 400);
        view.show();
        // Lets the view lay out and paint before it is grabbed.
        QTest::qWait(100);
        QVERIFY(view.grab().save(QString::fromLocal8Bit(shot)));
    }

    // No field of patches, no marks.
    std::unique_ptr<QChart> none(StaysChart({&plain}, {QStringLiteral("b")}, QStringLiteral("stays")));
    // With no field of patches the runs series still exists but holds no points.
    QVERIFY(SeriesNamed(none.get(), QStringLiteral("the class's runs"))->points().isEmpty());
}

QTEST_MAIN(ClassStaysTest)
#include "test_classstays.moc"
