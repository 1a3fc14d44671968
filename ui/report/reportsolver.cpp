// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportsolver.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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
    cancel();
    auto cancelFlag = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancelFlag;
    m_run = run;
    m_busy = true;

    SolveOptions options;
    options.timeLimitSeconds = m_timeLimit;
    auto *watcher = new QFutureWatcher<BestRoute>(this);
    connect(watcher, &QFutureWatcher<BestRoute>::finished, this, [this, watcher, cancelFlag, run] {
        watcher->deleteLater();
        if (cancelFlag->load() || run != m_run)
            return;
        m_busy = false;
        emit solved(run, watcher->result());
    });
    // The worker gets its own copies of the meadow, the solver and the flag: nothing it
    // touches belongs to the GUI thread.
    watcher->setFuture(QtConcurrent::run(&m_pool, [solver = m_solver, meadow, options, cancelFlag]() mutable {
        options.cancel = cancelFlag.get();
        lowerThisThreadsPriority();
        return solver(meadow, options);
    }));
}

void ReportSolver::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    m_busy = false;
}

void ReportSolver::waitForIdle()
{
    m_pool.waitForDone();
}
