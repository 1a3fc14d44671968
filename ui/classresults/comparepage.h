// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"
#include "core/routemeasures.h"

#include <QString>
#include <QWidget>

#include <map>

class QChartView;
class QComboBox;
class QStandardItemModel;
class QTableView;

// The Compare page of Class Results: two fields (the conditions of an experiment) chosen
// side by side, their measures in a table (the class, the best route, the prediction and
// the differences, as the core's CompareRows gives them) and their runs as two dot plots,
// on one axis where both fields are judged alike.
class ComparePage : public QWidget
{
    Q_OBJECT

public:
    using Predictions = std::map<FieldId, MeasureSummary>;

    explicit ComparePage(QWidget *parent = nullptr);

    // The class changed: the choosers list its fields. The chosen fields stay; the first
    // time there are two, the first two conditions of an experiment are chosen.
    void setFields(const ClassResults &results);
    // The two chosen fields; false while there are none.
    bool comparedFields(const ClassResults &results, FieldId &first, FieldId &second) const;
    // The table and the dot plots of the chosen fields, with their predictions as far as made.
    void showComparison(const ClassResults &results, const Predictions &predictions);
    // The comparison as tab-separated text (ComparisonText); empty while no fields are chosen.
    QString comparisonText(const ClassResults &results, const Predictions &predictions) const;
    // "Comparison <first code> <second code>.txt".
    QString exportName() const;

    // The table's cells hold their figure (a mean, a route's value, a difference) under this
    // role, for sorting and checking.
    static constexpr int FigureRole = Qt::UserRole + 1;

signals:
    // The teacher chose another field in either chooser.
    void fieldsChosen();

private:
    QComboBox *m_firstFieldChooser = nullptr;
    QComboBox *m_secondFieldChooser = nullptr;
    QStandardItemModel *m_compareModel = nullptr;
    QTableView *m_compareTable = nullptr;
    QChartView *m_firstChartView = nullptr;
    QChartView *m_secondChartView = nullptr;
    QChartView *m_staysChartView = nullptr; // fields of patches: their visits per stay
};
