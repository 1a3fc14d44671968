// SPDX-License-Identifier: GPL-3.0-or-later
// The flight's pace and CPU while the run report's solver is busy: real flights of the
// game's flight on its real Timer1 (field view shown, offscreen), the game's thread
// pinned to CPU 0, first with no solver (the yardstick), then with the report's solver
// solving one meadow after another on CPU 1 (the other core), then on CPU 0 (the same core).
//   bench_reportpacing [steps per flight] [flights per case]
// Prints one line per flight: case, steps, flight time in timer intervals, the game
// thread's CPU time and share, worst step interval, and the solves finished meanwhile;
// then how long the end of the program waits for a solve under way (cancel to idle).
#include "app/routescli/routebench.h"
#include "bench/flightbench.h"
#include "core/fieldcode.h"
#include "core/meadow.h"
#include "core/random.h"
#include "tests/shared/game.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/fieldview.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/picture.h"
#include "ui/report/reportsolver.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace FlightBench;

constexpr int GameCpu = 0;
constexpr uint32_t FirstSeed = 1000;

enum class SolverCase { None, OtherCore, SameCore };

const char *caseName(SolverCase solverCase)
{
    switch (solverCase) {
    case SolverCase::None:
        return "no-solver";
    case SolverCase::OtherCore:
        return "solver-other-core";
    case SolverCase::SameCore:
        return "solver-same-core";
    }
    return "";
}

bool pinThisThread(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

double threadCpuMilliseconds()
{
    return ProcessorSeconds() * 1000.0;
}

struct PacedFlight
{
    double intervals = 0;
    double cpuMs = 0;
    double worstStepMs = 0;
};

PacedFlight fly(GameState &game, ::Flight &animation, int steps)
{
    const int32_t target = NextTargetX(game, steps);
    std::vector<Clock::time_point> &stepTimes = StepTimes();
    stepTimes.clear();
    const double cpuBefore = threadCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    if (!FlyAndWait(game, animation, target, FlightRow))
        std::exit(1);
    const Clock::time_point end = Clock::now();
    PacedFlight flight;
    flight.cpuMs = threadCpuMilliseconds() - cpuBefore;
    flight.intervals = MillisecondsBetween(start, end) / Timer1Interval;
    for (size_t i = 1; i < stepTimes.size(); ++i)
        flight.worstStepMs = std::max(flight.worstStepMs, MillisecondsBetween(stepTimes[i - 1], stepTimes[i]));
    return flight;
}

} // namespace

int main(int argc, char *argv[])
{
    const auto [steps, flights] = ReadArguments(argc, argv);
    QApplication application(argc, argv);
    if (!pinThisThread(GameCpu) || sched_getcpu() != GameCpu) {
        std::fprintf(stderr, "cannot pin the game's thread to CPU %d\n", GameCpu);
        return 1;
    }

    GameState game;
    game.pictures = LoadSpeciesPictures([](const std::string &) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerBox + 1, FlowerBox + 1, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(clMaroon));
        return PictureRef(picture);
    });
    StartOnTheRow(game, LayOutMeadow(FirstSeed, game.play.generator()));
    game.fieldPicture.FillField(clLime);
    DrawFlowers(game);
    DrawBee(game);
    FieldView view(game);
    const StepClock stepClock(game);
    view.show();
    QCoreApplication::processEvents();
    ::Flight flight(game);

    std::atomic<int> solverCpu = -1;
    int solves = 0;
    uint32_t seed = FirstSeed;
    ReportSolver solver;
    solver.setSolver([&solverCpu](const Meadow &meadow, const SolveOptions &options) {
        pinThisThread(solverCpu.load());
        return SolveBestRoute(meadow, options);
    });
    QObject::connect(&solver, &ReportSolver::solved, [&](int32_t, const BestRoute &) {
        ++solves;
        if (solverCpu.load() >= 0)
            solver.start(MeadowOfSeed(++seed), 0);
    });

    for (const SolverCase solverCase : {SolverCase::None, SolverCase::OtherCore, SolverCase::SameCore}) {
        solverCpu = solverCase == SolverCase::None ? -1 : solverCase == SolverCase::OtherCore ? GameCpu + 1 : GameCpu;
        if (solverCpu.load() >= 0)
            solver.start(MeadowOfSeed(++seed), 0);
        for (int i = 0; i < flights; ++i) {
            const int solvesBefore = solves;
            const PacedFlight f = fly(game, flight, steps);
            std::printf("pacing case=%s steps=%d intervals=%.3f thread_cpu_ms=%.1f cpu_pct=%.2f step_worst_ms=%.2f "
                        "solves=%d\n",
                        caseName(solverCase), steps, f.intervals, f.cpuMs,
                        100.0 * f.cpuMs / (f.intervals * Timer1Interval), f.worstStepMs, solves - solvesBefore);
            std::fflush(stdout);
        }
        solverCpu = -1;
        solver.cancel();
        solver.waitForIdle();
    }

    // A solve given an hour, cancelled after a while as the end of the program cancels it.
    constexpr int CancelRounds = 9;
    constexpr int SolveBeforeCancelMs = 20;
    solverCpu = GameCpu + 1;
    solver.setTimeLimit(3600);
    for (int round = 0; round < CancelRounds; ++round) {
        solver.start(MeadowOfSeed(++seed), 0);
        QThread::msleep(SolveBeforeCancelMs);
        const Clock::time_point cancelled = Clock::now();
        solver.cancel();
        solver.waitForIdle();
        std::printf("cancel wait_ms=%.2f\n",
                    std::chrono::duration<double, std::milli>(Clock::now() - cancelled).count());
    }

    return 0;
}
