// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

// The Class Results window's run table: the class table's rows (ClassRows) of one field,
// the runs in the order they were added and then, once the field is solved, its foragers
// nearest, greedy, richest and best in italics. A net-gain field has a last column with
// each row's reward - cost. Showing the results again after runs were added, removed or
// the field was solved inserts, removes and updates just the rows concerned, so a view
// keeps its selection and scroll position; another field (or decimal separator) resets
// the model.
class ClassTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PlayerColumn, VisitsColumn, RewardColumn, CostColumn, RatioColumn, BestColumn, RankColumn, StatusColumn, NetGainColumn };
    // Every cell's value to sort by: numbers as numbers (rows without the figure at -1, rows
    // without a rank after every ranked one), texts in lower case for the player.
    static constexpr int SortRole = Qt::UserRole;

    explicit ClassTableModel(QObject *parent = nullptr);

    // The rows of the field with this code (none for an unknown or empty code), ratios and
    // per cents written with the decimal separator given.
    void show(const ClassResults &results, const std::string &fieldCode, const std::string &separator);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant cell(const ClassRow &row, int column, int role) const;
    // The two rows show the same texts and sort alike in every column.
    bool sameCells(const ClassRow &a, const ClassRow &b) const;

    std::string m_field;
    std::string m_separator = ".";
    bool m_netGain = false;
    std::vector<ClassRow> m_rows;
};
