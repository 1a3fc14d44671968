// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureSynchronizer>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

// One piece of work at a time on a worker thread, for a window that must stay responsive:
// reading a class's files, a prediction, the report's solve. The work gets a stop flag and
// a progress(done, total) it may call from the worker; progress and the result arrive on
// the owner's thread. stop() asks the work to end early and still delivers what it
// returns; start() and drop() end the work under way and deliver nothing of it. The end of
// this object drops the work and waits for it, so no work outlives what it reports to.
template <typename Result>
class BackgroundWork
{
public:
    using Progress = std::function<void(int done, int total)>;
    using Work = std::function<Result(const std::atomic<bool> &stop, const Progress &progress)>;

    // Results and progress arrive on owner's thread; the work runs in pool, or in Qt's
    // global pool without one.
    explicit BackgroundWork(QObject *owner, QThreadPool *pool = nullptr)
        : m_owner(owner)
        , m_pool(pool ? pool : QThreadPool::globalInstance())
    {}
    ~BackgroundWork()
    {
        drop();
        waitForIdle();
    }
    BackgroundWork(const BackgroundWork &) = delete;
    BackgroundWork &operator=(const BackgroundWork &) = delete;

    void start(Work work, std::function<void(Result)> done, Progress progress = {})
    {
        drop();
        auto piece = std::make_shared<Piece>();
        m_piece = piece;
        auto *watcher = new QFutureWatcher<Result>(m_owner);
        QObject::connect(watcher, &QFutureWatcherBase::finished, m_owner, [this, watcher, piece, done = std::move(done)] {
            watcher->deleteLater();
            if (piece->dropped)
                return;
            m_piece.reset();
            done(watcher->result());
        });
        // Queued to the owner, and forgotten once the piece is dropped.
        Progress toOwner = [owner = m_owner, piece, progress = std::move(progress)](int done, int total) {
            if (progress)
                QMetaObject::invokeMethod(
                    owner, [piece, progress, done, total] {
                        if (!piece->dropped)
                            progress(done, total);
                    },
                    Qt::QueuedConnection);
        };
        const QFuture<Result> future = QtConcurrent::run(m_pool, [work = std::move(work), piece, toOwner] {
            return work(piece->stop, toOwner);
        });
        m_running.addFuture(future);
        watcher->setFuture(future);
    }

    // Asks the work under way to end early; what it returns is still delivered.
    void stop()
    {
        if (m_piece)
            m_piece->stop = true;
    }
    // Ends the work under way; nothing of it is delivered.
    void drop()
    {
        if (!m_piece)
            return;
        m_piece->stop = true;
        m_piece->dropped = true;
        m_piece.reset();
    }
    // From start() until the result is delivered or the work dropped.
    bool busy() const { return m_piece != nullptr; }
    // Waits until no work started here runs on a worker thread, dropped work included.
    void waitForIdle()
    {
        m_running.waitForFinished();
        m_running.clearFutures();
    }

private:
    struct Piece
    {
        std::atomic<bool> stop = false;
        bool dropped = false; // read and written on the owner's thread only
    };

    QObject *m_owner;
    QThreadPool *m_pool;
    std::shared_ptr<Piece> m_piece;
    QFutureSynchronizer<Result> m_running;
};
