// SPDX-License-Identifier: GPL-3.0-or-later
// Background work for the windows: results and progress arrive on the owner's thread; a
// stopped piece still delivers what it made, a dropped or replaced one nothing; the end of
// the object waits for its work.
#include "ui/backgroundwork.h"

#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Work = BackgroundWork<int>;

// Work that reports and then waits for its stop flag, returning what it was given.
Work::Work UntilStopped(int answer, std::shared_ptr<std::atomic<bool>> ended = nullptr)
{
    // The lambda copies the answer and shares the flag, so the flag can still be read after the
    // BackgroundWork holding this work has ended.
    return [answer, ended](const std::atomic<bool> &stop, const Work::Progress &progress) {
        // One report before waiting: a test that replaces or drops this piece can check that the
        // report never reaches its progress callback.
        progress(1, 2);
        // Without a stop this work never returns, so every test that uses it must stop, replace,
        // drop or destroy the work.
        while (!stop.load())
            QThread::msleep(1);
        // The flag is set only once the stop was seen, so finding it true shows the work ran to
        // its end.
        if (ended)
            ended->store(true);
        return answer;
    };
}

} // namespace

class BackgroundWorkTest : public QObject
{
    Q_OBJECT

private slots:
    void resultAndProgressArriveOnTheOwnersThread();
    void stoppedWorkStillDeliversWhatItMade();
    void aNewStartOrADropDeliversNothingOfTheWorkUnderWay();
    void theEndOfTheObjectWaitsForItsWork();
};

void BackgroundWorkTest::resultAndProgressArriveOnTheOwnersThread()
{
    QObject owner;
    Work work(&owner);
    std::vector<std::pair<int, int>> progress;
    std::vector<int> results;
    // Starts true and is ANDed at every callback, so a single call on another thread leaves it
    // false.
    bool onOwnersThread = true;
    work.start(
        [](const std::atomic<bool> &, const Work::Progress &report) {
            report(1, 2);
            report(2, 2);
            return 42;
        },
        [&](int result) {
            onOwnersThread = onOwnersThread && QThread::currentThread() == owner.thread();
            results.push_back(result);
        },
        [&](int done, int total) {
            onOwnersThread = onOwnersThread && QThread::currentThread() == owner.thread();
            progress.emplace_back(done, total);
        });
    // Busy right after start, because nothing can be delivered until events are processed.
    QVERIFY(work.busy());
    // The result only turns up while QTRY_COMPARE runs the event loop, retrying until it matches
    // or times out.
    QTRY_COMPARE(results, std::vector<int>{42});
    QVERIFY(!work.busy());
    QCOMPARE(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    QVERIFY(onOwnersThread);
}

void BackgroundWorkTest::stoppedWorkStillDeliversWhatItMade()
{
    QObject owner;
    Work work(&owner);
    std::vector<int> results;
    work.start(UntilStopped(7), [&](int result) { results.push_back(result); });
    // Gives the worker time to reach its waiting loop, which it leaves only on a stop.
    QTest::qWait(20);
    QVERIFY(work.busy());
    work.stop();
    QTRY_COMPARE(results, std::vector<int>{7});
    QVERIFY(!work.busy());
}

void BackgroundWorkTest::aNewStartOrADropDeliversNothingOfTheWorkUnderWay()
{
    QObject owner;
    Work work(&owner);
    std::vector<int> results;
    int progressOfTheFirst = 0;
    work.start(UntilStopped(1), [&](int result) { results.push_back(result); }, [&](int, int) { ++progressOfTheFirst; });
    // The second start stops the first, whose answer and late progress are dropped.
    work.start([](const std::atomic<bool> &, const Work::Progress &) { return 2; }, [&](int result) { results.push_back(result); });
    QTRY_COMPARE(results, std::vector<int>{2});
    work.waitForIdle();
    // The extra wait after waitForIdle gives any late delivery of the first piece time to arrive,
    // so the checks below show it was dropped, not merely slow.
    QTest::qWait(20);
    QCOMPARE(results, std::vector<int>{2});
    QCOMPARE(progressOfTheFirst, 0);

    work.start(UntilStopped(3), [&](int result) { results.push_back(result); });
    // Busy turns false at once, even though the worker may still be running.
    work.drop();
    QVERIFY(!work.busy());
    work.waitForIdle();
    QTest::qWait(20);
    QCOMPARE(results, std::vector<int>{2});
}

void BackgroundWorkTest::theEndOfTheObjectWaitsForItsWork()
{
    QObject owner;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    bool delivered = false;
    {
        Work work(&owner);
        work.start(UntilStopped(5, ended), [&](int) { delivered = true; });
        QTest::qWait(20);
    }
    // The work only ends after a stop, so a true flag here shows the destructor both stopped it
    // and waited for it.
    QVERIFY(ended->load());
    QTest::qWait(20);
    // The answer 5 made after the stop is never delivered once the object is gone.
    QVERIFY(!delivered);
}

QTEST_GUILESS_MAIN(BackgroundWorkTest)
#include "test_backgroundwork.moc"
