// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classresults/classtablemodel.h"

#include <QCoreApplication>
#include <QFont>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// Rows without a rank sort after every ranked one.
constexpr double Unranked = 1e9;
// A figure that is not shown sorts as -1, so in ascending order it comes before any figure of zero
// or more.
constexpr double NoFigure = -1;
// Player through Status; the ninth column, NetGainColumn, is counted only for a net-gain field
// (see columnCount).
constexpr int RunColumnCount = 8;

QString Text(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Who a row stands for, across showings: a run by its index among the class's runs, a
// forager by its status. Runs come after the others; were one to go from the middle, the
// rows after it would change in place rather than move, and still show the right texts.
using RowKey = std::pair<bool, std::size_t>;

// The bool keeps runs and foragers apart, so a run whose index equals a status value never shares
// a key with a forager.
RowKey KeyOf(const ClassRow &row)
{
    return row.forager() ? RowKey{true, static_cast<std::size_t>(row.status)} : RowKey{false, row.run};
}

// A number cell's text and sort value; an empty text and NoFigure when it is not shown.
struct Figure
{
    bool shown = false;
    QString text;
    double value = NoFigure;
};

// Visits, reward, cost and net gain are shown for a forager or a row with figures; the sort value
// mirrors the text so the view sorts numerically.
Figure FigureOf(const ClassRow &row, int column, const std::string &separator)
{
    const bool figures = row.hasFigures || row.forager();
    switch (column) {
    case ClassTableModel::VisitsColumn:
        return {figures, QString::number(row.visits), static_cast<double>(row.visits)};
    case ClassTableModel::RewardColumn:
        return {figures, QString::number(row.reward), static_cast<double>(row.reward)};
    case ClassTableModel::CostColumn:
        return {figures, QString::number(row.cost), static_cast<double>(row.cost)};
    // The cost > 0 test keeps the division defined; reward 30 at cost 8 gives the sort value 3.75,
    // its text written to four places with the separator given.
    case ClassTableModel::RatioColumn:
        if (figures && row.cost > 0)
            return {true, Text(ExactDecimalText(row.reward, row.cost, 4, separator)),
                    static_cast<double>(row.reward) / static_cast<double>(row.cost)};
        return {};
    // The per cent is the row's ratio over the best route's: reward 30, cost 8 against a best of
    // 40 at 8 gives 100 * 30 * 8 / (8 * 40) = 75.
    case ClassTableModel::BestColumn:
        if (row.hasBest && row.cost > 0 && row.bestReward > 0)
            return {true, Text(PercentOfBestText(row.reward, row.cost, row.bestReward, row.bestCost, separator)),
                    100.0 * static_cast<double>(row.reward) * static_cast<double>(row.bestCost)
                        / (static_cast<double>(row.cost) * static_cast<double>(row.bestReward))};
        return {};
    // A rank is always shown; a rank of 0 or less has an empty text but sorts as Unranked, after
    // every ranked row.
    case ClassTableModel::RankColumn:
        return row.rank > 0 ? Figure{true, QString::number(row.rank), static_cast<double>(row.rank)}
                            : Figure{true, QString(), Unranked};
    case ClassTableModel::NetGainColumn:
        return {figures, QString::number(row.reward - row.cost), static_cast<double>(row.reward - row.cost)};
    default:
        return {};
    }
}

} // namespace

ClassTableModel::ClassTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ClassTableModel::show(const ClassResults &results, const std::string &fieldCode, const std::string &separator)
{
    // An empty code skips the lookup; an unknown code leaves standing null, and both give an empty
    // table.
    const FieldStanding *standing = fieldCode.empty() ? nullptr : FindField(results, fieldCode);
    const bool netGain = standing && standing->rules.currency == Currency::NetGain;
    std::vector<ClassRow> rows;
    // ClassRows holds the rows of every field; only this field's rows are kept, in their order
    // there.
    if (standing)
        for (ClassRow &row : ClassRows(results))
            if (row.field == fieldCode)
                rows.push_back(std::move(row));

    // keptOld and keptNew list the keys found in both showings, in the old and in the new order;
    // if they differ, a kept row has moved.
    std::set<RowKey> oldKeys;
    std::set<RowKey> newKeys;
    std::vector<RowKey> keptOld;
    std::vector<RowKey> keptNew;
    for (const ClassRow &row : m_rows)
        oldKeys.insert(KeyOf(row));
    for (const ClassRow &row : rows)
        newKeys.insert(KeyOf(row));
    for (const ClassRow &row : m_rows)
        if (newKeys.count(KeyOf(row)))
            keptOld.push_back(KeyOf(row));
    for (const ClassRow &row : rows)
        if (oldKeys.count(KeyOf(row)))
            keptNew.push_back(KeyOf(row));

    // Another field, other columns or other texts throughout, or rows that moved: afresh.
    if (fieldCode != m_field || netGain != m_netGain || separator != m_separator || keptOld != keptNew) {
        // Old A, B, C shown anew as A, C, D keeps the order A, C and is patched below; shown as C,
        // A it resets, since moving rows is never signalled.
        beginResetModel();
        m_field = fieldCode;
        m_netGain = netGain;
        m_separator = separator;
        m_rows = std::move(rows);
        endResetModel();
        return;
    }

    // The rows gone, a block at a time from the end.
    for (int last = static_cast<int>(m_rows.size()) - 1; last >= 0;) {
        // Blocks are removed from the end so the indices of rows not yet looked at stay valid; old
        // A, B, C, D becoming A, D finds C, walks back to B and removes rows 1 to 2 at once.
        if (newKeys.count(KeyOf(m_rows[static_cast<std::size_t>(last)]))) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !newKeys.count(KeyOf(m_rows[static_cast<std::size_t>(first - 1)])))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // The rows come, a block at a time; the kept rows are now in the new order.
    for (std::size_t at = 0; at < rows.size();) {
        // With the gone rows removed, m_rows is the kept rows in the new order, so a key that
        // differs here marks new rows; A, D becoming A, E, D inserts E alone at row 1, stopping at
        // D, which is old.
        if (at < m_rows.size() && KeyOf(m_rows[at]) == KeyOf(rows[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < rows.size() && !oldKeys.count(KeyOf(rows[end])))
            ++end;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end) - 1);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), rows.begin() + static_cast<std::ptrdiff_t>(at),
                      rows.begin() + static_cast<std::ptrdiff_t>(end));
        endInsertRows();
        at = end;
    }
    // The kept rows whose figures changed (a rank, the per cent of a best route that came).
    for (std::size_t at = 0; at < rows.size();) {
        // Both lists now hold the same keys in the same order; an unchanged row is still replaced,
        // so the stored row is current, and each run of changed rows gets one dataChanged.
        if (sameCells(m_rows[at], rows[at])) {
            m_rows[at] = std::move(rows[at]);
            ++at;
            continue;
        }
        std::size_t end = at;
        for (; end < rows.size() && !sameCells(m_rows[end], rows[end]); ++end)
            m_rows[end] = std::move(rows[end]);
        emit dataChanged(index(static_cast<int>(at), 0), index(static_cast<int>(end) - 1, columnCount() - 1));
        at = end;
    }
}

int ClassTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ClassTableModel::columnCount(const QModelIndex &parent) const
{
    // Eight columns, or nine when the field counts net gain.
    return parent.isValid() ? 0 : RunColumnCount + (m_netGain ? 1 : 0);
}

QVariant ClassTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, one with a parent and one outside rowCount and columnCount, so the
    // row access below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return cell(m_rows[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant ClassTableModel::cell(const ClassRow &row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case SortRole:
        // A forager's name cell is its translated status word in parentheses; sorting uses the
        // lower case, so names sort regardless of case.
        if (column == PlayerColumn) {
            const QString player = row.forager() ? QStringLiteral("(%1)").arg(Text(Translate("ClassResults", StatusWord(row.status).data())))
                                                 : Text(row.player);
            return role == SortRole ? QVariant(player.toLower()) : QVariant(player);
        }
        if (column == StatusColumn)
            return Text(StatusText(row));
        {
            const Figure figure = FigureOf(row, column, m_separator);
            // The sort value is numeric, or NoFigure when the figure is hidden; a rank row without
            // a rank is shown, so it sorts as Unranked.
            if (role == SortRole)
                return figure.shown ? figure.value : NoFigure;
            return figure.shown ? figure.text : QString();
        }
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned; the player and status cells keep the view's default
        // alignment.
        if (column == PlayerColumn || column == StatusColumn)
            return {};
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (row.forager()) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

bool ClassTableModel::sameCells(const ClassRow &a, const ClassRow &b) const
{
    // Only texts and sort values are compared, over the current column count; the italic font
    // follows from being a forager, which the key already fixes.
    for (int column = 0; column < columnCount(); ++column)
        for (const int role : {int(Qt::DisplayRole), SortRole})
            if (cell(a, column, role) != cell(b, column, role))
                return false;
    return true;
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything but a horizontal display header within the current columns is left to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // QT_TRANSLATE_NOOP only marks the texts for translation; they are translated below. The
    // ninth, Net gain, is reached only when columnCount allows nine columns.
    static constexpr std::array<QLatin1String, 9> Headers{
        QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Player")), QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Visits")),
        QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Reward")), QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Cost")),
        QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Ratio")),  QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "% of best")),
        QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Rank")),   QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Status")),
        QLatin1String(QT_TRANSLATE_NOOP("ClassResults", "Net gain"))};
    return QCoreApplication::translate("ClassResults", Headers[static_cast<std::size_t>(section)].data());
}

Qt::ItemFlags ClassTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but never edited.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
