// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/report/foragercolours.h"
#include "ui/report/reportfigures.h"

#include <QPen>

// Each forager's line in the map and the charts alike: its colour (ForagerColour) and a
// dash of its own.
QPen ForagerPen(ReportForager forager, qreal width);
