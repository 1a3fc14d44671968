// SPDX-License-Identifier: GPL-3.0-or-later
// The Class Results window on a small class: runs from a folder and pasted codes, grouped
// by field, the table sorted by its numbers, the runs that do not count listed with their
// reason, and the exports; two conditions of an experiment compared with the prediction.
#include "tests/core/classtable/playedrun.h"
#include "tests/shared/locale.h"
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/classgamble.h"
#include "core/comparison.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "ui/classresults/classresultswindow.h"

#include <QAbstractAxis>
#include <QAbstractItemModel>
#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLineSeries>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <fstream>

// QtTest runs each private slot below as one test, in the order declared; initTestCase builds the
// shared run folders once, init runs before every test, and a slot paired with a _data slot runs
// once per data row.
class ClassResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Each test gets a fresh TestDesktop, so scripted dialog paths and anything recorded in one
    // test cannot leak into the next.
    void init() { m_services = std::make_unique<TestDesktop>(); }
    void classIsGroupedByFieldAndRanked();
    void tableSortsByNumbers();
    void runsThatDoNotCountAreListedWithTheirReason();
    void exportsTheTableWithThisMachinesSeparatorAndTheChart();
    void filesComeFromTheDialogsAndFromDrops();
    void mainWindowShowsOneCopy();
    void stopEndsTheWorkAndTheWindowGoesAtAnyTime();
    void everyControlIsNamedAndReachedByTab();
    void experimentFieldsOnTheTableAndInTheExport();
    void comparePageShowsTheClassBesideThePrediction();
    void gamblePageShowsEachPupilAgainstTheNeed();
    void stopEndsThePrediction();
    void comparisonFigures_data();
    void comparisonFigures();

private:
    // Every ClassResultsWindow in these tests is built on this desktop, so its file dialogs are
    // the scripted ones in m_services.
    const Desktop &desktop() const { return m_services->desktop; }
    // Adds the run folder and the pasted codes with a short solve limit and returns only once the
    // window has settled, so callers can read finished results.
    void loadClass(ClassResultsWindow &window);
    // The small class and an experiment's two conditions, three runs on each.
    void loadExperiment(ClassResultsWindow &window, double solveSeconds = 0.2);
    // Reads one column of a model as display texts, row by row, in the model's current sort order.
    static QStringList column(const QAbstractItemModel *model, int column);

    // Holds the runs, experiment and export folders; it lives as long as the test object, so the
    // files outlast every test.
    QTemporaryDir m_folder;
    // Folder with the small class's run files on FieldA, plus the files that must not count.
    QString m_runs;
    // Pasted text for the addCodes path: a heading, a blank line, Finn's code with trailing words,
    // and one code with a changed letter.
    QString m_codes;
    // Field codes of the two fields; the field chooser's entries and the exported chart's
    // suggested name start with them.
    QString m_fieldA;
    QString m_fieldB;
    // Folder with the experiment's six runs: three players, each on both conditions.
    QString m_experimentRuns;
    // The experiment's two conditions: the same seed with the ready experiment's first and second
    // rules.
    FieldId m_first;
    FieldId m_second;
    std::unique_ptr<TestDesktop> m_services;
};

namespace {

// Seeds of the small class's two fields; FieldA's runs come from files, FieldB's only from pasted
// codes.
constexpr uint32_t FieldA = 1111;
constexpr uint32_t FieldB = 2222;

// Binary mode, so the bytes land unchanged, including the NUL bytes of notes.bin and the CR LF of
// composed run files.
void writeBytes(const QString &path, const std::string &bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Writes a run file for the player; when text is given it is written as is, which lets a test save
// a file whose contents no longer match the run.
void saveRun(const QString &path, const std::string &player, const PlayedRun &run, std::string text = {})
{
    RunFileHeader header;
    header.seed = run.seed;
    header.rules = run.rules;
    header.player = player;
    header.saved = "2026-12-15T10:00:00+01:00";
    header.version = "1.4.2";
    header.flowers = run.flowers;
    // The header's seed, rules and flowers come from the played run, so the file describes the
    // same field the log was played on.
    writeBytes(path, text.empty() ? ComposeRunFile(header, run.logText) : text);
}

// Column indexes of RunTable; on a field judged by net gain one more column follows Status, at
// Status + 1.
enum Column { Player, Visits, Reward, Cost, Ratio, Best, Rank, Status };
// Column indexes of CompareTable: measure name, then for each condition the class's runs, the best
// route and the prediction, then the two differences and the direction text.
enum CompareColumn { MeasureOf, FirstRuns, FirstBest, FirstPredicted, SecondRuns, SecondBest, SecondPredicted,
                     RunsDifference, PredictedDifference, Moved };

// Reward / cost against reward - cost, on one seed: the second condition is judged by net gain.
constexpr std::size_t CurrencyExperiment = 1;
// Both conditions share this seed, so DefaultConditions pairs them as the two sides of the
// experiment.
constexpr uint32_t ExperimentSeed = 3333;

} // namespace

// Writes every file the tests read, once for the whole run; the tests only read these files and
// write exports under new names.
void ClassResultsTest::initTestCase()
{
    // Silences the offscreen platform's warnings about window operations it lacks.
    quietOffscreenPlatform();
    // Fixes the decimal separator so the expected texts below use "."; cleanupTestCase puts the
    // regional one back.
    UseDecimalSeparator(".");
    QDir(m_folder.path()).mkdir(QStringLiteral("runs"));
    m_runs = m_folder.filePath(QStringLiteral("runs"));
    // Path of a file in the runs folder.
    const auto in = [this](const char *name) { return QDir(m_runs).filePath(QLatin1String(name)); };

    // Second argument of SomeRoute is the visit count: Ana, Ben, Cleo and Eva play fifteen visits,
    // Dan only five.
    const PlayedRun ana = PlayRun(FieldA, SomeRoute(FieldA, 15, 7));
    saveRun(in("ana.txt"), "Ana", ana);
    const PlayedRun ben = PlayRun(FieldA, SomeRoute(FieldA, 15, 11));
    saveRun(in("ben.txt"), "Ben", ben);
    // The same run saved twice under two names; exactly one of the pair is later listed as
    // "duplicate".
    saveRun(in("ben copy.txt"), "Ben", ben);
    const PlayedRun cleo = PlayRun(FieldA, SomeRoute(FieldA, 15, 13));
    // Header built by hand so Cleo's file can be composed here and then edited before it is saved.
    RunFileHeader cleoHeader{cleo.seed, {}, "Cleo", "2026-12-15T10:00:00", "1.4.2", cleo.flowers};
    std::string cleoText = ComposeRunFile(cleoHeader, cleo.logText);
    const std::string total = "Total Reward:\t" + WholeText(cleo.totalReward);
    // Raises the stated total reward by 20 over what the log adds up to, so the file is reported
    // as a "mismatch".
    cleoText.replace(cleoText.find(total), total.size(), "Total Reward:\t" + std::to_string(static_cast<int>(cleo.totalReward) + 20));
    saveRun(in("cleo.txt"), "Cleo", cleo, cleoText);
    // Dan's five visits make the shortest run, which the Visits sort must put first, as 5 and not
    // after 15.
    saveRun(in("dan.txt"), "Dan", PlayRun(FieldA, SomeRoute(FieldA, 5, 3)));
    // Bytes that are not a run file; the window must report them as "not read".
    writeBytes(in("notes.bin"), std::string("\x89PNG\r\n\x1a\n\0\0\0", 11));
    // A hundred megabytes that take no room on the disk.
    QFile huge(in("huge.txt"));
    // resize makes a sparse file on most file systems, so the size check refusing it costs no disk
    // space; it is reported as "not read".
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(100LL * 1024 * 1024));
    const PlayedRun eva = PlayRun(FieldA, SomeRoute(FieldA, 15, 17));
    saveRun(in("eva.txt"), "Eva", eva);

    // Finn plays FieldB; FieldB has no file and reaches the window only through the pasted codes.
    const PlayedRun finn = PlayRun(FieldB, SomeRoute(FieldB, 15, 5));
    std::string typo = EncodeResultCode(FieldB, SomeRoute(FieldB, 15, 9));
    // Changes the fourth character to 'Z', or to 'Y' when it already is 'Z', so the code surely
    // differs and is not read.
    typo[3] = typo[3] == 'Z' ? 'Y' : 'Z';
    m_codes = QString::fromStdString("Class 7b\n\nFinn: " + EncodeResultCode(FieldB, finn.flowers) + ", late\n" + typo + "\n");
    m_fieldA = QString::fromStdString(EncodeFieldCode(FieldA));
    m_fieldB = QString::fromStdString(EncodeFieldCode(FieldB));

    QDir(m_folder.path()).mkdir(QStringLiteral("experiment"));
    m_experimentRuns = m_folder.filePath(QStringLiteral("experiment"));
    // Both conditions are built on the same seed from the ready experiment at CurrencyExperiment.
    m_first = {ExperimentSeed, ReadyExperiments[CurrencyExperiment].first};
    m_second = {ExperimentSeed, ReadyExperiments[CurrencyExperiment].second};
    const char *players[] = {"Gus", "Hana", "Ivo"};
    for (std::size_t i = 0; i < 3; ++i) {
        for (const FieldId &field : {m_first, m_second}) {
            // Each run plays as many visits as its condition's rules allow, so every experiment
            // run is full length.
            const auto visits = static_cast<std::size_t>(field.rules.visitsPerRun());
            // Route variants are 5 + 2i, plus 1 on the second condition: Gus 5 and 6, Hana 7 and
            // 8, Ivo 9 and 10, so no two runs share a route.
            const PlayedRun run = PlayRun(field, SomeRoute(field, visits, 5 + 2 * i + (field == m_second ? 1 : 0)));
            // File names such as "Gus 1.txt" and "Gus 2.txt": one file per player and condition.
            const QString name = QStringLiteral("%1 %2.txt").arg(QLatin1String(players[i])).arg(field == m_first ? 1 : 2);
            saveRun(QDir(m_experimentRuns).filePath(name), players[i], run);
        }
    }
}

void ClassResultsTest::cleanupTestCase()
{
    // Undoes the fixed separator from initTestCase for whatever runs after this test object.
    UseRegionalDecimalSeparator();
}

// The spy is made before the paths are added, so a settled signal sent during the work is not
// missed; the 60 second wait is only an upper bound.
void ClassResultsTest::loadClass(ClassResultsWindow &window)
{
    SolveFieldsOptions options;
    options.solve.timeLimitSeconds = 0.5;
    window.setSolveOptions(options);
    QSignalSpy settled(&window, &ClassResultsWindow::settled);
    window.addPaths({m_runs});
    window.addCodes(m_codes);
    // Adding starts the work at once: the window is busy and says so before any event is
    // processed.
    QVERIFY(window.isWorking());
    QCOMPARE(Part<QLabel>(window, "StatusLabel")->text(), QStringLiteral("working..."));
    QVERIFY(settled.wait(60000));
    QVERIFY(!window.isWorking());
}

// The run folder plus the experiment folder give three fields: FieldA and the two conditions;
// FieldB comes only from pasted codes, which are not added here.
void ClassResultsTest::loadExperiment(ClassResultsWindow &window, double solveSeconds)
{
    SolveFieldsOptions options;
    options.solve.timeLimitSeconds = solveSeconds;
    window.setSolveOptions(options);
    QSignalSpy settled(&window, &ClassResultsWindow::settled);
    window.addPaths({m_runs, m_experimentRuns});
    QVERIFY(settled.wait(60000));
    QCOMPARE(window.results().fields.size(), std::size_t(3));
}

// Rows are read through the model the view shows, so a sortByColumn on the view changes the order
// returned.
QStringList ClassResultsTest::column(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Ann and Ben play a field with a gamble; Cy's code is on a plain field, which must neither appear
// in the gamble table nor show the page.
void ClassResultsTest::gamblePageShowsEachPupilAgainstTheNeed()
{
    ClassResultsWindow window(desktop());
    SolveFieldsOptions options;
    options.solve.timeLimitSeconds = 0.2;
    window.setSolveOptions(options);
    window.show();
    // The numbers set here are choices in the Experiment rules; the trailing comments give what
    // each choice means.
    Experiment rules;
    rules.gamble = 1; // Camel 1 in 2
    rules.need = 2; // 100
    rules.visits = 1; // eight visits
    const FieldId gamble{77, rules};
    const std::vector<int32_t> camels = {84, 85, 86, 87, 88, 89, 90, 91}; // drawn to 100
    const std::vector<int32_t> other = {1, 2, 3, 4, 5, 6, 7, 8};
    QSignalSpy settled(&window, &ClassResultsWindow::settled);
    // The codes go in through the box and the Add button, the path a teacher uses, not through
    // addCodes.
    Part<QPlainTextEdit>(window, "CodeEdit")->setPlainText(
        QString::fromStdString("Ann: " + EncodeResultCode(gamble, camels) + "\nBen: " + EncodeResultCode(gamble, other)
                               + "\nCy: " + EncodeResultCode(4242u, {5, 6}) + "\n"));
    Part<QPushButton>(window, "AddCodesButton")->click();
    QVERIFY(settled.wait(60000));
    auto *pages = Part<QTabWidget>(window, "Pages");
    auto *chooser = Part<QComboBox>(window, "FieldChooser");
    const int page = pages->indexOf(Part<QWidget>(window, "GamblePage"));
    // Chooser items carry the field code as data, so findData picks the field whatever its
    // position.
    chooser->setCurrentIndex(chooser->findData(QString::fromStdString(EncodeFieldCode(gamble))));
    QVERIFY(pages->isTabVisible(page));
    // Ben's result is checked against ClassGambleOf rather than a fixed text, so the test does not
    // depend on his random draw.
    const ClassGamble expected = ClassGambleOf(window.results(), gamble);
    const QAbstractItemModel *table = Part<QTableView>(window, "GambleTable")->model();
    // Only the two pupils of this field are listed; Cy's run is on the other field.
    QCOMPARE(column(table, 0), (QStringList{QStringLiteral("Ann"), QStringLiteral("Ben")}));
    QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("1.000"));
    QCOMPARE(table->index(0, 2).data().toString(), QStringLiteral("100"));
    QCOMPARE(table->index(0, 3).data().toString(), QStringLiteral("met"));
    QCOMPARE(table->index(0, 4).data().toString(), QStringLiteral("0.363")); // 93 of 256
    QCOMPARE(table->index(1, 3).data().toString(), expected.pupils[1].met ? QStringLiteral("met") : QStringLiteral("not met"));
    QCOMPARE(Part<QLabel>(window, "GambleLine")->text(), QString::fromStdString(ClassGambleLine(expected, nullptr, ".")));
    QVERIFY(Part<QLabel>(window, "GambleLine")->text().contains(QStringLiteral("counted runs met the day's need of 100")));
    // A field without a gamble has no such page.
    chooser->setCurrentIndex(chooser->findData(QString::fromStdString(EncodeFieldCode(4242u))));
    QVERIFY(!pages->isTabVisible(page));
}

// The small class: FieldA from files, FieldB from the pasted codes, in that order in the chooser.
void ClassResultsTest::classIsGroupedByFieldAndRanked()
{
    ClassResultsWindow window(desktop());
    loadClass(window);
    QCOMPARE(Part<QComboBox>(window, "FieldChooser")->count(), 2);
    QVERIFY(Part<QComboBox>(window, "FieldChooser")->itemText(0).startsWith(m_fieldA));
    QVERIFY(Part<QComboBox>(window, "FieldChooser")->itemText(1).startsWith(m_fieldB));

    const QAbstractItemModel *table = Part<QTableView>(window, "RunTable")->model();
    // Sorted by player, the four bracketed reference routes come before the pupils, and Ben
    // appears twice because the duplicate is still a row.
    Part<QTableView>(window, "RunTable")->sortByColumn(Player, Qt::AscendingOrder);
    QCOMPARE(column(table, Player), (QStringList{QStringLiteral("(best)"), QStringLiteral("(greedy)"),
                                                 QStringLiteral("(nearest)"), QStringLiteral("(richest)"),
                                                 QStringLiteral("Ana"), QStringLiteral("Ben"), QStringLiteral("Ben"),
                                                 QStringLiteral("Cleo"), QStringLiteral("Dan"), QStringLiteral("Eva")}));
    // Ranked by ratio among the counted runs alone; ranks follow the ratios.
    Part<QTableView>(window, "RunTable")->sortByColumn(Rank, Qt::AscendingOrder);
    // Only three runs count on FieldA: Ana, one of the two Bens, and Eva; all other rows have an
    // empty rank.
    const QStringList ranks = column(table, Rank);
    QCOMPARE(ranks.mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Joining the remaining seven rank cells gives an empty string only if each one is empty.
    QVERIFY(ranks.mid(3).join(QString()).isEmpty());
    const QStringList ratios = column(table, Ratio);
    // After the rank sort, rows 0 to 2 are ranks 1 to 3, so their ratios must not rise.
    QVERIFY(ratios[0].toDouble() >= ratios[1].toDouble() && ratios[1].toDouble() >= ratios[2].toDouble());
    // The best route is 100 % of itself and every run at most that.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString best = table->index(row, Best).data().toString();
        // The "(best)" row is the solved best route, shown as 100.0 percent of itself.
        if (table->index(row, Player).data().toString() == QStringLiteral("(best)"))
            QCOMPARE(best, QStringLiteral("100.0"));
        else if (!best.isEmpty())
            QVERIFY2(best.toDouble() <= 100.0, qPrintable(best));
    }

    // Index 1 is FieldB, whose only pupil is Finn from the pasted codes.
    Part<QComboBox>(window, "FieldChooser")->setCurrentIndex(1);
    // "Finn: code, late" gives the player Finn from the text before the colon; the words after the
    // comma do not change the name.
    QCOMPARE(column(table, Player).filter(QStringLiteral("Finn")).size(), 1); // the name before the code
    QCOMPARE(table->rowCount(), 1 + 4);
}

void ClassResultsTest::tableSortsByNumbers()
{
    ClassResultsWindow window(desktop());
    loadClass(window);
    const QAbstractItemModel *table = Part<QTableView>(window, "RunTable")->model();
    // As text "15" would come before "5".
    Part<QTableView>(window, "RunTable")->sortByColumn(Visits, Qt::AscendingOrder);
    QCOMPARE(column(table, Visits).front(), QStringLiteral("5"));
    // Each numeric column sorted descending must give values that never rise; previous starts
    // above any value so the first one passes.
    for (const int numeric : {Reward, Cost, Ratio, Best}) {
        Part<QTableView>(window, "RunTable")->sortByColumn(numeric, Qt::DescendingOrder);
        double previous = 1e18;
        for (const QString &text : column(table, numeric)) {
            // Empty cells, such as Best on rows without a figure, are skipped rather than read as
            // zero.
            if (text.isEmpty())
                continue;
            QVERIFY2(text.toDouble() <= previous, qPrintable(text));
            previous = text.toDouble();
        }
    }
}

// The problem table's columns used here: 0 source, 2 status, 3 reason, which must never be empty.
void ClassResultsTest::runsThatDoNotCountAreListedWithTheirReason()
{
    ClassResultsWindow window(desktop());
    loadClass(window);
    const QAbstractItemModel *problems = Part<QTableView>(window, "ProblemTable")->model();
    QMap<QString, QString> statusOf;
    for (int row = 0; row < problems->rowCount(); ++row) {
        const QString source = QFileInfo(problems->index(row, 0).data().toString()).fileName();
        statusOf[source] = problems->index(row, 2).data().toString();
        QVERIFY2(!problems->index(row, 3).data().toString().isEmpty(), qPrintable(source));
    }
    QCOMPARE(statusOf.value(QStringLiteral("notes.bin")), QStringLiteral("not read"));
    QCOMPARE(statusOf.value(QStringLiteral("huge.txt")), QStringLiteral("not read"));
    QCOMPARE(statusOf.value(QStringLiteral("cleo.txt")), QStringLiteral("mismatch"));
    // A missing key gives an empty value, so the sum is "duplicate" only if exactly one of the two
    // Ben files is flagged.
    QCOMPARE(statusOf.value(QStringLiteral("ben.txt")) + statusOf.value(QStringLiteral("ben copy.txt")),
             QStringLiteral("duplicate"));
    QCOMPARE(statusOf.value(QStringLiteral("pasted codes 1, line 4")), QStringLiteral("not read"));
    // Five problems: notes.bin, huge.txt, cleo.txt, one Ben file and the altered pasted line.
    QCOMPARE(problems->rowCount(), 5);
}

void ClassResultsTest::exportsTheTableWithThisMachinesSeparatorAndTheChart()
{
    // Set before the window is made and loaded, so every number the export writes uses a comma.
    UseDecimalSeparator(",");
    ClassResultsWindow window(desktop());
    ScriptedFileDialogs &dialogs = m_services->dialogs;
    loadClass(window);

    dialogs.savePath = m_folder.filePath(QStringLiteral("class.tsv"));
    Part<QPushButton>(window, "ExportTableButton")->click();
    QFile exported(dialogs.savePath);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    // The file must equal ClassTableText for the same results and separator, byte for byte.
    QCOMPARE(text, QByteArray::fromStdString(ClassTableText(window.results(), ",")));
    QVERIFY(text.startsWith("field\tplayer\tvisits\treward\tcost\tratio\tbest\trank\tstatus\r\n"));
    QVERIFY(text.contains("\tAna\t15\t"));
    // A ratio such as 0,5 shows the comma, and no value may still carry a point.
    QVERIFY(text.contains("\t0,"));
    QVERIFY(!text.contains("\t0."));
    UseDecimalSeparator(".");

    // The chart button is enabled only while a chart page is current; the table page is current at
    // first.
    QVERIFY(!Part<QPushButton>(window, "ExportChartButton")->isEnabled());
    Part<QTabWidget>(window, "Pages")->setCurrentWidget(Part<QChartView>(window, "CostChartView"));
    QVERIFY(Part<QPushButton>(window, "ExportChartButton")->isEnabled());
    dialogs.savePath = m_folder.filePath(QStringLiteral("chart.png"));
    Part<QPushButton>(window, "ExportChartButton")->click();
    // The suggested file name joins the current field's code and the chart's title.
    QVERIFY(dialogs.suggestedPaths.last().endsWith(m_fieldA + QStringLiteral(" Reward and cost.png")));
    QImage chart(dialogs.savePath, "PNG");
    QVERIFY(!chart.isNull());
    QVERIFY(chart.width() > 100);

    // Set FLITTA_CLASS_SCREENSHOT to a path prefix to save one picture per page, numbered by page
    // index.
    if (const QByteArray shot = qgetenv("FLITTA_CLASS_SCREENSHOT"); !shot.isEmpty()) {
        window.resize(1000, 740);
        window.show();
        for (int page = 0; page < Part<QTabWidget>(window, "Pages")->count(); ++page) {
            Part<QTabWidget>(window, "Pages")->setCurrentIndex(page);
            QTest::qWait(50);
            window.grab().save(QString::fromLocal8Bit(shot) + QString::number(page) + QStringLiteral(".png"));
        }
    }
}

// Files arrive three ways here, each followed by a wait for settled: the Add Files dialog, a drop
// on the window, and a drop on the code box.
void ClassResultsTest::filesComeFromTheDialogsAndFromDrops()
{
    ClassResultsWindow window(desktop());
    ScriptedFileDialogs &dialogs = m_services->dialogs;
    SolveFieldsOptions options;
    options.solve.timeLimitSeconds = 0.5;
    window.setSolveOptions(options);
    QSignalSpy settled(&window, &ClassResultsWindow::settled);

    // The scripted dialog answers the next open request with these two paths.
    dialogs.openPaths = {QDir(m_runs).filePath(QStringLiteral("ana.txt")), QDir(m_runs).filePath(QStringLiteral("eva.txt"))};
    Part<QPushButton>(window, "AddFilesButton")->click();
    QVERIFY(settled.wait(60000));
    QCOMPARE(window.results().runs.size(), std::size_t(2));

    QMimeData dropped;
    // One local file that cannot be read and one web address; only the local file is added, as the
    // run count rising by one shows.
    dropped.setUrls({QUrl::fromLocalFile(QDir(m_runs).filePath(QStringLiteral("notes.bin"))), QUrl(QStringLiteral("https://example.org/run.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // The drag must be accepted on enter, or the drop would never reach the window.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QVERIFY(settled.wait(60000));
    QCOMPARE(window.results().runs.size(), std::size_t(3));
    // notes.bin is added as a run that was refused, not left out.
    QCOMPARE(window.results().runs.back().reading.status, RunStatus::Refused);

    // Dropped on the result-code box, a file is added as a file: its path is not pasted there.
    QWidget *codeBox = Part<QPlainTextEdit>(window, "CodeEdit")->viewport();
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QDir(m_runs).filePath(QStringLiteral("ben.txt")))});
    QDragEnterEvent enterBox(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(codeBox, &enterBox);
    QVERIFY(enterBox.isAccepted());
    QDropEvent dropOnBox(QPointF(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(codeBox, &dropOnBox);
    QVERIFY(settled.wait(60000));
    // ben.txt is added as a fourth run; the code box stays empty.
    QCOMPARE(window.results().runs.size(), std::size_t(4));
    QVERIFY(Part<QPlainTextEdit>(window, "CodeEdit")->toPlainText().isEmpty());
}

// The menu action keeps one Class Results window: closing only hides it, and triggering again
// shows the same object.
void ClassResultsTest::mainWindowShowsOneCopy()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QCOMPARE(Part<QAction>(form, "ClassResults1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    Part<QAction>(form, "ClassResults1")->trigger();
    ClassResultsWindow *window = form.classResultsWindow();
    QVERIFY(window && window->isVisible());
    window->close();
    QVERIFY(!window->isVisible());
    Part<QAction>(form, "ClassResults1")->trigger();
    QCOMPARE(form.classResultsWindow(), window);
    QVERIFY(window->isVisible());
}

void ClassResultsTest::stopEndsTheWorkAndTheWindowGoesAtAnyTime()
{
    {
        ClassResultsWindow window(desktop());
        SolveFieldsOptions options;
        options.solve.timeLimitSeconds = 600;
        window.setSolveOptions(options);
        QSignalSpy settled(&window, &ClassResultsWindow::settled);
        window.addCodes(m_codes);
        // Stop is enabled while work runs and disabled once it has ended.
        QVERIFY(Part<QPushButton>(window, "StopButton")->isEnabled());
        Part<QPushButton>(window, "StopButton")->click();
        QVERIFY(settled.wait(60000));
        QVERIFY(!Part<QPushButton>(window, "StopButton")->isEnabled());
        QVERIFY(Part<QLabel>(window, "StatusLabel")->text().contains(QStringLiteral("Stopped")));
        // Stopped before any solve finished, no field is marked solved.
        for (const auto &[seed, field] : window.results().fields)
            QVERIFY(!field.solved);
    }
    // Closed for good while a field is being solved: the work is stopped, not waited out.
    ClassResultsWindow window(desktop());
    SolveFieldsOptions options;
    options.solve.timeLimitSeconds = 600;
    window.setSolveOptions(options);
    // The window goes out of scope while solving; the test only passes if destruction returns
    // without waiting out the 600 seconds.
    window.addPaths({m_runs});
}

// Walks Qt's focus chain from the window round to itself, keeping widgets reachable by Tab and
// visible, so controls on hidden pages drop out.
void ClassResultsTest::everyControlIsNamedAndReachedByTab()
{
    ClassResultsWindow window(desktop());
    loadClass(window);
    window.show();
    QList<QWidget *> chain;
    for (QWidget *widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&window))
            chain << widget;
    const QList<QWidget *> controls{Part<QPushButton>(window, "AddFilesButton"), Part<QPushButton>(window, "AddFolderButton"), Part<QPlainTextEdit>(window, "CodeEdit"),
                                    Part<QPushButton>(window, "AddCodesButton"), Part<QComboBox>(window, "FieldChooser"), Part<QPushButton>(window, "StopButton"),
                                    Part<QTableView>(window, "RunTable"), Part<QTableView>(window, "ProblemTable"), Part<QPushButton>(window, "ExportTableButton"),
                                    Part<QPushButton>(window, "ExportChartButton"), Part<QPushButton>(window, "ExportComparisonButton"), Part<QPushButton>(window, "CloseButton")};
    // Each control must sit later in the chain than the one before; a missing control has index
    // -1, which is never above last, so it fails too.
    int last = -1;
    for (QWidget *control : controls) {
        QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        const int at = chain.indexOf(control);
        QVERIFY2(at > last, qPrintable(control->accessibleName()));
        last = at;
    }
    // Charts are not in the Tab order but still need an accessible name.
    for (QChartView *chart : {Part<QChartView>(window, "RatioChartView"), Part<QChartView>(window, "CostChartView"), Part<QChartView>(window, "SpeciesChartView"), Part<QChartView>(window, "FirstChartView"),
                              Part<QChartView>(window, "SecondChartView")})
        QVERIFY(!chart->accessibleName().isEmpty());

    // On the Compare page: the two choosers, then the table, all between the field line and
    // the runs not counted.
    Part<QTabWidget>(window, "Pages")->setCurrentWidget(Part<QWidget>(window, "ComparePage"));
    chain.clear();
    for (QWidget *widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&window))
            chain << widget;
    // The Compare page's controls must come after StopButton, which is the field line's last
    // control.
    last = chain.indexOf(Part<QPushButton>(window, "StopButton"));
    for (QWidget *control : QList<QWidget *>{Part<QComboBox>(window, "FirstFieldChooser"), Part<QComboBox>(window, "SecondFieldChooser"), Part<QTableView>(window, "CompareTable"),
                                             Part<QTableView>(window, "ProblemTable")}) {
        QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        const int at = chain.indexOf(control);
        QVERIFY2(at > last, qPrintable(control->accessibleName()));
        last = at;
    }
}

// On the second condition, judged by reward minus cost, the table gains a net gain column and
// loses the percentage of the best.
void ClassResultsTest::experimentFieldsOnTheTableAndInTheExport()
{
    ClassResultsWindow window(desktop());
    ScriptedFileDialogs &dialogs = m_services->dialogs;
    loadExperiment(window);
    QCOMPARE(Part<QComboBox>(window, "FieldChooser")->count(), 3);
    Part<QComboBox>(window, "FieldChooser")->setCurrentIndex(Part<QComboBox>(window, "FieldChooser")->findData(QString::fromStdString(EncodeFieldCode(m_second))));
    const QAbstractItemModel *table = Part<QTableView>(window, "RunTable")->model();
    Part<QTableView>(window, "RunTable")->sortByColumn(Rank, Qt::AscendingOrder);
    // Ranked by net gain, and no % of the best on a net-gain field.
    QCOMPARE(column(table, Rank).mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The extra column sits just after Status.
    QCOMPARE(table->headerData(Status + 1, Qt::Horizontal).toString(), QStringLiteral("Net gain"));
    double previous = 1e18;
    // Each counted row's net gain must equal reward minus cost, and the gains must fall as the
    // rank rises.
    for (int row = 0; row < 3; ++row) {
        const double gain = table->index(row, Reward).data().toDouble() - table->index(row, Cost).data().toDouble();
        QCOMPARE(table->index(row, Status + 1).data().toDouble(), gain);
        QVERIFY(gain <= previous);
        previous = gain;
    }
    // Every Best cell is empty on a net-gain field.
    QVERIFY(column(table, Best).join(QString()).isEmpty());
    // Its dot plot is of net gains.
    QVERIFY(Part<QChartView>(window, "RatioChartView")->chart()->title().startsWith(QStringLiteral("Net gains of the class")));
    QCOMPARE(Part<QChartView>(window, "RatioChartView")->chart()->axes(Qt::Horizontal).front()->titleText(), QStringLiteral("reward - cost"));
    // Reward against cost with lines of equal net gain: reward - cost is the same all along.
    int gainLines = 0;
    for (QAbstractSeries *series : Part<QChartView>(window, "CostChartView")->chart()->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        if (!line)
            continue;
        // Line series are either lines of equal net gain or the class median line; any other name
        // fails.
        QVERIFY2(line->name().contains(QStringLiteral("net gain")) || line->name().startsWith(QStringLiteral("class median")),
                 qPrintable(line->name()));
        QCOMPARE(line->count(), 2);
        // Along a line of equal net gain, reward minus cost is the same at both ends.
        QCOMPARE(line->at(0).y() - line->at(0).x(), line->at(1).y() - line->at(1).x());
        ++gainLines;
    }
    // Exactly two such lines: one of equal net gain and the class median.
    QCOMPARE(gainLines, 2);
    if (const QByteArray shot = qgetenv("FLITTA_COMPARE_SCREENSHOT"); !shot.isEmpty()) {
        window.resize(1000, 740);
        window.show();
        for (QWidget *page : {static_cast<QWidget *>(Part<QTableView>(window, "RunTable")), static_cast<QWidget *>(Part<QChartView>(window, "RatioChartView")),
                              static_cast<QWidget *>(Part<QChartView>(window, "CostChartView"))}) {
            Part<QTabWidget>(window, "Pages")->setCurrentWidget(page);
            QTest::qWait(50);
            // Saves pictures under the given name with "-net-gain-" and the page index put before
            // ".png".
            window.grab().save(QString::fromLocal8Bit(shot).replace(QStringLiteral(".png"), QStringLiteral("-net-gain-%1.png")
                                                                                                .arg(Part<QTabWidget>(window, "Pages")->currentIndex())));
        }
    }
    // A field judged by reward / cost has no such column.
    Part<QComboBox>(window, "FieldChooser")->setCurrentIndex(Part<QComboBox>(window, "FieldChooser")->findData(QString::fromStdString(EncodeFieldCode(m_first))));
    // Back on the ratio-judged condition the net gain column is gone and Best is filled again.
    QCOMPARE(table->columnCount(), Status + 1);
    QVERIFY(!column(table, Best).join(QString()).isEmpty());
    QCOMPARE(Part<QChartView>(window, "RatioChartView")->chart()->axes(Qt::Horizontal).front()->titleText(), QStringLiteral("reward / cost"));

    dialogs.savePath = m_folder.filePath(QStringLiteral("experiment class.tsv"));
    Part<QPushButton>(window, "ExportTableButton")->click();
    QFile exported(dialogs.savePath);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    QCOMPARE(text, QByteArray::fromStdString(ClassTableText(window.results(), ".")));
    // An export holding experiment fields adds the experiment columns to the plain header.
    QVERIFY(text.startsWith(QByteArray::fromStdString(std::string(ClassTableHeader) + "\t"
                                                      + std::string(ClassTableExperimentHeader) + "\r\n")));
}

// The comparison table fills in two stages: the class figures at once, the prediction after
// predicted fires.
void ClassResultsTest::comparePageShowsTheClassBesideThePrediction()
{
    ClassResultsWindow window(desktop());
    ScriptedFileDialogs &dialogs = m_services->dialogs;
    loadExperiment(window);
    QSignalSpy predicted(&window, &ClassResultsWindow::predicted);
    // The two conditions of the experiment, not the first two fields read.
    QCOMPARE(Part<QComboBox>(window, "FirstFieldChooser")->count(), 3);
    QCOMPARE(Part<QComboBox>(window, "FirstFieldChooser")->currentData().toString(), QString::fromStdString(EncodeFieldCode(m_first)));
    QCOMPARE(Part<QComboBox>(window, "SecondFieldChooser")->currentData().toString(), QString::fromStdString(EncodeFieldCode(m_second)));
    // Prediction starts only when the Compare page is shown, not on load.
    QVERIFY(!window.isPredicting()); // only once the page is shown

    Part<QTabWidget>(window, "Pages")->setCurrentWidget(Part<QWidget>(window, "ComparePage"));
    QVERIFY(window.isPredicting());
    QVERIFY(Part<QPushButton>(window, "StopButton")->isEnabled());
    QVERIFY(!Part<QPushButton>(window, "ExportChartButton")->isEnabled()); // a page of charts and a table, not one chart
    QVERIFY(Part<QLabel>(window, "StatusLabel")->text().startsWith(QStringLiteral("predicting")));
    const QAbstractItemModel *table = Part<QTableView>(window, "CompareTable")->model();
    QCOMPARE(table->rowCount(), MeasureCount);
    const MeasureSummary first = ClassMeasures(window.results(), m_first);
    const MeasureSummary second = ClassMeasures(window.results(), m_second);
    QCOMPARE(first.count, 3);
    QCOMPARE(second.count, 3);
    const FieldStanding &firstField = window.results().fields.at(m_first);
    QVERIFY(firstField.solved);
    const Measures firstBest = MeasureRoute(firstField.meadow, firstField.best.route.flowers);
    // FigureRole gives the unrounded number behind a cell, so exact comparisons with the core
    // functions hold.
    const auto figure = [table](int row, int column) { return table->index(row, column).data(ClassResultsWindow::FigureRole); };
    for (int m = 0; m < MeasureCount; ++m) {
        const auto at = static_cast<std::size_t>(m);
        QCOMPARE(table->index(m, MeasureOf).data().toString(), QString::fromUtf8(MeasureName(static_cast<Measure>(m)).data()));
        QCOMPARE(figure(m, FirstRuns).toDouble(), first.mean[at]);
        QCOMPARE(figure(m, SecondRuns).toDouble(), second.mean[at]);
        QCOMPARE(figure(m, FirstBest).toDouble(), firstBest[at]);
        QCOMPARE(figure(m, RunsDifference).toDouble(), second.mean[at] - first.mean[at]);
        // Before the prediction finishes the predicted cells hold no figure at all.
        QVERIFY(!figure(m, FirstPredicted).isValid());
    }
    // Each condition's runs column header ends with its run count, here "3 runs".
    QVERIFY(table->headerData(FirstRuns, Qt::Horizontal).toString().endsWith(QStringLiteral("3 runs")));

    // Prediction solves PredictionMeadows fields per condition, hence the longer wait.
    QVERIFY(predicted.wait(120000));
    QVERIFY(!window.isPredicting());
    QVERIFY(!Part<QPushButton>(window, "StopButton")->isEnabled());
    const MeasureSummary *firstPrediction = window.prediction(m_first);
    const MeasureSummary *secondPrediction = window.prediction(m_second);
    QVERIFY(firstPrediction && secondPrediction);
    QCOMPARE(firstPrediction->count, PredictionMeadows);
    for (int m = 0; m < MeasureCount; ++m) {
        const auto at = static_cast<std::size_t>(m);
        QCOMPARE(figure(m, FirstPredicted).toDouble(), firstPrediction->mean[at]);
        QCOMPARE(figure(m, SecondPredicted).toDouble(), secondPrediction->mean[at]);
        const double predictedDifference = secondPrediction->mean[at] - firstPrediction->mean[at];
        QCOMPARE(figure(m, PredictedDifference).toDouble(), predictedDifference);
        // The direction text compares the class's change with the predicted one through
        // DirectionOf.
        QCOMPARE(table->index(m, Moved).data().toString(),
                 QString::fromUtf8(DirectionText(DirectionOf(second.mean[at] - first.mean[at], predictedDifference)).data()));
    }

    // The comma applies only while the export is written; "." is restored at once for the checks
    // below.
    UseDecimalSeparator(",");
    dialogs.savePath = m_folder.filePath(QStringLiteral("comparison.tsv"));
    Part<QPushButton>(window, "ExportComparisonButton")->click();
    UseDecimalSeparator(".");
    QFile exported(dialogs.savePath);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Header, one line per measure, and an empty string after the final CR LF.
    QCOMPARE(lines.size(), 1 + MeasureCount + 1);
    QCOMPARE(lines.front(), QString::fromUtf8(ComparisonHeader.data(), static_cast<qsizetype>(ComparisonHeader.size())));
    QVERIFY(lines.back().isEmpty());
    // No figure in the file may contain a point between digits.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));
    // The ratio row follows the header, at 1 plus its Measure index.
    const QStringList ratio = lines[1 + static_cast<int>(Measure::Ratio)].split(u'\t');
    QCOMPARE(ratio.size(), static_cast<qsizetype>(QString::fromUtf8(ComparisonHeader.data()).count(u'\t') + 1));
    QCOMPARE(ratio[0], QStringLiteral("ratio"));
    QCOMPARE(ratio[1], QString::fromStdString(EncodeFieldCode(m_first)));
    QCOMPARE(ratio[2], QString::fromStdString(MeasureValueText(Measure::Ratio, first.mean[static_cast<std::size_t>(Measure::Ratio)], ",")));
    // Cell 4 holds the run count 3 and cell 8 the number of predicted meadows, both as whole
    // numbers.
    QCOMPARE(ratio[4], QStringLiteral("3"));
    QCOMPARE(ratio[8], QString::number(PredictionMeadows));

    if (const QByteArray shot = qgetenv("FLITTA_COMPARE_SCREENSHOT"); !shot.isEmpty()) {
        window.resize(1100, 760);
        window.show();
        QTest::qWait(50);
        window.grab().save(QString::fromLocal8Bit(shot));
    }
}

// Loaded with the fast limit, then switched to 600 seconds so the prediction started by the page
// is still running when Stop is pressed.
void ClassResultsTest::stopEndsThePrediction()
{
    ClassResultsWindow window(desktop());
    loadExperiment(window);
    SolveFieldsOptions slow;
    slow.solve.timeLimitSeconds = 600;
    window.setSolveOptions(slow);
    QSignalSpy predicted(&window, &ClassResultsWindow::predicted);
    Part<QTabWidget>(window, "Pages")->setCurrentWidget(Part<QWidget>(window, "ComparePage"));
    QVERIFY(window.isPredicting());
    Part<QPushButton>(window, "StopButton")->click();
    QVERIFY(predicted.wait(60000));
    QVERIFY(!window.isPredicting());
    QVERIFY(!Part<QPushButton>(window, "StopButton")->isEnabled());
    // A stopped prediction leaves no summary for either condition, and no predicted cell is
    // filled.
    QVERIFY(!window.prediction(m_first));
    QVERIFY(!window.prediction(m_second));
    QVERIFY(Part<QLabel>(window, "StatusLabel")->text().contains(QStringLiteral("stopped")));
    for (int m = 0; m < MeasureCount; ++m)
        QVERIFY(!Part<QTableView>(window, "CompareTable")->model()->index(m, FirstPredicted).data(ClassResultsWindow::FigureRole).isValid());
    // Stopped stays stopped until the teacher chooses again.
    QTest::qWait(0);
    QVERIFY(!window.isPredicting());
    // Choosing a condition again starts a new prediction.
    Part<QComboBox>(window, "SecondFieldChooser")->setCurrentIndex(0);
    QVERIFY(window.isPredicting());
}

// Rows cover both differences of one sign, opposite signs, a zero or tiny prediction, and a class
// with no change.
void ClassResultsTest::comparisonFigures_data()
{
    QTest::addColumn<double>("classDifference");
    QTest::addColumn<double>("predictedDifference");
    QTest::addColumn<QString>("moved");
    QTest::newRow("both up") << 0.5 << 2.0 << QStringLiteral("same way");
    QTest::newRow("both down") << -0.5 << -0.01 << QStringLiteral("same way");
    QTest::newRow("against") << -0.5 << 2.0 << QStringLiteral("the other way");
    QTest::newRow("flat prediction") << 0.5 << 0.0 << QStringLiteral("no change predicted");
    // A predicted difference of 1e-12 counts as no change, not as a rise.
    QTest::newRow("rounding is no change") << 0.5 << 1e-12 << QStringLiteral("no change predicted");
    QTest::newRow("class still") << 0.0 << 1.0 << QStringLiteral("no change in the class");
}

void ClassResultsTest::comparisonFigures()
{
    QFETCH(double, classDifference);
    QFETCH(double, predictedDifference);
    QFETCH(QString, moved);
    QCOMPARE(QString::fromUtf8(DirectionText(DirectionOf(classDifference, predictedDifference)).data()), moved);

    // Pooled over 2 + 4 degrees of freedom: sqrt((2 * 1 + 4 * 4) / 6).
    MeasureSummary three;
    three.count = 3;
    three.spread.fill(1);
    MeasureSummary five;
    five.count = 5;
    five.spread.fill(2);
    // Degrees of freedom are 3 - 1 and 5 - 1: (2 * 1 + 4 * 4) / 6 = 18 / 6 = 3, whose root is
    // sqrt(3).
    QCOMPARE(PooledSpread(three, five, Measure::Ratio), std::sqrt(3.0));
    MeasureSummary one;
    one.count = 1;
    // With one run each there are no degrees of freedom, and the pooled spread is 0.
    QCOMPARE(PooledSpread(one, one, Measure::Ratio), 0.0);
    // A ratio rounds to four decimals, and -0.00001 prints without a minus sign.
    QCOMPARE(MeasureValueText(Measure::Ratio, -0.00001, ","), std::string("0,0000"));
    QCOMPARE(MeasureValueText(Measure::PoorShare, 0.25, ","), std::string("0,250"));
    // Net gain shows one decimal, so -12.25 prints as -12.2.
    QCOMPARE(MeasureValueText(Measure::NetGain, -12.25, "."), std::string("-12.2"));

    // The conditions of an experiment on one seed come first, wherever they stand.
    const FieldId plain{7, {}};
    const FieldId other{8, ReadyExperiments[0].first};
    const FieldId a{9, ReadyExperiments[0].first};
    const FieldId b{9, ReadyExperiments[0].second};
    // Only a and b share a seed with both conditions of one experiment, so indexes 2 and 3 win
    // over the earlier plain and other fields.
    QCOMPARE(DefaultConditions({plain, other, a, b}), std::make_pair(2, 3));
    // The pair is found even with a plain field between them.
    QCOMPARE(DefaultConditions({a, plain, b}), std::make_pair(0, 2));
    // With no experiment pair the first two fields are taken; with one field both sides are index
    // 0.
    QCOMPARE(DefaultConditions({plain, other}), std::make_pair(0, 1));
    QCOMPARE(DefaultConditions({plain}), std::make_pair(0, 0));
}

QTEST_MAIN(ClassResultsTest)
#include "test_classresults.moc"
