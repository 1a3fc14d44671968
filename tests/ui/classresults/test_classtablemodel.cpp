// SPDX-License-Identifier: GPL-3.0-or-later
// The Class Results window's run table model on a small class: the texts, alignment and
// fonts of one field's rows, and the rows inserted, removed and updated (not the whole
// model reset) when runs come and go and when the field's best route arrives; every step
// watched by QAbstractItemModelTester.
#include "core/resultcode.h"
#include "tests/core/classtable/handsolved.h"
#include "tests/core/classtable/playedrun.h"
#include "ui/classresults/classtablemodel.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

#include <set>
#include <vector>

namespace {

// Bare field numbers; {FieldA, {}} pairs one with default rules, and EncodeFieldCode turns one
// into the code that selects the field in the model.
constexpr uint32_t FieldA = 1111;
constexpr uint32_t FieldB = 2222;

// A code with the player's name before it, as a teacher pastes them.
std::string Line(const std::string &player, const FieldId &field, std::size_t visits, std::size_t stride)
{
    // The same player, field, visits and stride always give the same line, so Ben's two lines show
    // as one ok row and one duplicate row.
    return player + ": " + EncodeResultCode(field, SomeRoute(field, visits, stride)) + "\n";
}

// Ana and Ben on field A, Ben's run once more, Cleo's unfinished run, Dan on field B and
// a code that cannot be read.
ClassResults SmallClass()
{
    std::string typo = EncodeResultCode(FieldA, SomeRoute(FieldA, 15, 9));
    // Swaps the fourth character for one that is always different: a 'Z' becomes 'Y' and anything
    // else becomes 'Z'.
    typo[3] = typo[3] == 'Z' ? 'Y' : 'Z';
    ClassResults results;
    AddResultCodes(results, "pasted",
                   Line("Ana", {FieldA, {}}, 15, 3) + Line("Ben", {FieldA, {}}, 15, 5) + Line("Ben", {FieldA, {}}, 15, 5)
                       + Line("Cleo", {FieldA, {}}, 6, 7) + Line("Dan", {FieldB, {}}, 15, 5) + typo + "\n");
    return results;
}

const std::string CodeA = EncodeFieldCode(FieldA);
const std::string CodeB = EncodeFieldCode(FieldB);

// The same results with more codes pasted after them.
ClassResults With(ClassResults results, const std::string &codes)
{
    AddResultCodes(results, "pasted later", codes);
    return results;
}

ClassResults Solved(ClassResults results, const FieldId &field)
{
    HandSolve(results, field);
    return results;
}

// Reads the display text of every column, so whole rows can be compared at once.
QStringList RowTexts(const QAbstractItemModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(row, column).data().toString();
    return texts;
}

QStringList HeaderTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    return texts;
}

} // namespace

class ClassTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFieldsRows_data();
    void showsTheFieldsRows();
    void numbersAlignRightSortAsNumbersAndForagersAreItalic();
    void netGainFieldHasItsOwnColumn();
    void changesAreSignalledRowByRow();
};

// Before solving there are no forager rows and % of best stays empty; after solving, four forager
// rows follow the class's rows and every ranked row gets a percentage.
void ClassTableModelTest::showsTheFieldsRows_data()
{
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<QStringList>>("rows");
    // Player, Visits, Reward, Cost, Ratio, % of best, Rank, Status. Ratios round half up,
    // per cents of the best round down (85.66 is 85.6).
    QTest::newRow("before the best route") << false << QStringLiteral(".")
                                            << QList<QStringList>{
                                                   {"Ana", "15", "30", "2746", "0.0109", "", "2", "ok"},
                                                   {"Ben", "15", "51", "2087", "0.0244", "", "1", "ok"},
                                                   {"Ben", "15", "51", "2087", "0.0244", "", "", "duplicate"},
                                                   {"Cleo", "6", "11", "1001", "0.0110", "", "", "incomplete"},
                                               };
    // The separator changes only the decimal figures (ratio and % of best); whole numbers look the
    // same.
    QTest::newRow("solved, decimal comma") << true << QStringLiteral(",")
                                           << QList<QStringList>{
                                                  {"Ana", "15", "30", "2746", "0,0109", "5,5", "2", "ok"},
                                                  {"Ben", "15", "51", "2087", "0,0244", "12,4", "1", "ok"},
                                                  {"Ben", "15", "51", "2087", "0,0244", "", "", "duplicate"},
                                                  {"Cleo", "6", "11", "1001", "0,0110", "", "", "incomplete"},
                                                  {"(nearest)", "15", "76", "451", "0,1685", "85,6", "", "nearest"},
                                                  {"(greedy)", "15", "120", "610", "0,1967", "100,0", "", "greedy"},
                                                  {"(richest)", "15", "150", "1140", "0,1316", "66,8", "", "richest"},
                                                  {"(best)", "15", "120", "610", "0,1967", "100,0", "", "best"},
                                              };
}

void ClassTableModelTest::showsTheFieldsRows()
{
    QFETCH(bool, solved);
    QFETCH(QString, separator);
    QFETCH(QList<QStringList>, rows);
    // The unreadable code and Dan's field B run never appear among field A's rows.
    ClassResults results = SmallClass();
    if (solved)
        HandSolve(results, {FieldA, {}});
    ClassTableModel model;
    // The tester checks the model's consistency at every signal and reports any break as a test
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.show(results, CodeA, separator.toStdString());
    QCOMPARE(HeaderTexts(model), (QStringList{"Player", "Visits", "Reward", "Cost", "Ratio", "% of best", "Rank", "Status"}));
    QList<QStringList> shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << RowTexts(model, row);
    QCOMPARE(shown, rows);
    // Field B holds Dan's run alone; no field, no rows.
    model.show(results, CodeB, separator.toStdString());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, ClassTableModel::PlayerColumn).data().toString(), QStringLiteral("Dan"));
    // An empty field code leaves no rows but keeps all eight columns.
    model.show(results, {}, separator.toStdString());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 8);
}

void ClassTableModelTest::numbersAlignRightSortAsNumbersAndForagersAreItalic()
{
    ClassTableModel model;
    model.show(Solved(SmallClass(), {FieldA, {}}), CodeA, ".");
    // Ana, Ben twice and Cleo, then the four forager rows.
    QCOMPARE(model.rowCount(), 8);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows 4 to 7 are the foragers: nearest, greedy, richest and best.
        const bool forager = row >= 4;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            const bool text = column == ClassTableModel::PlayerColumn || column == ClassTableModel::StatusColumn;
            const QVariant alignment = cell.data(Qt::TextAlignmentRole);
            // Player and Status have no alignment value at all; every other column is
            // right-aligned and centred vertically.
            QVERIFY(alignment.isValid() != text);
            if (!text)
                QCOMPARE(alignment.toInt(), static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
            // Only forager rows set a font, and that font is italic.
            QCOMPARE(cell.data(Qt::FontRole).isValid(), forager);
            if (forager)
                QVERIFY(cell.data(Qt::FontRole).value<QFont>().italic());
            QCOMPARE(cell.flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled); // never edited
        }
    }
    const auto sortValue = [&model](int row, int column) { return model.index(row, column).data(ClassTableModel::SortRole); };
    // The player's sort value is the name in lower case, so "Ana" becomes "ana", while "(best)"
    // stays as it is.
    QCOMPARE(sortValue(0, ClassTableModel::PlayerColumn).toString(), QStringLiteral("ana"));
    QCOMPARE(sortValue(7, ClassTableModel::PlayerColumn).toString(), QStringLiteral("(best)"));
    QCOMPARE(sortValue(0, ClassTableModel::CostColumn).toDouble(), 2746.0);
    // The sort value is the unrounded reward over cost, 30 / 2746, although the cell shows 0.0109.
    QCOMPARE(sortValue(0, ClassTableModel::RatioColumn).toDouble(), 30.0 / 2746.0);
    QCOMPARE(sortValue(1, ClassTableModel::RankColumn).toDouble(), 1.0);
    // Unranked rows after every ranked one; figures not shown before every shown one.
    QVERIFY(sortValue(2, ClassTableModel::RankColumn).toDouble() > 1e6);
    QCOMPARE(sortValue(2, ClassTableModel::BestColumn).toDouble(), -1.0);
    QCOMPARE(sortValue(3, ClassTableModel::StatusColumn).toString(), QStringLiteral("incomplete"));
}

void ClassTableModelTest::netGainFieldHasItsOwnColumn()
{
    // Only the second rule set of this pair is judged by net gain, which the next check requires.
    const FieldId reward{3333, ReadyExperiments[1].first};
    const FieldId netGain{3333, ReadyExperiments[1].second};
    QVERIFY(netGain.rules.currency == Currency::NetGain && reward.rules.currency != Currency::NetGain);
    // A full run's worth of visits, so Gus's runs are finished.
    const auto visits = static_cast<std::size_t>(netGain.rules.visitsPerRun());
    const ClassResults results = Solved(
        With(SmallClass(), Line("Gus", reward, static_cast<std::size_t>(reward.rules.visitsPerRun()), 5) + Line("Gus", netGain, visits, 5)),
        netGain);
    ClassTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.show(results, EncodeFieldCode(netGain), ".");
    QCOMPARE(HeaderTexts(model).size(), 9);
    QCOMPARE(HeaderTexts(model).back(), QStringLiteral("Net gain"));
    // Gus's net-gain run plus the four foragers; every other run belongs to a different field.
    QCOMPARE(model.rowCount(), 1 + 4);
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column) { return model.index(row, column).data().toString(); };
        // On every row, foragers included, the net gain shown is reward minus cost.
        QCOMPARE(cell(ClassTableModel::NetGainColumn), QString::number(cell(ClassTableModel::RewardColumn).toInt() - cell(ClassTableModel::CostColumn).toInt()));
    }
    // Its sibling judged by ratio has no such column.
    model.show(results, EncodeFieldCode(reward), ".");
    QCOMPARE(model.columnCount(), 8);
    // Both shows reset the model: the first because the model was empty, the second because the
    // field changed.
    QCOMPARE(resets.size(), 2);
}

void ClassTableModelTest::changesAreSignalledRowByRow()
{
    using Rows = std::vector<int>;
    // One show: the results and field passed in, whether a reset is expected, and the rows
    // expected to be inserted, removed or changed.
    struct Step
    {
        const char *what;
        ClassResults results;
        std::string field;
        bool reset;
        Rows inserted;
        Rows removed;
        Rows changed;
    };
    const FieldId a{FieldA, {}};
    const ClassResults two = With({}, Line("Ana", a, 15, 3) + Line("Ben", a, 15, 5));
    const ClassResults three = With(two, Line("Cleo", a, 6, 7));
    // Eva's run is the best yet: Ana's and Ben's ranks go down one.
    const ClassResults four = With(three, Line("Eva", a, 15, 11));
    const ClassResults solved = Solved(four, a);
    // The steps run in order on one model, so each step's expected signals are measured against
    // the step before it.
    const std::vector<Step> steps{
        {"the first field chosen", two, CodeA, true, {}, {}, {}},
        {"an unfinished run added", three, CodeA, false, {2}, {}, {}},
        {"a better run added", four, CodeA, false, {3}, {}, {0, 1}},
        {"the best route arrives", solved, CodeA, false, {4, 5, 6, 7}, {}, {0, 1, 3}},
        // Finn's run goes before the foragers and past Ana's, the last ranked so far.
        {"a run added after it", With(solved, Line("Finn", a, 15, 13)), CodeA, false, {4}, {}, {0}},
        {"that run gone again", solved, CodeA, false, {}, {4}, {0}},
        {"the same once more", solved, CodeA, false, {}, {}, {}},
        {"another field", solved, CodeB, true, {}, {}, {}},
    };

    ClassTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Flattens a spy's signals into a sorted list of rows and clears the spy;
    // rowsInserted(invalid, 4, 7) gives {4, 5, 6, 7}, and dataChanged takes its rows from its two
    // valid indexes.
    const auto rowsOf = [](QSignalSpy &spy) {
        Rows rows;
        for (const QList<QVariant> &signal : spy) {
            const bool indexes = signal.at(0).canConvert<QModelIndex>() && signal.at(0).value<QModelIndex>().isValid();
            const int first = indexes ? signal.at(0).value<QModelIndex>().row() : signal.at(1).toInt();
            const int last = indexes ? signal.at(1).value<QModelIndex>().row() : signal.at(2).toInt();
            for (int row = first; row <= last; ++row)
                rows.push_back(row);
        }
        // Sorting makes the comparison ignore the order of the signals and how their ranges were
        // split.
        std::sort(rows.begin(), rows.end());
        spy.clear();
        return rows;
    };
    for (const Step &step : steps) {
        model.show(step.results, step.field, ".");
        // Exactly one reset where one is expected, none anywhere else.
        QVERIFY2((resets.size() == 1) == step.reset, step.what);
        resets.clear();
        QVERIFY2(rowsOf(inserts) == step.inserted, step.what);
        QVERIFY2(rowsOf(removals) == step.removed, step.what);
        QVERIFY2(rowsOf(changes) == step.changed, step.what);
        // Changed row by row, the model shows what a fresh one does.
        ClassTableModel fresh;
        fresh.show(step.results, step.field, ".");
        QVERIFY2(model.rowCount() == fresh.rowCount(), step.what);
        for (int row = 0; row < fresh.rowCount(); ++row)
            QVERIFY2(RowTexts(model, row) == RowTexts(fresh, row), step.what);
    }
}

QTEST_MAIN(ClassTableModelTest)
#include "test_classtablemodel.moc"
