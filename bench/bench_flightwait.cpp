// SPDX-License-Identifier: GPL-3.0-or-later
// CPU use and pace of a real flight: the game's QtFlightHost over a real Timer1, against
// a host that polls for events without ever sleeping, as a busy wait does. The
// field view is shown (offscreen), so every step is painted as in the game.
//   bench_flightwait [steps per flight] [flights per host]
// Prints one line per flight: host, steps, wall and CPU time, CPU share of one core,
// and the median, worst and first step interval.
#include "display/bee.h"
#include "display/field.h"
#include "display/fieldview.h"
#include "display/flight.h"
#include "display/picture.h"
#include "display/qtflighthost.h"
#include "model/meadow.h"
#include "model/random.h"
#include "model/runstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DefaultSteps = 200;
constexpr int DefaultFlights = 3;
constexpr int FlowerPictureSide = 31;
constexpr int32_t FlightRow = 250;
constexpr int32_t FlightStartX = 100;
constexpr unsigned LayoutSeed = 1;
constexpr double MillisecondsPerSecond = 1000.0;
constexpr double Percent = 100.0;

// A busy wait: dispatch what is pending and come straight back, tick or not.
class PollingFlightHost final : public FlightHost
{
public:
    explicit PollingFlightHost(FlightHost &timerHost)
        : m_timerHost(timerHost)
    {
    }
    void processPendingEvents() override { QCoreApplication::processEvents(); }
    void waitForEvents() override { QCoreApplication::processEvents(); }
    void setTimerEnabled(bool on) override { m_timerHost.setTimerEnabled(on); }

private:
    FlightHost &m_timerHost;
};

// std::clock counts the CPU time of the whole process (on Linux, its CPU-time clock).
double processCpuMilliseconds()
{
    return static_cast<double>(std::clock()) * MillisecondsPerSecond / CLOCKS_PER_SEC;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A laid-out meadow of plain flowers, the bee at rest at the start of the flight line.
void layMeadow()
{
    FreeTables();
    LoadSpecies([](const std::string &) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerPictureSide, FlowerPictureSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(clMaroon));
        return PictureRef(picture);
    });
    Generator().seed(LayoutSeed);
    PlaceFlowers();
    FillField(clLime);
    DrawFlowers();
    WingFrame = 0;
    SetBeePos(FlightStartX, FlightRow);
    DrawBee();
}

struct FlightFigures
{
    double wallMs = 0;
    double cpuMs = 0;
    double medianStepMs = 0;
    double worstStepMs = 0;
    double firstStepMs = 0;
};

// Every step is one announced change of the field; so is the redraw at arrival.
std::vector<Clock::time_point> stepTimes;

FlightFigures fly(FlightHost &host, int steps)
{
    const int32_t target = BeeX == FlightStartX ? FlightStartX + steps - 1 : FlightStartX;
    SetFlightHost(&host);
    stepTimes.clear();
    const double cpuBefore = processCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    if (!FlyTo(target, FlightRow)) {
        std::fprintf(stderr, "the flight was ended before it arrived\n");
        std::exit(1);
    }
    const Clock::time_point end = Clock::now();
    const double cpuAfter = processCpuMilliseconds();
    SetFlightHost(nullptr);

    if (stepTimes.size() < static_cast<size_t>(steps)) {
        std::fprintf(stderr, "saw %zu steps, not %d\n", stepTimes.size(), steps);
        std::exit(1);
    }
    std::vector<double> intervals;
    for (int i = 1; i < steps; ++i)
        intervals.push_back(millisecondsBetween(stepTimes[i - 1], stepTimes[i]));
    std::sort(intervals.begin(), intervals.end());

    FlightFigures figures;
    figures.wallMs = millisecondsBetween(start, end);
    figures.cpuMs = cpuAfter - cpuBefore;
    figures.medianStepMs = intervals[intervals.size() / 2];
    figures.worstStepMs = intervals.back();
    figures.firstStepMs = millisecondsBetween(start, stepTimes.front());
    return figures;
}

void print(const char *hostName, int steps, const FlightFigures &f)
{
    std::printf("flight host=%s steps=%d wall_ms=%.1f cpu_ms=%.1f cpu_pct=%.2f step_median_ms=%.2f "
                "step_worst_ms=%.2f first_step_ms=%.2f intervals=%.3f\n",
                hostName, steps, f.wallMs, f.cpuMs, Percent * f.cpuMs / f.wallMs, f.medianStepMs, f.worstStepMs,
                f.firstStepMs, f.wallMs / Timer1Interval);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : DefaultSteps;
    const int flights = argc > 2 ? std::max(1, std::atoi(argv[2])) : DefaultFlights;
    QApplication application(argc, argv);

    layMeadow();
    FieldView view;
    // The view repaints through its own watch; this one stamps each drawn step.
    const FieldWatch stepClock([](const QRect &) { stepTimes.push_back(Clock::now()); });
    view.show();
    QCoreApplication::processEvents();

    QtFlightHost &blocking = DesktopFlightHost();
    PollingFlightHost polling(blocking);
    stepTimes.reserve(static_cast<size_t>(steps) + 1);
    // Interleaved, so both hosts meet the same load on the machine.
    for (int i = 0; i < flights; ++i) {
        print("blocking", steps, fly(blocking, steps));
        print("polling", steps, fly(polling, steps));
    }
    FreeTables();
    return 0;
}
