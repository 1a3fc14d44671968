// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportsolver.h"

#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr double DefaultTimeLimitSeconds = 2.0;
// The worker's nice value: on a shared core the game's thread wins every wake-up, so a
// flight keeps its pace. Linux gives each thread its own nice value.
constexpr int SolverNice = 10;

void lowerThisThreadsPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), SolverNice);
#endif
}

} // namespace

ReportSolver::ReportSolver(QObject *parent)
    : QObject(parent)
    , m_work(this, &m_pool)
    , m_solver(SolveBestRoute)
    , m_timeLimit(DefaultTimeLimitSeconds)
{
    // One worker: a cancelled solve ends before the next one takes the thread, and the game's
    // own thread keeps a core to itself on a two-core machine.
    m_pool.setMaxThreadCount(1);
}

ReportSolver::~ReportSolver()
{
    cancel();
    waitForIdle();
}

void ReportSolver::setSolver(RouteSolver solver)
{
    m_solver = solver ? std::move(solver) : RouteSolver(SolveBestRoute);
}

void ReportSolver::setTimeLimit(double seconds)
{
    m_timeLimit = seconds;
}

void ReportSolver::start(const Meadow &meadow, int32_t run)
{
    m_run = run;
    SolveOptions options;
    options.timeLimitSeconds = m_timeLimit;
    // The worker gets its own copies of the meadow and the solver: nothing it touches
    // belongs to the GUI thread.
    m_work.start(
        [solver = m_solver, meadow, options](const std::atomic<bool> &stop, const auto &) mutable {
            options.cancel = &stop;
            lowerThisThreadsPriority();
            return solver(meadow, options);
        },
        [this, run](const BestRoute &best) { emit solved(run, best); });
}

void ReportSolver::cancel()
{
    m_work.drop();
}

void ReportSolver::waitForIdle()
{
    m_work.waitForIdle();
}
