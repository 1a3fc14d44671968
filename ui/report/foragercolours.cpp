// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/foragercolours.h"

// One fixed colour per forager, so every drawing of the same forager matches.
QColor ForagerColour(ReportForager forager)
{
    switch (forager) {
    case ReportForager::Student:
        return QColor(0x1f, 0x3f, 0xc8);
    case ReportForager::Best:
        return QColor(0xd0, 0x10, 0x10);
    case ReportForager::Nearest:
        return QColor(0xe0, 0x70, 0x00);
    case ReportForager::Greedy:
        return QColor(0x80, 0x20, 0xb0);
    case ReportForager::Richest:
        return QColor(0x00, 0x60, 0x60);
    }
    // Only a value outside the five cases, such as a cast integer, ends up black here.
    return Qt::black;
}
