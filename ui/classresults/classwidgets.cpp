// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classresults/classwidgets.h"

#include "core/experiment.h"

#include <QCoreApplication>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItem>
#include <QTableView>

namespace classwidgets {

QString Text(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sort value goes under SortRole, kept apart from the displayed text.
QStandardItem *Cell(const QString &text, const QVariant &sortValue)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(sortValue, SortRole);
    return item;
}

QPushButton *Button(const QString &caption, const QString &accessibleName)
{
    auto *button = new QPushButton(caption);
    button->setAccessibleName(accessibleName);
    // Without auto-default, a focused button does not become the dialog's default, so Enter is not
    // taken as a press of it.
    button->setAutoDefault(false);
    return button;
}

// Rows are selected whole and cells never edited; without row numbers, each row is the font's
// height plus 8 pixels.
QTableView *TableView(const QString &accessibleName)
{
    auto *table = new QTableView;
    table->setAccessibleName(accessibleName);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    // Tab moves focus out of the table rather than from cell to cell.
    table->setTabKeyNavigation(false);
    return table;
}

QChartView *ChartView(const QString &accessibleName)
{
    auto *view = new QChartView;
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 240);
    return view;
}

void ReplaceChart(QChartView *view, QChart *chart)
{
    // The old chart is taken before the new one is set, and deleted only once the view no longer
    // shows it.
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

QString FieldTitle(const FieldStanding &field)
{
    const std::string name = ExperimentName(field.rules);
    // With no experiment name the title is the code alone; otherwise the code, " - " and the name.
    return name.empty() ? Text(field.fieldCode) : QStringLiteral("%1 - %2").arg(Text(field.fieldCode), Text(name));
}

QString Counted(qsizetype count, const char *context, const char *one, const char *many)
{
    // English's two forms are two entries; a language with more forms gives them all in the plural entry.
    return QCoreApplication::translate(context, count == 1 ? one : many, nullptr, static_cast<int>(count));
}

} // namespace classwidgets
