// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/report/reportfigures.h"

#include <QImage>
#include <QLineF>
#include <QWidget>

#include <array>
#include <vector>

// The meadow as it was at the run's start (the field picture with the game's own flower
// pictures and the bee), with the routes drawn over it: the student's as numbered legs,
// the others each in its own colour and line, scaled to the widget.
class ReportMap : public QWidget
{
    Q_OBJECT

public:
    explicit ReportMap(QWidget *parent = nullptr);

    void setField(const QImage &field);
    // The routes to draw; not owned, read at every paint.
    void setRoutes(const ReportRoutes *routes);
    void setForagerShown(ReportForager forager, bool shown);
    bool foragerShown(ReportForager forager) const;

    // A forager's legs in field coordinates, from the bee's start to each flower's centre point.
    std::vector<QLineF> legs(ReportForager forager) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_field;
    const ReportRoutes *m_routes = nullptr;
    std::array<bool, ReportForagerCount> m_shown;
};

// The legs of a route in field coordinates; an empty list for a route the meadow cannot have.
std::vector<QLineF> RouteLegs(const Meadow &meadow, const std::vector<int32_t> &flowers);
