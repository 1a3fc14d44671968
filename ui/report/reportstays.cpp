// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportstays.h"

#include "core/patches.h"
#include "ui/report/reportstyle.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

namespace {

// Font sizes are given in pixels, so the chart's text keeps its size whatever the screen's
// resolution.
constexpr int TitlePixels = 12;
constexpr int TextPixels = 10;
// One marker size shared by all three scatter series, so the theorem's, the student's and the best
// route's leave points weigh the same.
constexpr qreal MarkerSize = 9;
// Staying on is drawn one visit past the later of the bee's leaving and the theorem's.
constexpr int VisitsBeyond = 1;
// The tangent runs a little past where it touches.
constexpr qreal TangentOvershoot = 0.15;

// The byte count is taken from the std::string, so the core's text is converted whole.
QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont smallFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The legend names a kind of line once; the series is on the chart already.
void nameOnce(QChart *chart, QAbstractSeries *series, const QString &name, bool &named)
{
    // Every series keeps its name. From the second series of a kind onward, its legend markers are
    // hidden. The caller's flag for that kind is set after the first call, so the legend lists
    // each kind once.
    series->setName(name);
    if (named) {
        for (QLegendMarker *marker : chart->legend()->markers(series))
            marker->setVisible(false);
    }
    named = true;
}

} // namespace

ReportStays::ReportStays(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Stays"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_chart = new QChart;
    m_chart->setTitle(QCoreApplication::translate("Report", "Stays: the gain within each patch against its cost, from the travel into it"));
    m_chart->setTitleFont(smallFont(TitlePixels, true));
    m_chart->legend()->setFont(smallFont(TextPixels));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("StayChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(260);
    // The chart gets three parts of the width and the stay table two.
    row->addWidget(m_chartView, 3);

    // The column count and titles both come from the core's stay header, so the table and the
    // header cannot disagree.
    const std::vector<std::string> header = StayTableHeader();
    m_table = new QTableWidget(0, static_cast<int>(header.size()), this);
    m_table->setObjectName(QStringLiteral("StayTable"));
    QStringList captions;
    for (const std::string &caption : header)
        captions << fromStd(caption);
    m_table->setHorizontalHeaderLabels(captions);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_table, 2);
    // Hidden until setRoutes finds a meadow with patches.
    setVisible(false);
}

void ReportStays::setRoutes(const ReportRoutes *routes)
{
    // A null pointer or a meadow without patches hides the panel. Neither refreshes it, so the old
    // chart and table stay as they were while hidden.
    const bool patches = routes != nullptr && routes->meadow.rules.patchCount() > 0;
    setVisible(patches);
    if (!patches)
        return;
    refreshChart(*routes);
    refreshTable(*routes);
}

void ReportStays::refreshChart(const ReportRoutes &routes)
{
    // removeAllSeries leaves the axes on the chart. removeAxis hands each axis back to the caller,
    // so it is deleted here, and every refresh starts with fresh axes.
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    auto *costAxis = new QValueAxis;
    costAxis->setTitleText(QCoreApplication::translate("Report", "cost in the patch (travel to the left of 0)"));
    auto *rewardAxis = new QValueAxis;
    rewardAxis->setTitleText(QCoreApplication::translate("Report", "reward in the patch"));
    for (QValueAxis *axis : {costAxis, rewardAxis}) {
        axis->setTitleFont(smallFont(TextPixels, true));
        axis->setLabelsFont(smallFont(TextPixels));
        axis->setLabelFormat(QStringLiteral("%d"));
        m_chart->addAxis(axis, axis == costAxis ? Qt::AlignBottom : Qt::AlignLeft);
    }
    // The bounds start at 0 and 1, so the cost axis always includes 0 and never collapses to a
    // single value. Travel costs below 0 push lowCost to the left.
    qreal lowCost = 0;
    qreal highCost = 1;
    qreal highReward = 1;
    // Each series is attached to both axes, and its points widen the bounds that set the axis
    // ranges after all series are added.
    const auto add = [&](QXYSeries *series) {
        m_chart->addSeries(series);
        series->attachAxis(costAxis);
        series->attachAxis(rewardAxis);
        for (const QPointF &p : series->points()) {
            lowCost = std::min(lowCost, p.x());
            highCost = std::max(highCost, p.x());
            highReward = std::max(highReward, p.y());
        }
    };
    const auto point = [](const GainPoint &p) { return QPointF(static_cast<qreal>(p.cost), static_cast<qreal>(p.reward)); };

    bool namedStay = false;
    bool namedOn = false;
    bool namedTangent = false;
    // The three scatter series fill up inside the loops but join the chart only after them, so
    // add() sees their finished points when it widens the bounds.
    auto *touches = new QScatterSeries;
    touches->setName(QCoreApplication::translate("Report", "the theorem leaves"));
    touches->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    touches->setMarkerSize(MarkerSize);
    touches->setColor(Qt::black);
    auto *studentLeft = new QScatterSeries;
    studentLeft->setName(QCoreApplication::translate("Report", "you left"));
    studentLeft->setMarkerSize(MarkerSize);
    studentLeft->setColor(ForagerColour(ReportForager::Student));
    for (const StayCurve &curve : StayCurvesOf(routes.meadow, routes.student)) {
        // Example: a touch at visit 4 and a stay of 2 visits draw max(4, 2) + 1 + 1 = 6 points,
        // indices 0 to 5, cut short if the curve has fewer points.
        const std::size_t drawn = std::min(curve.points.size(),
                                           static_cast<std::size_t>(std::max(curve.touch, curve.stay.visits) + VisitsBeyond + 1));
        auto *own = new QLineSeries;
        own->setPen(ForagerPen(ReportForager::Student, 2));
        // The solid part runs from entering the patch, index 0, through index stay.visits
        // inclusive.
        for (std::size_t n = 0; n <= static_cast<std::size_t>(curve.stay.visits); ++n)
            own->append(point(curve.points[n]));
        add(own);
        nameOnce(m_chart, own, QCoreApplication::translate("Report", "your stays"), namedStay);
        // A dotted continuation exists only when points lie beyond the stay. It starts at the
        // stay's last point so the two lines join.
        if (drawn > static_cast<std::size_t>(curve.stay.visits) + 1) {
            auto *on = new QLineSeries;
            on->setPen(QPen(ForagerColour(ReportForager::Student), 1, Qt::DotLine));
            for (std::size_t n = static_cast<std::size_t>(curve.stay.visits); n < drawn; ++n)
                on->append(point(curve.points[n]));
            add(on);
            nameOnce(m_chart, on, QCoreApplication::translate("Report", "staying on"), namedOn);
        }
        const QPointF from = point(curve.points.front());
        const QPointF touch = point(curve.points[static_cast<std::size_t>(curve.touch)]);
        // The tangent reaches 15 percent past the touch point. Starting at cost -20 and touching
        // at 30, it ends at 30 + 50 × 0.15 = 37.5.
        const qreal end = touch.x() + (touch.x() - from.x()) * TangentOvershoot;
        auto *tangent = new QLineSeries;
        tangent->setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
        tangent->append(from);
        // The far end's height is curve.slope times its distance from the curve's first cost. With
        // slope 2 and the numbers above, that is 2 × 57.5 = 115.
        tangent->append(end, curve.slope * (end - from.x()));
        add(tangent);
        nameOnce(m_chart, tangent, QCoreApplication::translate("Report", "the theorem's tangent"), namedTangent);
        touches->append(touch);
        // Only patches the student actually left get a "you left" mark.
        if (curve.stay.left)
            studentLeft->append(point(curve.points[static_cast<std::size_t>(curve.stay.visits)]));
    }
    auto *bestLeft = new QScatterSeries;
    bestLeft->setName(QCoreApplication::translate("Report", "the best route left"));
    bestLeft->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    bestLeft->setMarkerSize(MarkerSize);
    bestLeft->setColor(ForagerColour(ReportForager::Best));
    // The best route's stays appear only once the solver has answered, and they are drawn without
    // a staying-on part or a tangent.
    if (routes.best) {
        bool namedBest = false;
        for (const StayCurve &curve : StayCurvesOf(routes.meadow, routes.best->route.flowers)) {
            auto *own = new QLineSeries;
            own->setPen(ForagerPen(ReportForager::Best, 1.5));
            for (std::size_t n = 0; n <= static_cast<std::size_t>(curve.stay.visits); ++n)
                own->append(point(curve.points[n]));
            add(own);
            nameOnce(m_chart, own, QCoreApplication::translate("Report", "the best route's stays"), namedBest);
            if (curve.stay.left)
                bestLeft->append(point(curve.points[static_cast<std::size_t>(curve.stay.visits)]));
        }
    }
    add(touches);
    add(studentLeft);
    add(bestLeft);
    // Cost gets 5 percent of room at both ends, and reward 10 percent at the top: a lowCost of -40
    // and a highCost of 60 become -42 and 63.
    costAxis->setRange(lowCost * 1.05, highCost * 1.05);
    rewardAxis->setRange(0, highReward * 1.1);
    // Called after setRange, this rounds those ranges out to tidy tick values.
    costAxis->applyNiceNumbers();
    rewardAxis->applyNiceNumbers();
}

void ReportStays::refreshTable(const ReportRoutes &routes)
{
    // The table lists only the student's stays, one row per curve, in whatever order StayCurvesOf
    // gives.
    const std::vector<std::vector<std::string>> rows = StayTableRows(StayCurvesOf(routes.meadow, routes.student));
    // setRowCount drops any rows from the last refresh. setItem then gives each new item to the
    // table, replacing what was in that cell.
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(fromStd(rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}
