// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/report/reportfigures.h"

#include <QColor>

// The one colour of each forager wherever it is drawn: the run report's table, map, charts
// and pictures, and the Class Results window's charts and pictures, where the class's runs
// take the student's colour. Chosen to stand out on the lime field and from each other.
QColor ForagerColour(ReportForager forager);
