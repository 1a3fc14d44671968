// SPDX-License-Identifier: GPL-3.0-or-later
// A run made with the pointer on the field: fifteen visits booked in the log and the
// totals, the focus, the cues, presses refused during a flight, and the end-of-run notice.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// The bee starts between flowers 1, 2, 11 and 12 of the grid.
constexpr QPoint GridBeeStart(44, 44);

// One expected visit: the flower pressed, its log line (visit number, flower name, reward, cost,
// and ratio to three places), and the three totals the labels show after it.
struct BookedVisit
{
    int flower;
    const char *line;
    const char *totalReward;
    const char *totalCost;
    const char *ratio;
};

// Flower 1 is visited again at visit 4 (reward 0); distances 34 (diagonal), 48, 68, 136.
constexpr std::array<BookedVisit, VisitsPerRun> GridRun{{
    {1, "1\tAzalea\t1\t27\t0.037", "1", "27", "0.037"},
    {2, "2\tAzalea\t1\t38\t0.026", "2", "65", "0.031"},
    {12, "3\tPoppy\t3\t38\t0.079", "5", "103", "0.049"},
    {1, "4\tAzalea\t0\t54\t0.000", "5", "157", "0.032"},
    {23, "5\tPoppy\t3\t109\t0.028", "8", "266", "0.030"},
    {34, "6\tPoppy\t3\t54\t0.056", "11", "320", "0.034"},
    {45, "7\tDaisy\t8\t54\t0.148", "19", "374", "0.051"},
    {56, "8\tDaisy\t8\t54\t0.148", "27", "428", "0.063"},
    {67, "9\tOrchid\t5\t54\t0.093", "32", "482", "0.066"},
    {78, "10\tRose\t7\t54\t0.130", "39", "536", "0.073"},
    {89, "11\tCamel\t10\t54\t0.185", "49", "590", "0.083"},
    {100, "12\tCamel\t10\t54\t0.185", "59", "644", "0.092"},
    {99, "13\tCamel\t10\t38\t0.263", "69", "682", "0.101"},
    {88, "14\tCamel\t10\t54\t0.185", "79", "736", "0.107"},
    {77, "15\tRose\t7\t54\t0.130", "86", "790", "0.109"},
}};

// Appended to the log after the fifteenth visit line; its totals repeat the last GridRun row. Its
// closing wording differs from EndOfRunNotice, and each text is compared exactly.
const QStringList ClosingBlock{
    QStringLiteral("Total Reward:\t86"),
    QStringLiteral("Total Cost  :\t790"),
    QStringLiteral("Total Reward/Cost:\t0.109"),
    QStringLiteral("----------------------------------------------------"),
    QStringLiteral("End of run.  Click Reset to run again."),
};

const QString HeaderLine = QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio");
const QString EndOfRunNotice = QStringLiteral("End of run.  Click Reset button to run again.");

// The first seed whose first real draw brings up a random cue, and the cue it brings.
std::pair<uint32_t, QString> seedForRandomCue()
{
    // The loop has no upper bound and stops at the first seed whose first randomReal() is below
    // 0.01. The cue index comes from the next draw, random(RandomCueCount) + 1. A scratch
    // generator is used so the game's own generator is not advanced. The function is
    // deterministic, so separate calls give the same pair.
    for (uint32_t seed = 1;; ++seed) {
        RandomGenerator scratch;
        scratch.seed(seed);
        if (scratch.randomReal() < 0.01)
            return {seed, QString::fromLatin1(RandomCues[scratch.random(RandomCueCount) + 1])};
    }
}

// The header line followed by the first `visits` lines of GridRun; `visits` must not exceed
// VisitsPerRun.
QStringList gridRunLines(int visits)
{
    QStringList lines{HeaderLine};
    for (int k = 0; k < visits; ++k)
        lines << QString::fromLatin1(GridRun[k].line);
    return lines;
}

// Reset, the grid layout, and the first `visits` visits of the grid run.
void playGridRun(MainWindowRig &rig, int visits)
{
    Part<QPushButton>(*rig.form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    for (int k = 0; k < visits; ++k)
        pressField(*rig.form, gridPress(GridRun[k].flower));
}

// Everything a refused press must leave alone. The defaulted == compares every member, including
// the field image and each flower's reward.
struct Snapshot
{
    QStringList log;
    QStringList labels;
    int32_t visitCount;
    int32_t lastFlower;
    QImage field;
    QList<int32_t> rewards;

    static Snapshot take(const GameState &game, const TForm1 &form)
    {
        Snapshot s{logLines(form),
                   {Part<QLabel>(form, "Label2")->text(), Part<QLabel>(form, "Label4")->text(), Part<QLabel>(form, "Label6")->text()},
                   game.run().VisitCount(),
                   game.run().LastFlower(),
                   game.fieldPicture.image().copy(),
                   {}};
        // Flowers are numbered from 1 to flowerCount, so index 0 is never read.
        for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
            s.rewards << game.run().rewardOf(i);
        return s;
    }
    bool operator==(const Snapshot &) const = default;
};

} // namespace

class WholeRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void fifteenPressesOnFlowersBookTheWholeRun();
    void everyMouseButtonMakesAVisit_data();
    void everyMouseButtonMakesAVisit();
    void pressesDuringAFlightAreRefusedAndTheLogWaitsForTheBee();
    void afterTheEndEveryPressShowsTheNoticeAndNothingElse_data();
    void afterTheEndEveryPressShowsTheNoticeAndNothingElse();
    void fileResetDoesWhatTheResetButtonDoes();
};

// Plays GridRun with left clicks and checks, after each visit, the visit count, the bee's position
// and drawing, the labels, the log and the focus. For example, visit 4 revisits flower 1: the
// reward stays 5, the cost becomes 103 + 54 = 157, and 5/157 = 0.0318 shows as "0.032".
void WholeRunTest::fifteenPressesOnFlowersBookTheWholeRun()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Part<QPushButton>(form, "Button1")->click();
    // After a Reset the focus moves to Button3 and stays there for the whole run.
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));
    arrangeGrid(rig.game, GridBeeStart);
    QCOMPARE(logLines(form), QStringList{HeaderLine});

    for (int k = 0; k < VisitsPerRun; ++k) {
        const BookedVisit &visit = GridRun[k];
        const bool last = k + 1 == VisitsPerRun;
        bool noticeDuringFlight = false;
        int pressesDuringLastFlight = 0;
        if (last) {
            // The cue step of the fifteenth visit brings up a random cue, so its order shows.
            rig.game.play.generator().seed(seedForRandomCue().first);
            // During the last flight the run is no longer active but the notice is not due.
            rig.host.duringWait = [&] {
                if (rig.host.waits % 10 != 0)
                    return;
                pressField(form, gridPress(GridRun[0].flower));
                ++pressesDuringLastFlight;
                noticeDuringFlight = noticeDuringFlight || !rig.boxes.messages.isEmpty();
            };
        }
        pressField(form, gridPress(visit.flower), Qt::LeftButton);
        QVERIFY(!noticeDuringFlight);
        // The last visit also needs the hook to have fired at least once, otherwise the no-notice
        // check above would prove nothing.
        QVERIFY(!last || pressesDuringLastFlight > 0);

        QCOMPARE(rig.game.run().VisitCount(), k + 1);
        QCOMPARE(rig.game.run().LastFlower(), visit.flower);
        // The bee comes to rest at the flower's corner plus FlowerCentre on both axes.
        QCOMPARE(QPoint(rig.game.play.bee().x, rig.game.play.bee().y), gridCorner(visit.flower) + QPoint(FlowerCentre, FlowerCentre));
        QVERIFY(beeDrawnAt(rig.game, rig.game.play.bee().x, rig.game.play.bee().y, 0));
        QCOMPARE(Part<QLabel>(form, "Label4")->text(), QString::fromLatin1(visit.totalReward));
        QCOMPARE(Part<QLabel>(form, "Label2")->text(), QString::fromLatin1(visit.totalCost));
        QCOMPARE(Part<QLabel>(form, "Label6")->text(), QString::fromLatin1(visit.ratio));
        // The last visit is not checked here: its log gets the closing block, and the focus moves
        // to Button1, both checked after the loop.
        if (!last) {
            QCOMPARE(logLines(form), gridRunLines(k + 1));
            QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));
        }
        // Pressing flower 2 again straight after visiting it adds no visit and no log line.
        if (k == 1) {
            // The flower visited last is no visit.
            pressField(form, gridPress(visit.flower));
            QCOMPARE(rig.game.run().VisitCount(), 2);
            QCOMPARE(logLines(form), gridRunLines(2));
        }
    }

    QCOMPARE(logLines(form), gridRunLines(VisitsPerRun) + ClosingBlock);
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button1"));
    QVERIFY(rig.boxes.messages.isEmpty());
    QVERIFY(rig.boxes.errors.isEmpty());
    // Exactly one flight per visit, with none started inside another.
    QCOMPARE(rig.host.flightsStarted, VisitsPerRun);
    QCOMPARE(rig.host.nestedFlights, 0);
    QVERIFY(!rig.host.timerOn);

    // The opening cue first; the end-of-run cue once, last, right after the random cue.
    const QStringList &played = rig.sound.played;
    // Tada must come first, the random cue second to last, and Ding last and only once.
    QVERIFY(played.size() >= 3);
    QCOMPARE(played.first(), QStringLiteral("Tada.wav"));
    QCOMPARE(played.last(), QStringLiteral("Ding.wav"));
    QCOMPARE(played.count(QStringLiteral("Ding.wav")), 1);
    QCOMPARE(played.at(played.size() - 2), seedForRandomCue().second);
}

void WholeRunTest::everyMouseButtonMakesAVisit_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Two visits by left click, then the third with this row's button, which must be booked exactly as
// a left click would be.
void WholeRunTest::everyMouseButtonMakesAVisit()
{
    QFETCH(Qt::MouseButton, button);
    MainWindowRig rig;
    QVERIFY(rig.start());
    playGridRun(rig, 2);

    pressField(*rig.form, gridPress(GridRun[2].flower), button);

    QCOMPARE(logLines(*rig.form), gridRunLines(3));
    QCOMPARE(rig.game.run().LastFlower(), GridRun[2].flower);
    QCOMPARE(Part<QLabel>(*rig.form, "Label2")->text(), QString::fromLatin1(GridRun[2].totalCost));
}

void WholeRunTest::pressesDuringAFlightAreRefusedAndTheLogWaitsForTheBee()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    playGridRun(rig, 2);
    const BookedVisit &third = GridRun[2];

    int presses = 0;
    QStringList labelsDuringFlight;
    // Every fifth wait the hook presses one of the points and one of the buttons in turn; 4 points
    // and 3 buttons give changing pairs. It then clicks Button3 and records the two total labels.
    rig.host.duringWait = [&] {
        if (rig.host.waits % 5 != 0)
            return;
        // The target itself, a flower of the run, the one visited last, the open meadow.
        const std::array<QPoint, 4> points{gridPress(third.flower), gridPress(50), gridPress(GridRun[1].flower),
                                           QPoint(495, 495)};
        const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        pressField(form, points[presses % points.size()], buttons[presses % buttons.size()]);
        ++presses;
        Part<QPushButton>(form, "Button3")->click();
        labelsDuringFlight = {Part<QLabel>(form, "Label4")->text(), Part<QLabel>(form, "Label2")->text()};
    };
    pressField(form, gridPress(third.flower));

    // At least four hook calls means each of the four points was pressed at least once.
    QVERIFY(presses >= 4);
    QCOMPARE(rig.host.nestedFlights, 0);
    QCOMPARE(rig.game.run().VisitCount(), 3);
    QVERIFY(rig.boxes.messages.isEmpty());
    // Foraging Data during the flight copied the log without the line of the visit in flight.
    QCOMPARE(rig.clipboard.copies.last(), gridRunLines(2).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // During the flight the labels still show the totals after visit 2.
    QCOMPARE(labelsDuringFlight, (QStringList{QString::fromLatin1(GridRun[1].totalReward),
                                              QString::fromLatin1(GridRun[1].totalCost)}));
    QCOMPARE(logLines(form), gridRunLines(3));
    QCOMPARE(Part<QLabel>(form, "Label2")->text(), QString::fromLatin1(third.totalCost));
}

void WholeRunTest::afterTheEndEveryPressShowsTheNoticeAndNothingElse_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("a flower not visited") << gridPress(50) << Qt::LeftButton;
    QTest::newRow("the flower visited last") << gridPress(GridRun[14].flower) << Qt::LeftButton;
    QTest::newRow("a flower visited earlier, right button") << gridPress(GridRun[12].flower) << Qt::RightButton;
    QTest::newRow("the open meadow") << QPoint(490, 3) << Qt::LeftButton;
    QTest::newRow("the open meadow, middle button") << QPoint(0, 499) << Qt::MiddleButton;
}

void WholeRunTest::afterTheEndEveryPressShowsTheNoticeAndNothingElse()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);
    MainWindowRig rig;
    QVERIFY(rig.start());
    playGridRun(rig, VisitsPerRun);
    const Snapshot before = Snapshot::take(rig.game, *rig.form);
    const QStringList playedBefore = rig.sound.played;
    const int flightsBefore = rig.host.flightsStarted;

    // QStringList(press, text) holds `press` copies of the text, so each press adds exactly one
    // notice, with caption "Flitta", and changes nothing else.
    for (int press = 1; press <= 2; ++press) {
        pressField(*rig.form, point, button);
        QCOMPARE(rig.boxes.messages, QStringList(press, EndOfRunNotice));
        QCOMPARE(rig.boxes.captions, QStringList(press, QStringLiteral("Flitta")));
        QVERIFY(Snapshot::take(rig.game, *rig.form) == before);
        QCOMPARE(rig.sound.played, playedBefore);
        QCOMPARE(rig.host.flightsStarted, flightsBefore);
        QCOMPARE(rig.form->focusWidget(), Part<QPushButton>(*rig.form, "Button1"));
    }
}

// The same seed is set before the Button1 Reset and before the Reset1 menu Reset, so both draw the
// same layout and bee start. Focus is put on Button1 before the menu Reset, to show that the menu
// Reset also moves it to Button3.
void WholeRunTest::fileResetDoesWhatTheResetButtonDoes()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    constexpr uint32_t LayoutSeed = 77;

    playGridRun(rig, 3);
    rig.game.play.generator().seed(LayoutSeed);
    Part<QPushButton>(form, "Button1")->click();
    const Snapshot byButton = Snapshot::take(rig.game, form);
    const QPoint beeByButton(rig.game.play.bee().x, rig.game.play.bee().y);
    QList<QPoint> flowersByButton;
    for (int32_t i = 1; i <= rig.game.meadow().flowerCount(); ++i)
        flowersByButton << QPoint(rig.game.meadow()[i].x, rig.game.meadow()[i].y);
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));

    // This Reset and four more visits make the state differ from byButton before the menu Reset is
    // triggered.
    playGridRun(rig, 4);
    Part<QPushButton>(form, "Button1")->setFocus();
    rig.game.play.generator().seed(LayoutSeed);
    Part<QAction>(form, "Reset1")->trigger();

    QVERIFY(Snapshot::take(rig.game, form) == byButton);
    QCOMPARE(QPoint(rig.game.play.bee().x, rig.game.play.bee().y), beeByButton);
    QList<QPoint> flowersByMenu;
    for (int32_t i = 1; i <= rig.game.meadow().flowerCount(); ++i)
        flowersByMenu << QPoint(rig.game.meadow()[i].x, rig.game.meadow()[i].y);
    QCOMPARE(flowersByMenu, flowersByButton);
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));
    // After the menu Reset the run is active with no flower visited yet.
    QVERIFY(rig.game.run().RunActive());
    QCOMPARE(rig.game.run().LastFlower(), 0);
}

QTEST_MAIN(WholeRunTest)
#include "test_wholerun.moc"
