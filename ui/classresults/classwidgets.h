// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <Qt>

#include <string>

class QChart;
class QChartView;
class QPushButton;
class QStandardItem;
class QTableView;

// The widgets the pages of Class Results share, made alike.
namespace classwidgets {

// The role a table's cells sort by.
constexpr int SortRole = Qt::UserRole;

QString Text(const std::string &text);
// A cell that cannot be edited and sorts by sortValue.
QStandardItem *Cell(const QString &text, const QVariant &sortValue);
QPushButton *Button(const QString &caption, const QString &accessibleName);
QTableView *TableView(const QString &accessibleName);
QChartView *ChartView(const QString &accessibleName);
// Shows chart in view and deletes the one it showed before.
void ReplaceChart(QChartView *view, QChart *chart);
// A field as the choosers name it: its code, and its experiment's name if any.
QString FieldTitle(const FieldStanding &field);
// "1 run", "2 runs": one and many are entries of context with "%n" for the count.
QString Counted(qsizetype count, const char *context, const char *one, const char *many);

} // namespace classwidgets
