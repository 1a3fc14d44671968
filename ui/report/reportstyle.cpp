// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportstyle.h"

// Builds the pen from the forager's colour with round caps, then gives each forager its own dash:
// solid for the student, dashed for the best route, dotted for nearest, dash-dot for greedy and
// dash-dot-dot for richest.
QPen ForagerPen(ReportForager forager, qreal width)
{
    QPen pen(ForagerColour(forager), width);
    pen.setCapStyle(Qt::RoundCap);
    switch (forager) {
    case ReportForager::Student:
        pen.setStyle(Qt::SolidLine);
        break;
    case ReportForager::Best:
        pen.setStyle(Qt::DashLine);
        break;
    case ReportForager::Nearest:
        pen.setStyle(Qt::DotLine);
        break;
    case ReportForager::Greedy:
        pen.setStyle(Qt::DashDotLine);
        break;
    case ReportForager::Richest:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    }
    return pen;
}
