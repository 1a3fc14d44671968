// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"
#include "ui/backgroundwork.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>

// The solver the report uses; tests put in one they control.
using RouteSolver = std::function<BestRoute(const Meadow &meadow, const SolveOptions &options)>;

// Finds the best route of a run's meadow on a worker thread, one solve at a time. A new
// solve, cancel() or the end of this object sets the cancel flag of the one under way;
// its answer is dropped, so only the latest run's answer is ever reported.
class ReportSolver : public QObject
{
    Q_OBJECT

public:
    explicit ReportSolver(QObject *parent = nullptr);
    // Cancels the solve under way and waits for it to stop: the solver checks its flag often.
    ~ReportSolver() override;
    ReportSolver(const ReportSolver &) = delete;
    ReportSolver &operator=(const ReportSolver &) = delete;

    void setSolver(RouteSolver solver);
    void setTimeLimit(double seconds);

    // Starts solving the meadow of run `run`, after cancelling any earlier solve.
    void start(const Meadow &meadow, int32_t run);
    // The run of the latest start.
    int32_t run() const { return m_run; }
    void cancel();
    // True from start() until the answer is reported or the solve is cancelled.
    bool busy() const { return m_work.busy(); }
    // Waits until no solve runs on the worker thread; for tests and the end of the program.
    void waitForIdle();

signals:
    // The answer for run `run`, on the GUI thread.
    void solved(int32_t run, const BestRoute &best);

private:
    QThreadPool m_pool;
    BackgroundWork<BestRoute> m_work; // after m_pool, which it runs in
    RouteSolver m_solver;
    double m_timeLimit;
    int32_t m_run = 0;
};
