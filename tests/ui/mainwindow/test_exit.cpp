// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program: Exit, File > Exit and the close button end the event loop, and
// during a flight only after the bee has arrived and its visit has been booked. One case
// flies on the real Timer1, to show the pace of a flight on Qt's own loop.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QPoint GridBeeStart(44, 44);
constexpr int32_t Flower = 1;
// Long enough for any test flight; a loop still running then has missed its Exit.
constexpr int WatchdogMilliseconds = 10000;

enum class ExitWay { ExitButton, FileExit, CloseButton };

void requestExit(TForm1 &form, ExitWay way)
{
    switch (way) {
    case ExitWay::ExitButton:
        Part<QPushButton>(form, "Button2")->click();
        break;
    case ExitWay::FileExit:
        Part<QAction>(form, "Exit1")->trigger();
        break;
    case ExitWay::CloseButton:
        form.close();
        break;
    }
}

// Runs the application's event loop as Application.Run does, with `first` as its first
// event; false when the loop had to be ended by the watchdog.
bool runEventLoop(const std::function<void()> &first, int *result = nullptr)
{
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(WatchdogMilliseconds);
    QTimer::singleShot(0, first);
    const int code = QCoreApplication::exec();
    if (result)
        *result = code;
    return !watchdogFired;
}

} // namespace

Q_DECLARE_METATYPE(ExitWay)

class ExitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenPlatform(); }
    void exitDuringAFlightEndsTheLoopOnceTheVisitIsBooked_data();
    void exitDuringAFlightEndsTheLoopOnceTheVisitIsBooked();
    void exitBetweenFlightsEndsTheLoopAtOnce_data();
    void exitBetweenFlightsEndsTheLoopAtOnce();
    void realTimerPacesTheFlightAndExitWaitsForIt();
};

void ExitTest::exitDuringAFlightEndsTheLoopOnceTheVisitIsBooked_data()
{
    QTest::addColumn<ExitWay>("way");
    QTest::newRow("Exit button") << ExitWay::ExitButton;
    QTest::newRow("File > Exit") << ExitWay::FileExit;
    QTest::newRow("close button") << ExitWay::CloseButton;
}

void ExitTest::exitDuringAFlightEndsTheLoopOnceTheVisitIsBooked()
{
    QFETCH(ExitWay, way);
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    arrangeGrid(rig.game, GridBeeStart);

    int stepsAfterExit = 0;
    bool exitAsked = false;
    rig.host.duringWait = [&] {
        if (exitAsked)
            ++stepsAfterExit;
        else if (rig.host.waits == 5) {
            exitAsked = true;
            requestExit(form, way);
        }
    };
    int result = -1;
    QVERIFY(runEventLoop([&] { pressField(form, gridPress(Flower)); }, &result));

    QCOMPARE(result, 0);
    QVERIFY(form.exitRequested());
    QVERIFY(stepsAfterExit > 10);
    QCOMPARE(QPoint(rig.game.play.bee().x, rig.game.play.bee().y), gridCorner(Flower) + QPoint(FlowerCentre, FlowerCentre));
    QCOMPARE(logLines(form),
             (QStringList{QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio"), QStringLiteral("1\tAzalea\t1\t27\t0.037")}));
    QCOMPARE(Part<QLabel>(form, "Label2")->text(), QStringLiteral("27"));
    QCOMPARE(rig.game.run().LastFlower(), Flower);
    QVERIFY(rig.game.run().visited(Flower));
    QVERIFY(!rig.game.run().Flying());
    QVERIFY(!form.flight().underWay());
    QVERIFY(!rig.host.timerOn);
    // The window stays until the program ends.
    QVERIFY(form.isVisible());
}

void ExitTest::exitBetweenFlightsEndsTheLoopAtOnce_data()
{
    exitDuringAFlightEndsTheLoopOnceTheVisitIsBooked_data();
}

void ExitTest::exitBetweenFlightsEndsTheLoopAtOnce()
{
    QFETCH(ExitWay, way);
    MainWindowRig rig;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    Part<QPushButton>(form, "Button1")->click();
    const QStringList log = logLines(form);

    int result = -1;
    QVERIFY(runEventLoop([&] { requestExit(form, way); }, &result));

    QCOMPARE(result, 0);
    QVERIFY(form.exitRequested());
    QCOMPARE(logLines(form), log);
    QCOMPARE(rig.host.flightsStarted, 0);
}

void ExitTest::realTimerPacesTheFlightAndExitWaitsForIt()
{
    MainWindowRig rig;
    rig.realTimer = true;
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    const QTimer &timer1 = form.flight().timer();
    QCOMPARE(form.findChild<QTimer *>(QStringLiteral("Timer1")), &timer1);
    Part<QPushButton>(form, "Button1")->click();
    // The bee 8 pixels above flower 1's centre: a flight of 9 steps, 9 ticks of Timer1.
    constexpr int Steps = 9;
    const QPoint centre = gridCorner(Flower) + QPoint(FlowerCentre, FlowerCentre);
    arrangeGrid(rig.game, centre - QPoint(0, Steps - 1));

    bool timerRanDuringFlight = false;
    bool bookedAtExit = true;
    QElapsedTimer wall;
    QVERIFY(runEventLoop([&] {
        wall.start();
        QTimer::singleShot(3 * Timer1Interval, [&] {
            timerRanDuringFlight = timer1.isActive() && rig.game.run().Flying();
            bookedAtExit = LogLineCount(Part<QPlainTextEdit>(form, "RichEdit1")) > 1;
            Part<QPushButton>(form, "Button2")->click();
        });
        pressField(form, gridPress(Flower));
    }));
    const qint64 elapsed = wall.elapsed();

    QVERIFY(timerRanDuringFlight);
    QVERIFY(!bookedAtExit);
    QVERIFY2(elapsed >= (Steps - 1) * Timer1Interval, qPrintable(QString::number(elapsed)));
    QCOMPARE(rig.game.play.TickCount(), Steps);
    QVERIFY(!timer1.isActive());
    QCOMPARE(QPoint(rig.game.play.bee().x, rig.game.play.bee().y), centre);
    QVERIFY(beeDrawnAt(rig.game, rig.game.play.bee().x, rig.game.play.bee().y, 0));
    QCOMPARE(logLines(form).last(), QStringLiteral("1\tAzalea\t1\t6\t0.167"));
    QCOMPARE(rig.game.run().LastFlower(), Flower);
}

QTEST_MAIN(ExitTest)
#include "test_exit.moc"
