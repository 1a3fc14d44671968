// SPDX-License-Identifier: GPL-3.0-or-later
// CPU use and pace of a real flight: the game's QtFlightHost over a real Timer1, against
// a host that polls for events without ever sleeping, as a busy wait does. The
// field view is shown (offscreen), so every step is painted as in the game.
//   bench_flightwait [steps per flight] [flights per host]
// Prints one line per flight: host, steps, wall and CPU time, CPU share of one core,
// and the median, worst and first step interval.
#include "bench/flightbench.h"
#include "display/bee.h"
#include "display/field.h"
#include "display/fieldview.h"
#include "display/flight.h"
#include "display/picture.h"
#include "display/qtflighthost.h"
#include "display/gamestate.h"
#include "core/random.h"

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

using namespace FlightBench;

constexpr int FlowerPictureSide = 31;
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

// A laid-out meadow of plain flowers, the bee at rest at the start of the flight line.
void layMeadow()
{
    TheGame().pictures = LoadSpeciesPictures([](const std::string &) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerPictureSide, FlowerPictureSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(clMaroon));
        return PictureRef(picture);
    });
    GameState &game = TheGame();
    game.run = Run(LayOutMeadow(LayoutSeed, game.generator));
    FillField(clLime);
    DrawFlowers();
    game.WingFrame = 0;
    game.beeX = FlightStartX;
    game.beeY = FlightRow;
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

FlightFigures fly(FlightHost &host, int steps)
{
    const int32_t target = NextTargetX(steps);
    SetFlightHost(&host);
    std::vector<Clock::time_point> &stepTimes = StepTimes();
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
        intervals.push_back(MillisecondsBetween(stepTimes[i - 1], stepTimes[i]));
    std::sort(intervals.begin(), intervals.end());

    FlightFigures figures;
    figures.wallMs = MillisecondsBetween(start, end);
    figures.cpuMs = cpuAfter - cpuBefore;
    figures.medianStepMs = intervals[intervals.size() / 2];
    figures.worstStepMs = intervals.back();
    figures.firstStepMs = MillisecondsBetween(start, stepTimes.front());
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
    const auto [steps, flights] = ReadArguments(argc, argv);
    QApplication application(argc, argv);

    layMeadow();
    FieldView view;
    const StepClock stepClock;
    view.show();
    QCoreApplication::processEvents();

    QtFlightHost &blocking = DesktopFlightHost();
    PollingFlightHost polling(blocking);
    StepTimes().reserve(static_cast<size_t>(steps) + 1);
    // Interleaved, so both hosts meet the same load on the machine.
    for (int i = 0; i < flights; ++i) {
        print("blocking", steps, fly(blocking, steps));
        print("polling", steps, fly(polling, steps));
    }
    TheGame() = GameState{};
    return 0;
}
