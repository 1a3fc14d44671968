// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/report/reportfigures.h"

#include <QColor>
#include <QPen>

// Each forager's colour and line in the map and the charts alike, chosen to stand out on the
// lime field and from each other.
QColor ForagerColour(ReportForager forager);
QPen ForagerPen(ReportForager forager, qreal width);
