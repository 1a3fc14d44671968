// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/report/reportfigures.h"

#include <QWidget>

class QChart;
class QChartView;
class QTableWidget;

// The run report's stays on a meadow of patches: each stay's gain within the patch against
// its cost, from minus the travel into it, with the marginal value theorem's tangent and
// where the theorem, the player and the best route left; beside it the table of the
// player's stays. Every number is the core's (StayCurvesOf, StayTableRows).
class ReportStays : public QWidget
{
    Q_OBJECT

public:
    explicit ReportStays(QWidget *parent = nullptr);

    // Draws the routes' stays; hides itself on an even layout or without routes.
    void setRoutes(const ReportRoutes *routes);

private:
    void refreshChart(const ReportRoutes &routes);
    void refreshTable(const ReportRoutes &routes);

    QChart *m_chart = nullptr;
    QChartView *m_chartView = nullptr;
    QTableWidget *m_table = nullptr;
};
