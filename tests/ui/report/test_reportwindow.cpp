// SPDX-License-Identifier: GPL-3.0-or-later
// The run report after a run played on a known field code: its table, charts, map and
// exports hold the route library's figures and the game's own; solves under way end cleanly
// at a Reset and at the end of the program; the window's one settings key is written only
// when the player changes it.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/meadow.h"
#include "core/patches.h"
#include "core/resultcode.h"
#include "ui/report/reportmap.h"
#include "ui/report/reportstyle.h"
#include "ui/report/reportwindow.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QProgressBar>
#include <QTableWidget>
#include <QThread>

#include <atomic>
#include <set>

namespace {

constexpr uint32_t KnownSeed = 0x2468ACE;
// Solves of a meadow end well within this, cancelled ones at once.
constexpr int SolveWaitMilliseconds = 60000;

// Reset on the meadow of a given code, as Meadow > Play Field Code starts it.
void playOnCode(TForm1 &form, uint32_t seed)
{
    form.setPendingField(FieldId{seed, {}});
    Part<QPushButton>(form, "Button1")->click();
}

// Presses on flowers that a press at their centre finds, the first one visited again third.
std::vector<int32_t> pressableRoute(const GameState &game)
{
    std::vector<int32_t> found;
    for (int32_t i = 1; i <= game.meadow().flowerCount() && found.size() < VisitsPerRun - 1; ++i) {
        if (FlowerAt(game, game.meadow()[i].x + FlowerCentre, game.meadow()[i].y + FlowerCentre) == i)
            found.push_back(i);
    }
    std::vector<int32_t> route{found[0], found[1], found[0]};
    route.insert(route.end(), found.begin() + 2, found.end());
    return route;
}

// Tenths of a per cent, rounded down: the rig's separator is a full stop.
QString percentText(const Route &route, const Route &best)
{
    const int64_t tenths = 1000 * route.reward * best.cost / (route.cost * best.reward);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString rowText(const QString &name, const Route &route, const Route &best)
{
    return QStringList{name,
                       QString::number(route.flowers.size()),
                       QString::number(route.reward),
                       QString::number(route.cost),
                       text(RegionalRatio(float(route.reward) / float(route.cost))),
                       percentText(route, best)}
        .join(QLatin1Char('\t'));
}

// (0, 0), then the totals after each visit, priced leg by leg as the game prices them.
QList<QPointF> gainPoints(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    QList<QPointF> points{QPointF(0, 0)};
    std::set<int32_t> visited;
    int64_t reward = 0;
    int64_t cost = 0;
    QPoint at(meadow.beeX, meadow.beeY);
    for (const int32_t f : flowers) {
        const flower &site = meadow[f];
        cost += Meadow{}.LegCost(at.x(), at.y(), site.centreX(), site.centreY());
        if (visited.insert(f).second)
            reward += site.reward;
        at = QPoint(site.centreX(), site.centreY());
        points << QPointF(qreal(cost), qreal(reward));
    }
    return points;
}

// A series of one of the report's charts, by the name its legend shows; null for none.
template <class Series>
Series *seriesNamed(const ReportWindow &report, const char *chart, const QString &name)
{
    for (QAbstractSeries *series : Part<QChartView>(report, chart)->chart()->series())
        if (series->name() == name)
            return qobject_cast<Series *>(series);
    return nullptr;
}

QLineSeries *gainSeries(const ReportWindow &report, ReportForager forager)
{
    return seriesNamed<QLineSeries>(report, "GainChart", ForagerName(forager));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A solver that holds its answer until released or cancelled; each answer carries its
// meadow's bee start, so a test can tell which meadow an answer was for.
struct HeldSolver
{
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> cancelled = std::make_shared<std::atomic<int>>(0);

    RouteSolver solver() const
    {
        return [release = release, cancelled = cancelled](const Meadow &meadow, const SolveOptions &options) {
            BestRoute answer;
            while (!release->load()) {
                if (options.cancel && options.cancel->load()) {
                    ++*cancelled;
                    answer.cancelled = true;
                    break;
                }
                QThread::msleep(1);
            }
            answer.route = RuleForager(meadow, Forager::Nearest, options.visits);
            answer.boundReward = meadow.beeX;
            answer.boundCost = 1;
            return answer;
        };
    }
};

} // namespace

class ReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theRunOpensTheReportByItselfAndTheCommandFollowsTheRun();
    void theTableHoldsTheRouteLibrarysFigures();
    void theChartsHoldTheSumsVisitByVisit();
    void theMapsLegsEndWhereTheFlowersAre();
    void copyGivesTheTableAndTheResultCode();
    void saveAsPngWritesMapChartsAndTableInOnePicture();
    void aResetDuringASolveDropsItsAnswer();
    void theEndOfTheProgramStopsASolveUnderWay();
    void theSettingsKeyIsWrittenOnlyWhenThePlayerChangesIt();
    void aNetGainMeadowShowsNoShareOfTheBestRatio();
    void aGambleMeadowNamesWhichGamblesPaidAndTheRoutesChance();
    void aPatchRunShowsItsStaysWithTheTheoremsTangent();

private:
    std::unique_ptr<MainWindowRig> m_rig;
    ReportWindow *m_report = nullptr; // the main window's own
    Meadow m_meadow;
    std::vector<int32_t> m_pressed;
    QPoint m_beeStart;
};

void ReportWindowTest::initTestCase()
{
    quietOffscreenPlatform();
    // One run on a known code, played with the pointer, for the tests that read the report.
    m_rig = std::make_unique<MainWindowRig>();
    m_rig->windows.report = MakerOf(m_report, m_rig->desktop, m_rig->game);
    QVERIFY(m_rig->start());
    TForm1 &form = *m_rig->form;
    QVERIFY(!Part<QAction>(form, "RunReport1")->isEnabled());

    playOnCode(form, KnownSeed);
    QVERIFY(m_report != nullptr);
    QVERIFY(!Part<QAction>(form, "RunReport1")->isEnabled());
    m_meadow = MeadowOfSeed(KnownSeed);
    m_beeStart = QPoint(m_rig->game.play.bee().x, m_rig->game.play.bee().y);
    m_pressed = pressableRoute(m_rig->game);
    for (size_t k = 0; k < m_pressed.size(); ++k) {
        const int32_t f = m_pressed[k];
        QCOMPARE(m_report->isVisible(), false);
        pressField(form, QPoint(m_rig->game.meadow()[f].x + FlowerCentre, m_rig->game.meadow()[f].y + FlowerCentre));
        QVERIFY(Part<QAction>(form, "RunReport1")->isEnabled());
    }
    QCOMPARE(m_rig->game.run().route(), m_pressed);
    QTRY_VERIFY_WITH_TIMEOUT(m_report->routes()->best.has_value(), SolveWaitMilliseconds);
}

void ReportWindowTest::cleanupTestCase()
{
    m_rig.reset();
}

void ReportWindowTest::theRunOpensTheReportByItselfAndTheCommandFollowsTheRun()
{
    QVERIFY(m_report->isVisible());
    // The main window keeps the focus: Enter still starts the next run.
    QCOMPARE(m_rig->form->focusWidget(), Part<QPushButton>(*m_rig->form, "Button1"));
    QCOMPARE(Part<QAction>(*m_rig->form, "RunReport1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(m_report->fieldCode(), text(EncodeFieldCode(KnownSeed)));
}

void ReportWindowTest::theTableHoldsTheRouteLibrarysFigures()
{
    const BestRoute &best = *m_report->routes()->best;
    Route student;
    QVERIFY(ScoreRoute(m_meadow, m_pressed, student));
    // The library's figures are the game's: the log's totals came from the game's own model.
    QCOMPARE(float(student.reward), m_rig->game.run().TotalReward());
    QCOMPARE(float(student.cost), m_rig->game.run().TotalCost());
    Route bestScored;
    QVERIFY(ScoreRoute(m_meadow, best.route.flowers, bestScored));
    QCOMPARE(bestScored.reward, best.route.reward);
    QCOMPARE(bestScored.cost, best.route.cost);
    QVERIFY(CompareRatios(best.boundReward, best.boundCost, best.route.reward, best.route.cost) >= 0);
    QCOMPARE(best.proven, CompareRatios(best.boundReward, best.boundCost, best.route.reward, best.route.cost) == 0);

    QStringList expected{QStringLiteral("Field\t") + text(EncodeFieldCode(KnownSeed)),
                         QStringLiteral("forager\tvisits\treward\tcost\tratio\t% of best"),
                         rowText(QStringLiteral("student"), student, best.route),
                         rowText(QStringLiteral("best"), best.route, best.route),
                         rowText(QStringLiteral("nearest"), RuleForager(m_meadow, Forager::Nearest, VisitsPerRun), best.route),
                         rowText(QStringLiteral("greedy"), RuleForager(m_meadow, Forager::Greedy, VisitsPerRun), best.route),
                         rowText(QStringLiteral("richest"), RuleForager(m_meadow, Forager::Richest, VisitsPerRun), best.route)};
    expected << (best.proven ? QStringLiteral("Best route proven") : QStringLiteral("Best found; no route beats "));
    QStringList lines = m_report->tableText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    if (!best.proven)
        lines.last().truncate(expected.last().size());
    QCOMPARE(lines, expected);
    QCOMPARE(QStringLiteral("100.0"), percentText(best.route, best.route));

    // The window shows the same cells and line.
    for (int r = 0; r < ReportForagerCount; ++r)
        for (int c = 0; c < Part<QTableWidget>(*m_report, "Table")->columnCount(); ++c)
            QCOMPARE(Part<QTableWidget>(*m_report, "Table")->item(r, c)->text(), lines[r + 2].split(QLatin1Char('\t'))[c]);
    QCOMPARE(Part<QLabel>(*m_report, "ProofLabel")->text(), m_report->tableText().split(QStringLiteral("\r\n"))[7]);
    QVERIFY(!Part<QProgressBar>(*m_report, "BusyBar")->isVisible());
}

void ReportWindowTest::theChartsHoldTheSumsVisitByVisit()
{
    const ReportRoutes &routes = *m_report->routes();
    for (const ReportForager forager : ReportForagers) {
        const QList<QPointF> expected = gainPoints(m_meadow, ForagerFlowers(routes, forager));
        QCOMPARE(gainSeries(*m_report, forager)->points(), expected);
    }
    // The student's curve ends at the game's totals.
    QCOMPARE(gainSeries(*m_report, ReportForager::Student)->points().last(), QPointF(m_rig->game.run().TotalCost(), m_rig->game.run().TotalReward()));

    // Each bar is one visit's own ratio as the log has it; the line is the run's ratio.
    const QStringList lines = logLines(*m_rig->form);
    QBarSet *bars = seriesNamed<QBarSeries>(*m_report, "VisitChart", QString())->barSets().first();
    QCOMPARE(bars->count(), VisitsPerRun);
    for (int k = 0; k < VisitsPerRun; ++k) {
        const QStringList fields = lines[k + 1].split(QLatin1Char('\t'));
        QCOMPARE(bars->at(k), fields[2].toDouble() / fields[3].toDouble());
    }
    for (const QPointF &point : seriesNamed<QLineSeries>(*m_report, "VisitChart", QStringLiteral("run ratio"))->points())
        QCOMPARE(point.y(), double(m_rig->game.run().TotalReward()) / double(m_rig->game.run().TotalCost()));

    const BestRoute &best = *routes.best;
    const QList<QPointF> ray = seriesNamed<QLineSeries>(*m_report, "GainChart", QStringLiteral("best ratio"))->points();
    QCOMPARE(ray.first(), QPointF(0, 0));
    QCOMPARE(ray.last().y() / ray.last().x(), double(best.route.reward) / double(best.route.cost));

    // A forager switched off leaves the chart and the map; switched on, it comes back.
    Part<QCheckBox>(*m_report, "Show_greedy")->click();
    QVERIFY(!gainSeries(*m_report, ReportForager::Greedy)->isVisible());
    QVERIFY(!Part<ReportMap>(*m_report, "Map")->foragerShown(ReportForager::Greedy));
    Part<QCheckBox>(*m_report, "Show_greedy")->click();
    QVERIFY(gainSeries(*m_report, ReportForager::Greedy)->isVisible());
    QVERIFY(Part<ReportMap>(*m_report, "Map")->foragerShown(ReportForager::Greedy));
}

void ReportWindowTest::theMapsLegsEndWhereTheFlowersAre()
{
    for (const ReportForager forager : ReportForagers) {
        const std::vector<int32_t> &flowers = ForagerFlowers(*m_report->routes(), forager);
        const std::vector<QLineF> legs = Part<ReportMap>(*m_report, "Map")->legs(forager);
        QCOMPARE(legs.size(), flowers.size());
        QPointF from(m_beeStart);
        for (size_t k = 0; k < legs.size(); ++k) {
            const QPointF centre(m_rig->game.meadow()[flowers[k]].x + FlowerCentre, m_rig->game.meadow()[flowers[k]].y + FlowerCentre);
            QCOMPARE(legs[k].p1(), from);
            QCOMPARE(legs[k].p2(), centre);
            from = centre;
        }
    }
}

void ReportWindowTest::copyGivesTheTableAndTheResultCode()
{
    m_rig->clipboard.copies.clear();
    Part<QPushButton>(*m_report, "CopyTable")->click();
    QCOMPARE(m_rig->clipboard.copies, QStringList{m_report->tableText()});
    const QString copied = m_rig->clipboard.copies.first();
    QVERIFY(copied.startsWith(QStringLiteral("Field\t") + m_report->fieldCode() + QStringLiteral("\r\n")));
    QCOMPARE(copied.count(QStringLiteral("\r\n")), 8);
    QCOMPARE(copied.count(QLatin1Char('\n')), 8);
    QVERIFY(copied.endsWith(QStringLiteral("\r\n")));

    Part<QPushButton>(*m_report, "CopyResultCode")->click();
    QCOMPARE(m_rig->clipboard.copies.size(), 2);
    const ResultCodeReading reading = DecodeResultCode(m_rig->clipboard.copies.last().toStdString());
    QVERIFY(reading.ok);
    QCOMPARE(reading.seed, KnownSeed);
    QCOMPARE(reading.flowers, m_pressed);
}

void ReportWindowTest::saveAsPngWritesMapChartsAndTableInOnePicture()
{
    ScriptedFileDialogs &dialogs = m_rig->dialogs;
    // A name typed without an extension is saved as a PNG picture.
    dialogs.savePath = m_rig->filePath(QStringLiteral("report"));
    const QString path = dialogs.savePath + QStringLiteral(".png");
    Part<QPushButton>(*m_report, "SavePng")->click();
    QCOMPARE(dialogs.suggestedPaths.size(), 1);
    const QString suggested = dialogs.suggestedPaths.first();
    QCOMPARE(QFileInfo(suggested).fileName(),
             QStringLiteral("flitta-report-%1.png").arg(text(EncodeFieldCode(KnownSeed))));
    QVERIFY(QFileInfo(suggested).isAbsolute());

    QImage saved(path, "PNG");
    QVERIFY(!saved.isNull());
    const QImage shown = m_report->picture();
    QCOMPARE(saved.size(), shown.size());
    // The map's field, the student's colour and the best route's colour are all in it.
    const QImage rgb = saved.convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    QVERIFY(colours.count(qRgb(0, 255, 0)));
    QVERIFY(colours.count(ForagerColour(ReportForager::Student).rgb()));
    QVERIFY(colours.count(ForagerColour(ReportForager::Best).rgb()));
    QVERIFY(m_rig->boxes.errors.isEmpty());

    // A file that cannot be written shows the error box and leaves nothing behind.
    const QString blocked = m_rig->filePath(QStringLiteral("no-such-folder/report.png"));
    dialogs.savePath = blocked;
    Part<QPushButton>(*m_report, "SavePng")->click();
    QCOMPARE(m_rig->boxes.errors.size(), 1);
    QVERIFY(!QFileInfo::exists(blocked));
    m_rig->boxes.errors.clear();
    // Cancelling the dialog writes nothing.
    dialogs.savePath.clear();
    Part<QPushButton>(*m_report, "SavePng")->click();
    QVERIFY(m_rig->boxes.errors.isEmpty());
}

void ReportWindowTest::aResetDuringASolveDropsItsAnswer()
{
    MainWindowRig rig;
    HeldSolver held;
    QList<int32_t> answered;
    ReportWindow *made = nullptr;
    // The report's solver is the held one before the first run start asks it.
    rig.windows.report = [&] {
        auto window = std::make_unique<ReportWindow>(rig.desktop, rig.game);
        window->solver().setSolver(held.solver());
        connect(&window->solver(), &ReportSolver::solved, this, [&](int32_t run, const BestRoute &) { answered << run; });
        made = window.get();
        return window;
    };
    QVERIFY(rig.start(7));

    Part<QPushButton>(*rig.form, "Button1")->click();
    QVERIFY(made != nullptr);
    ReportWindow &report = *made;
    report.ShowOrRaise();
    QVERIFY(report.solver().busy());
    QCOMPARE(Part<QLabel>(report, "ProofLabel")->text(), QStringLiteral("working..."));
    QVERIFY(Part<QProgressBar>(report, "BusyBar")->isVisible());
    const int32_t firstRun = report.solver().run();
    Part<QPushButton>(*rig.form, "Button1")->click();
    const int32_t secondRun = report.solver().run();
    QTRY_COMPARE(held.cancelled->load(), 1);
    held.release->store(true);
    QTRY_VERIFY(report.routes()->best.has_value());
    // Only the meadow on the field got an answer, and it is that meadow's.
    QCOMPARE(answered, QList<int32_t>{secondRun});
    QVERIFY(firstRun != secondRun);
    QCOMPARE(report.routes()->best->boundReward, int64_t(rig.game.play.bee().x));
    QVERIFY(!Part<QProgressBar>(report, "BusyBar")->isVisible());
    report.solver().waitForIdle();
    QCoreApplication::processEvents();
    QCOMPARE(answered.size(), 1);
}

void ReportWindowTest::theEndOfTheProgramStopsASolveUnderWay()
{
    HeldSolver held;
    {
        MainWindowRig rig;
        ReportWindow *report = nullptr;
        rig.windows.report = [&] {
            auto window = std::make_unique<ReportWindow>(rig.desktop, rig.game);
            window->solver().setSolver(held.solver());
            report = window.get();
            return window;
        };
        QVERIFY(rig.start(8));
        Part<QPushButton>(*rig.form, "Button1")->click();
        QVERIFY(report != nullptr);
        QVERIFY(report->solver().busy());
        // The end of the program: the main window goes, and its report with it.
        rig.form.reset();
    }
    // The window went only once its solve had seen the cancel and stopped.
    QCOMPARE(held.cancelled->load(), 1);

    // The library's own solver, asked for far more time than a test has, stops as well.
    std::atomic<bool> stopped = false;
    {
        MainWindowRig rig;
        rig.windows.report = [&] {
            auto window = std::make_unique<ReportWindow>(rig.desktop, rig.game);
            window->solver().setTimeLimit(3600);
            window->solver().setSolver([&](const Meadow &meadow, const SolveOptions &options) {
                BestRoute best = SolveBestRoute(meadow, options);
                stopped = true;
                return best;
            });
            return window;
        };
        QVERIFY(rig.start(8));
        Part<QPushButton>(*rig.form, "Button1")->click();
        rig.form.reset();
    }
    QVERIFY(stopped.load());
}

void ReportWindowTest::theSettingsKeyIsWrittenOnlyWhenThePlayerChangesIt()
{
    MainWindowRig rig;
    ReportWindow *report = nullptr;
    rig.windows.report = MakerOf(report, rig.desktop, rig.game);
    QVERIFY(rig.removeFile(QStringLiteral("Flitta.ini")));
    QVERIFY(rig.start(9));
    const QByteArray firstStart = fileBytes(rig.settingsPath());
    QCOMPARE(firstStart, settingsText(GameFlags{}));
    Part<QPushButton>(*rig.form, "Button1")->click();
    QVERIFY(report != nullptr);
    QVERIFY(Part<QCheckBox>(*report, "OpenAtRunEnd")->isChecked());
    report->ShowOrRaise();
    Part<QCheckBox>(*report, "OpenAtRunEnd")->setChecked(false);
    Part<QCheckBox>(*report, "OpenAtRunEnd")->setChecked(true);
    rig.form.reset();
    QCOMPARE(fileBytes(rig.settingsPath()), firstStart);

    {
        ReportWindow own(rig.desktop, rig.game);
        own.ShowOrRaise();
        QTest::mouseClick(Part<QCheckBox>(own, "OpenAtRunEnd"), Qt::LeftButton, Qt::KeyboardModifiers(),
                          QPoint(4, Part<QCheckBox>(own, "OpenAtRunEnd")->height() / 2));
        QVERIFY(!Part<QCheckBox>(own, "OpenAtRunEnd")->isChecked());
    }
    QCOMPARE(fileBytes(rig.settingsPath()), firstStart + "OpenReportAtRunEnd=0\r\n");

    // The next program's report reads the choice: the end of a run leaves it closed.
    report = nullptr;
    QVERIFY(rig.start(9));
    Part<QPushButton>(*rig.form, "Button1")->click();
    QVERIFY(report != nullptr);
    QVERIFY(!Part<QCheckBox>(*report, "OpenAtRunEnd")->isChecked());
    report->VisitBooked(true);
    QVERIFY(!report->isVisible());
}

void ReportWindowTest::aNetGainMeadowShowsNoShareOfTheBestRatio()
{
    Experiment netGain;
    netGain.currency = Currency::NetGain;
    for (const bool judgedByNetGain : {false, true}) {
        ReportRoutes routes;
        routes.meadow = MeadowOf(FieldId{5, judgedByNetGain ? netGain : Experiment{}});
        routes.rules = RuleRoutes(routes.meadow);
        BestRoute best;
        best.route = routes.rules[1];
        best.boundReward = 3;
        best.boundCost = 2;
        best.boundNetGain = -12;
        routes.best = best;
        for (const QStringList &row : ReportTableRows(routes)) {
            if (row.at(1) != QStringLiteral("0")) // the player's row, before any visit
                QCOMPARE(row.last().isEmpty(), judgedByNetGain);
        }
        QCOMPARE(ReportProofLine(routes), judgedByNetGain ? QStringLiteral("Best found; no route's net gain exceeds -12")
                                                    : QStringLiteral("Best found; no route beats 1.500"));
    }
}

void ReportWindowTest::aGambleMeadowNamesWhichGamblesPaidAndTheRoutesChance()
{
    MainWindowRig rig;
    ReportWindow *report = nullptr;
    rig.windows.report = MakerOf(report, rig.desktop, rig.game);
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    // Camel 1 in 2 with a need of 80, runs of five visits.
    Experiment rules;
    rules.gamble = 1;
    rules.need = 1;
    rules.visits = 0;
    form.setPendingField(FieldId{77, rules});
    Part<QPushButton>(form, "Button1")->click();
    std::vector<int32_t> route = pressableRoute(rig.game);
    route.resize(5);
    for (const int32_t f : route)
        pressField(form, QPoint(rig.game.meadow()[f].x + FlowerCentre, rig.game.meadow()[f].y + FlowerCentre));
    QCOMPARE(rig.game.run().route(), route);
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), SolveWaitMilliseconds);
    const std::vector<std::string> lines = GambleReportLines(rig.game.meadow(), route, ".");
    QCOMPARE(lines.size(), std::size_t{2});
    auto *label = Part<QLabel>(*report, "GambleLabel");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString::fromStdString(lines[0] + "\n" + lines[1]));
    QVERIFY(label->text().contains(QStringLiteral("chance to meet the day's need of 80")));
}

void ReportWindowTest::aPatchRunShowsItsStaysWithTheTheoremsTangent()
{
    // The standard meadow of the earlier tests has no patches, and no stays shown.
    QVERIFY(m_report->isVisible());
    QVERIFY(!Part<QWidget>(*m_report, "Stays")->isVisible());

    Experiment rules;
    rules.layout = Layout::Patches3;
    rules.depletion = 1; // 4/5
    rules.travel = 2; // 50
    TForm1 &form = *m_rig->form;
    form.setPendingField(FieldId{KnownSeed, rules});
    Part<QPushButton>(form, "Button1")->click();
    const GameState &game = m_rig->game;
    // Five pressable flowers of each patch in turn: three stays of five.
    std::vector<int32_t> route;
    for (int32_t patch = 0; patch < 3; ++patch) {
        int32_t taken = 0;
        for (int32_t k = 1; k <= game.meadow().flowerCount() && taken < 5; ++k) {
            if (PatchOfFlower(rules, k) == patch
                && FlowerAt(game, game.meadow()[k].x + FlowerCentre, game.meadow()[k].y + FlowerCentre) == k) {
                route.push_back(k);
                ++taken;
            }
        }
    }
    QCOMPARE(route.size(), size_t(VisitsPerRun));
    for (const int32_t k : route)
        pressField(form, QPoint(game.meadow()[k].x + FlowerCentre, game.meadow()[k].y + FlowerCentre));
    QCOMPARE(game.run().route(), route);
    QTRY_VERIFY_WITH_TIMEOUT(m_report->routes()->best.has_value(), SolveWaitMilliseconds);
    QVERIFY(m_report->isVisible());
    QVERIFY(Part<QWidget>(*m_report, "Stays")->isVisible());

    // The table is the core's, cell by cell.
    const Meadow &meadow = m_report->routes()->meadow;
    const std::vector<StayCurve> curves = StayCurvesOf(meadow, route);
    QCOMPARE(curves.size(), size_t(3));
    const std::vector<std::vector<std::string>> rows = StayTableRows(curves);
    const auto *table = Part<QTableWidget>(*m_report, "StayTable");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), int(StayTableHeader().size()));
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("giving-up reward"));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(table->item(r, 0)->text(), QString::number(r + 1));
        for (int c = 0; c < table->columnCount(); ++c)
            QCOMPARE(table->item(r, c)->text(), text(rows[size_t(r)][size_t(c)]));
    }

    // The chart marks where the theorem's tangent touches each stay, where the player left
    // (the last stay is never left) and where the best route left its own stays.
    const auto points = [](const std::vector<StayCurve> &stays, bool touch) {
        QList<QPointF> marks;
        for (const StayCurve &curve : stays) {
            if (!touch && !curve.stay.left)
                continue;
            const GainPoint &p = curve.points[size_t(touch ? curve.touch : curve.stay.visits)];
            marks << QPointF(qreal(p.cost), qreal(p.reward));
        }
        return marks;
    };
    QCOMPARE(seriesNamed<QScatterSeries>(*m_report, "StayChart", QStringLiteral("the theorem leaves"))->points(), points(curves, true));
    QCOMPARE(seriesNamed<QScatterSeries>(*m_report, "StayChart", QStringLiteral("you left"))->points().size(), 2);
    QCOMPARE(seriesNamed<QScatterSeries>(*m_report, "StayChart", QStringLiteral("you left"))->points(), points(curves, false));
    const std::vector<StayCurve> best = StayCurvesOf(meadow, m_report->routes()->best->route.flowers);
    QVERIFY(!best.empty());
    QCOMPARE(seriesNamed<QScatterSeries>(*m_report, "StayChart", QStringLiteral("the best route left"))->points(), points(best, false));
    // Each stay's own curve starts at minus its travel and ends at its reward and cost.
    const auto *stay = seriesNamed<QLineSeries>(*m_report, "StayChart", QStringLiteral("your stays"));
    QVERIFY(stay != nullptr);
    QCOMPARE(stay->points().first(), QPointF(qreal(-curves[0].stay.travel), 0));
    QCOMPARE(stay->points().last(), QPointF(qreal(curves[0].stay.cost), qreal(curves[0].stay.reward)));
    const auto *tangent = seriesNamed<QLineSeries>(*m_report, "StayChart", QStringLiteral("the theorem's tangent"));
    QVERIFY(tangent != nullptr);
    const QPointF from = tangent->points().first();
    const QPointF to = tangent->points().last();
    QCOMPARE(from, QPointF(qreal(-curves[0].stay.travel), 0));
    QVERIFY(qAbs((to.y() - from.y()) / (to.x() - from.x()) - curves[0].slope) < 1e-9);
    if (const QByteArray shot = qgetenv("FLITTA_REPORT_SCREENSHOT"); !shot.isEmpty()) {
        m_report->resize(1300, 1000);
        QTest::qWait(200);
        QVERIFY(m_report->grab().save(QString::fromLocal8Bit(shot)));
    }
}

QTEST_MAIN(ReportWindowTest)
#include "test_reportwindow.moc"
