// SPDX-License-Identifier: GPL-3.0-or-later
// CPU use and pace of a real flight: the game's animation on its own Timer1 with the event
// loop sleeping between ticks ("blocking"), against the same flight ticked by a loop that
// polls for events without ever sleeping, as a busy wait does ("polling"). The field view
// is shown (offscreen), so every step is painted as in the game.
//   bench_flightwait [steps per flight] [flights per host]
// Prints one line per flight: host, steps, wall and CPU time, CPU share of one core,
// and the median, worst and first step interval.
#include "bench/flightbench.h"
#include "core/random.h"
#include "tests/shared/game.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/fieldview.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/picture.h"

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

// A busy wait: dispatch what is pending and come straight back, ticking the flight each
// time a timer interval has passed.
class PollingPacer final : public FlightPacer
{
public:
    void setTimerEnabled(bool on) override { m_on = on; }

    void fly(Flight &flight)
    {
        Clock::time_point nextTick = Clock::now() + std::chrono::milliseconds(Timer1Interval);
        while (m_on) {
            QCoreApplication::processEvents();
            if (Clock::now() >= nextTick) {
                nextTick += std::chrono::milliseconds(Timer1Interval);
                flight.Timer1Timer();
            }
        }
    }

private:
    bool m_on = false;
};

// std::clock counts the CPU time of the whole process (on Linux, its CPU-time clock).
double processCpuMilliseconds()
{
    return static_cast<double>(std::clock()) * MillisecondsPerSecond / CLOCKS_PER_SEC;
}

// A laid-out meadow of plain flowers, the bee at rest at the start of the flight line.
void layMeadow(GameState &game)
{
    game.pictures = LoadSpeciesPictures([](const std::string &) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerPictureSide, FlowerPictureSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(clMaroon));
        return PictureRef(picture);
    });
    StartOnTheRow(game, LayOutMeadow(LayoutSeed, game.play.generator()));
    game.fieldPicture.FillField(clLime);
    DrawFlowers(game);
    DrawBee(game);
}

struct FlightFigures
{
    double wallMs = 0;
    double cpuMs = 0;
    double medianStepMs = 0;
    double worstStepMs = 0;
    double firstStepMs = 0;
};

// One flight to the far end of the row, on the game's Timer1 or ticked by the polling pacer.
FlightFigures fly(GameState &game, Flight &flight, PollingPacer *polling, int steps)
{
    const int32_t target = NextTargetX(game, steps);
    std::vector<Clock::time_point> &stepTimes = StepTimes();
    stepTimes.clear();
    const double cpuBefore = processCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    const bool landed = polling != nullptr
                            ? (PressTowards(game, target, FlightRow) && (flight.Show(), polling->fly(flight), true))
                            : FlyAndWait(game, flight, target, FlightRow);
    if (!landed) {
        std::fprintf(stderr, "the flight was ended before it arrived\n");
        std::exit(1);
    }
    const Clock::time_point end = Clock::now();
    const double cpuAfter = processCpuMilliseconds();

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

    GameState game;
    layMeadow(game);
    FieldView view(game);
    const StepClock stepClock(game);
    view.show();
    QCoreApplication::processEvents();

    Flight blocking(game);
    PollingPacer pacer;
    Flight polling(game, nullptr, &pacer);
    StepTimes().reserve(static_cast<size_t>(steps) + 1);
    // Interleaved, so both hosts meet the same load on the machine.
    for (int i = 0; i < flights; ++i) {
        print("blocking", steps, fly(game, blocking, nullptr, steps));
        print("polling", steps, fly(game, polling, &pacer, steps));
    }
    return 0;
}
