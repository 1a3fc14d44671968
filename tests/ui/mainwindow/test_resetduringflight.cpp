// SPDX-License-Identifier: GPL-3.0-or-later
// A Reset that arrives while the bee flies ends that flight at once and begins a clean
// run: nothing of the old visit reaches the new run, and flights stay one at a time.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The bee's start for arrangeGrid, which lays the flowers out around it so that gridPress and
// gridCorner can address them. Each test lays the grid out again after its Reset and before it
// presses again.
constexpr QPoint GridBeeStart(44, 44);
// Flower 1's centre is 34 pixels from the grid start, so its flight has 25 steps.
constexpr int32_t FirstFlower = 1;
// Visited before the interrupted flight, so the run holds an old visit that the Reset must wipe
// from the log, the totals and the flowers.
constexpr int32_t SecondFlower = 2;

// The point of the flight to flower 1 at which the Reset is fired: on the first afterStep call,
// once more than 10 waits have passed, or once the bee stands on the flower's centre.
enum class Moment { BeforeTheFirstStep, MidFlight, AfterTheLastStep };
// The two ways into the same Reset: the Button1 push button and the Reset1 menu action.
enum class Command { ResetButton, FileReset };

// The species' full reward of flower i: no flower of the new run may be depleted.
bool flowerUntouched(const GameState &game, int32_t i)
{
    // Species numbers start at 1 and index FlowerStats from 0, so species 3 reads FlowerStats[2].
    // A species below 1 counts as touched.
    const int32_t species = game.meadow()[i].species;
    // Untouched means both never visited in this run and still holding the species' full reward.
    return species >= 1 && !game.run().visited(i) && game.run().rewardOf(i) == FlowerStats[static_cast<std::size_t>(species - 1)].reward;
}

// The meadow is indexed from 1 to flowerCount inclusive. The loop stops at the first depleted
// flower, and a meadow with no flowers passes.
bool everyFlowerUntouched(const GameState &game)
{
    for (int32_t i = 1; i <= game.meadow().flowerCount(); ++i)
        if (!flowerUntouched(game, i))
            return false;
    return true;
}

// What a clean run shows right after its Reset, wherever it is looked at from.
struct CleanRun
{
    // Left empty until the Reset has happened, because the new run's start is only known by
    // reading the bee's position right after it.
    QPoint beeStart;
    // The whole log expected of a new run: the column header line alone.
    QStringList header;

    // Returns a text naming the first check that fails, or an empty string when all pass. It is
    // called both inside the hook, while the interrupted press is still on the stack, and after
    // that press returns, so a clean run must hold at both times.
    QString fault(const GameState &game, const TForm1 &form, const SteppingFlightHost &host) const
    {
        if (host.timerOn)
            return QStringLiteral("the timer runs");
        if (game.run().Flying() || game.run().VisitCount() != 0 || !game.run().RunActive() || game.run().LastFlower() != 0)
            return QStringLiteral("the run state is not that of a new run");
        if (logLines(form) != header)
            return QStringLiteral("the log holds more than the header: ") + logLines(form).join(QLatin1Char('|'));
        // Label2, Label4 and Label6 hold the run's totals. Label2 shows the cost, which reads 27
        // after the later first visit.
        if (Part<QLabel>(form, "Label2")->text() != QLatin1String("0") || Part<QLabel>(form, "Label4")->text() != QLatin1String("0")
            || Part<QLabel>(form, "Label6")->text() != QLatin1String("0"))
            return QStringLiteral("the totals are not 0");
        // At rest means at the recorded start, on wing frame 0, and drawn there with that frame.
        if (QPoint(game.play.bee().x, game.play.bee().y) != beeStart || game.play.wingFrame() != 0 || !beeDrawnAt(game, game.play.bee().x, game.play.bee().y, 0))
            return QStringLiteral("the bee is not drawn at rest at its new start");
        if (!everyFlowerUntouched(game))
            return QStringLiteral("a flower of the new run is depleted");
        return {};
    }
};

} // namespace

// Needed so the enums can be data columns for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(Command)

class ResetDuringFlightTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void resetEndsTheFlightAndBeginsACleanRun_data();
    void resetEndsTheFlightAndBeginsACleanRun();
    void resetDuringTheFifteenthFlightLeavesNoEndOfRun();
    void resetsInARowDuringOneFlightLeaveOneCleanRun();
};

// The before-the-first-step moment is tried with the button only. The other two moments are tried
// with both commands.
void ResetDuringFlightTest::resetEndsTheFlightAndBeginsACleanRun_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Moment>("moment");
    QTest::newRow("Reset button before the first step") << Command::ResetButton << Moment::BeforeTheFirstStep;
    QTest::newRow("Reset button mid-flight") << Command::ResetButton << Moment::MidFlight;
    QTest::newRow("Reset button after the last step") << Command::ResetButton << Moment::AfterTheLastStep;
    QTest::newRow("File > Reset mid-flight") << Command::FileReset << Moment::MidFlight;
    QTest::newRow("File > Reset after the last step") << Command::FileReset << Moment::AfterTheLastStep;
}

void ResetDuringFlightTest::resetEndsTheFlightAndBeginsACleanRun()
{
    QFETCH(Command, command);
    QFETCH(Moment, moment);
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    // Button1 starts a run. Flower 2 is then visited in full, giving the old visit the Reset must
    // erase.
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    pressField(form, gridPress(SecondFlower));
    // Compared again at the end, so neither the cut flight nor the Reset may play a cue.
    const QStringList playedBefore = rig.sound.played;
    // Flower 1's centre, where the bee stands after the last step of its flight.
    const QPoint target = gridCorner(FirstFlower) + QPoint(FlowerCentre, FlowerCentre);

    CleanRun expected{{}, {QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio")}};
    // Starts as a failure text, so the check at the end also fails if the hook never reset
    // anything.
    QString faultAfterReset = QStringLiteral("no Reset happened");
    bool done = false;
    const auto resetNow = [&] {
        // The hooks are called on every step or wait. This guard makes the Reset happen exactly
        // once.
        if (done)
            return;
        done = true;
        if (command == Command::ResetButton)
            Part<QPushButton>(form, "Button1")->click();
        else
            Part<QAction>(form, "Reset1")->trigger();
        expected.beeStart = QPoint(rig.game.play.bee().x, rig.game.play.bee().y);
        // Checked inside the hook, before control goes back to the old flight's loop.
        faultAfterReset = expected.fault(rig.game, form, rig.host);
        // The old flight is over at once: no tick of it is left.
        if (form.flight().underWay() || rig.host.timerOn)
            faultAfterReset = QStringLiteral("the old flight goes on after the Reset");
    };
    switch (moment) {
    case Moment::BeforeTheFirstStep:
        // The first afterStep call fires the Reset, and later calls return at the guard.
        rig.host.afterStep = [&] { resetNow(); };
        break;
    case Moment::MidFlight:
        rig.host.duringWait = [&] {
            // The flight has 25 steps, so the eleventh wait falls mid-flight.
            if (rig.host.waits > 10)
                resetNow();
        };
        break;
    case Moment::AfterTheLastStep:
        rig.host.afterStep = [&] {
            if (QPoint(rig.game.play.bee().x, rig.game.play.bee().y) == target)
                resetNow();
        };
        break;
    }

    // Starts the flight to flower 1. The hook resets during it, and the press returns once the
    // flight is over.
    pressField(form, gridPress(FirstFlower));

    QVERIFY(done);
    QVERIFY2(faultAfterReset.isEmpty(), qPrintable(faultAfterReset));
    const QString faultAfterFlight = expected.fault(rig.game, form, rig.host);
    QVERIFY2(faultAfterFlight.isEmpty(), qPrintable(faultAfterFlight));
    QVERIFY(!rig.form->flight().underWay());
    QCOMPARE(rig.sound.played, playedBefore);
    QVERIFY(rig.boxes.errors.isEmpty());
    QVERIFY(rig.boxes.messages.isEmpty());
    // No flight may have been started from inside another.
    QCOMPARE(rig.host.nestedFlights, 0);
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));

    // The new run takes a press at once and goes on normally: its first visit.
    rig.host.duringWait = nullptr;
    rig.host.afterStep = nullptr;
    arrangeGrid(rig.game, GridBeeStart);
    pressField(form, gridPress(FirstFlower));
    // The first visit of the new run: flower 1, reward 1, cost 27, and a ratio of 1/27 written as
    // 0.037.
    QCOMPARE(logLines(form), (QStringList{expected.header.first(), QStringLiteral("1\tAzalea\t1\t27\t0.037")}));
    QCOMPARE(rig.game.run().LastFlower(), FirstFlower);
    QCOMPARE(Part<QLabel>(form, "Label2")->text(), QStringLiteral("27"));
    QVERIFY(!rig.host.timerOn);
    QVERIFY(!rig.game.run().Flying());
}

void ResetDuringFlightTest::resetDuringTheFifteenthFlightLeavesNoEndOfRun()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);
    // Odd visits go to flower 1 and even visits to flower 2, so every press is a flight between
    // the two.
    for (int visit = 1; visit < VisitsPerRun; ++visit)
        pressField(form, gridPress(visit % 2 == 1 ? FirstFlower : SecondFlower));
    QCOMPARE(rig.game.run().VisitCount(), VisitsPerRun - 1);
    const int cuesBefore = int(rig.sound.played.size());

    // Resets on a wait whose count is a multiple of 20, once the run has counted its last visit,
    // so the run ends before anything of its end can show.
    rig.host.duringWait = [&] {
        if (rig.host.waits % 20 == 0 && rig.game.run().VisitCount() == VisitsPerRun)
            Part<QPushButton>(form, "Button1")->click();
    };
    // Flower 11, a flower not visited in this run.
    pressField(form, gridPress(FirstFlower + 10));

    QCOMPARE(rig.game.run().VisitCount(), 0);
    QVERIFY(rig.game.run().RunActive());
    QCOMPARE(logLines(form), QStringList{QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio")});
    // No cue was played, neither for the last visit nor for the end of the run.
    QCOMPARE(rig.sound.played.size(), cuesBefore);
    QCOMPARE(form.focusWidget(), Part<QPushButton>(form, "Button3"));
    // The new run admits its first visit; no notice.
    rig.host.duringWait = nullptr;
    arrangeGrid(rig.game, GridBeeStart);
    pressField(form, gridPress(SecondFlower));
    QCOMPARE(rig.game.run().VisitCount(), 1);
    QVERIFY(rig.boxes.messages.isEmpty());
}

void ResetDuringFlightTest::resetsInARowDuringOneFlightLeaveOneCleanRun()
{
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);

    int resets = 0;
    // On the fifth wait three Resets follow each other: button, menu, button. The counter proves
    // the hook ran.
    rig.host.duringWait = [&] {
        if (rig.host.waits != 5)
            return;
        Part<QPushButton>(form, "Button1")->click();
        Part<QAction>(form, "Reset1")->trigger();
        Part<QPushButton>(form, "Button1")->click();
        resets = 3;
    };
    pressField(form, gridPress(FirstFlower));

    QCOMPARE(resets, 3);
    // The start is read after the hook, since the last Reset placed the bee.
    const CleanRun expected{QPoint(rig.game.play.bee().x, rig.game.play.bee().y), {QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio")}};
    const QString fault = expected.fault(rig.game, form, rig.host);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!rig.form->flight().underWay());
    // The Resets must not start a flight of their own.
    QCOMPARE(rig.host.flightsStarted, 1);
}

QTEST_MAIN(ResetDuringFlightTest)
#include "test_resetduringflight.moc"
