// SPDX-License-Identifier: GPL-3.0-or-later
// The flight on Qt's own event loop through QtFlightHost and a real Timer1.
#include "display/qtflighthost.h"
#include "tests/display/displayfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

// Flights with nothing installed in the flight's slot: the program's own host.
class QtFlightTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The fixture needs the program's own host in the flight's slot, so FlyTo is paced by
        // DesktopFlightHost and its Timer1 rather than by a scripted host.
        ASSERT_EQ(&FlightPacing(), &DesktopFlightHost());
        // The real host's ticks arrive through Qt's event loop, so an application object must
        // exist before any flight; m_argc and m_argv are members so that they stay valid for as
        // long as it lives.
        m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
        SetBeePos(100, 100);
        // The bee is drawn at rest before every test, so a flight's first erase has a whole bee to
        // take away.
        DrawBee();
    }

    static const QTimer &timer() { return DesktopFlightHost().timer(); }

private:
    int m_argc = 1;
    char m_name[16] = "display_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

TEST_F(QtFlightTest, Timer1IsPreciseAtItsIntervalAndOffUntilAFlight)
{
    EXPECT_EQ(timer().objectName(), QStringLiteral("Timer1"));
    EXPECT_EQ(timer().interval(), Timer1Interval);
    EXPECT_EQ(timer().timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(timer().isSingleShot());
    EXPECT_FALSE(timer().isActive());
}

TEST_F(QtFlightTest, FlightTakesATickPerStepAndSleepsWhileItWaits)
{
    constexpr int Steps = 12;
    bool timerRanDuringFlight = false;
    // Fires two intervals in, in the middle of the twelve-step flight, and records whether Timer1
    // was running and the flight was under way then; it can only run if the flight's waits deliver
    // Qt events.
    QTimer::singleShot(2 * Timer1Interval, [&] { timerRanDuringFlight = timer().isActive() && FlightUnderWay(); });
    QElapsedTimer wall;
    wall.start();
    // Processor time is measured apart from wall time: a flight that sleeps between ticks uses
    // little of the one while the other grows with every tick.
    const std::clock_t cpuAtStart = std::clock();

    EXPECT_TRUE(FlyTo(100 + Steps - 1, 100));

    const double cpuMilliseconds = 1000.0 * double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
    EXPECT_TRUE(timerRanDuringFlight);
    EXPECT_GE(TickCount, Steps);
    // Twelve ticks spaced Timer1Interval apart span at least eleven intervals, however soon the
    // first one arrives.
    EXPECT_GE(wall.elapsed(), (Steps - 1) * Timer1Interval);
    // A wait that polled would keep a core busy for the whole flight.
    EXPECT_LT(cpuMilliseconds, 0.5 * double(wall.elapsed()));
    EXPECT_FALSE(timer().isActive());
    EXPECT_EQ(QPoint(TheGame().beeX, TheGame().beeY), QPoint(100 + Steps - 1, 100));
}

TEST_F(QtFlightTest, ResetArrivingAsAnEventEndsTheFlight)
{
    // Arrives as an ordinary event about three ticks in and does what the Reset routine does: ends
    // the flight, then moves the bee.
    QTimer::singleShot(3 * Timer1Interval, [] {
        EndFlightNow();
        SetBeePos(300, 300);
    });
    // The target is about 300 steps away, far more than the ticks before the event, so the flight
    // only stops because it was ended, and FlyTo reports that with false.
    EXPECT_FALSE(FlyTo(400, 100));
    EXPECT_FALSE(timer().isActive());
    // The bee stays where the event put it, so no stroke of the flight moved it after the end.
    EXPECT_EQ(QPoint(TheGame().beeX, TheGame().beeY), QPoint(300, 300));
}

} // namespace
