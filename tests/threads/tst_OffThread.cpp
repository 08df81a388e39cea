// korvel-test: threads
#include "TestEnvironment.h"
#include "threads/OffThread.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int DeadlineMs = 60000;

// Work that runs until it is told to stop (or a minute passed), telling the test where it is.
struct StoppableWork
{
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> ended{false};

    // Blocks until stopped; what the worker gives back.
    int run(const WorkStop &stop)
    {
        started = true;
        QElapsedTimer clock;
        clock.start();
        while (!stop() && clock.elapsed() < DeadlineMs)
            QThread::msleep(1);
        sawStop = stop();
        ended = true;
        return 1;
    }
};

// Drains what was posted to this thread once every worker is done.
bool allWorkEnded()
{
    if (!QTest::qWaitFor([] { return WorkerThreads::isIdle(); }, DeadlineMs))
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Work handed to the worker threads: where it runs, where its result arrives, and what
// happens to work whose window is gone or which was abandoned.
class tst_OffThread : public QObject
{
    Q_OBJECT
private slots:
    void theWorkRunsOnAWorkerAndItsResultOnTheReceiversThread()
    {
        QObject receiver;
        QThread *workedOn = nullptr;
        QThread *deliveredOn = nullptr;
        QString delivered;
        RunOffThread(
            &receiver,
            [&workedOn] {
                workedOn = QThread::currentThread();
                return u"made"_s;
            },
            [&](const QString &result) {
                deliveredOn = QThread::currentThread();
                delivered = result;
            });
        QTRY_COMPARE_WITH_TIMEOUT(delivered, u"made"_s, DeadlineMs);
        QVERIFY(workedOn && workedOn != QThread::currentThread());
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    // Closing a window returns at once; its work learns it is abandoned, and its result is
    // dropped.
    void aGoneReceiverStopsItsWorkAndGetsNothing()
    {
        StoppableWork work;
        bool delivered = false;
        auto receiver = std::make_unique<QObject>();
        RunOffThread(
            receiver.get(), [&work](const WorkStop &stop) { return work.run(stop); },
            [&delivered](int) { delivered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(work.started, DeadlineMs);
        receiver.reset();
        QVERIFY(allWorkEnded());
        QVERIFY(work.sawStop);
        QVERIFY(!delivered);
    }

    void aJobDeliversOnlyItsNewestWork_data()
    {
        QTest::addColumn<QString>("then"); // what the window does while the first work runs
        QTest::addColumn<bool>("newerDelivered");
        QTest::newRow("starts newer work") << u"start"_s << true;
        QTest::newRow("abandons it") << u"abandon"_s << false;
        QTest::newRow("goes") << u"end"_s << false;
    }
    void aJobDeliversOnlyItsNewestWork()
    {
        QFETCH(QString, then);
        QFETCH(bool, newerDelivered);
        StoppableWork older;
        QStringList delivered;
        auto job = std::make_unique<OffThreadJob>();
        job->start([&older](const WorkStop &stop) { return older.run(stop); },
                   [&delivered](int) { delivered << u"older"_s; });
        QTRY_VERIFY_WITH_TIMEOUT(older.started, DeadlineMs);
        QVERIFY(job->isBusy());
        if (then == u"start"_s)
            job->start([] { return 2; }, [&delivered](int) { delivered << u"newer"_s; });
        else if (then == u"abandon"_s)
            job->abandon();
        else
            job.reset();
        // The window goes on at once: nothing waited for the older work.
        QVERIFY(!older.ended || older.sawStop);
        QVERIFY(allWorkEnded());
        QVERIFY(older.sawStop);
        QCOMPARE(delivered, newerDelivered ? QStringList{u"newer"_s} : QStringList());
        if (job)
            QVERIFY(!job->isBusy());
    }

    // However much work is handed over, it runs on a few threads that stay for the next work.
    void theWorkersAreFewAndReused()
    {
        const auto ranOn = [] {
            auto threads = std::make_shared<QSet<QThread *>>();
            auto lock = std::make_shared<std::mutex>();
            QObject receiver;
            int delivered = 0;
            for (int i = 0; i < 64; ++i) {
                RunOffThread(
                    &receiver,
                    [threads, lock] {
                        QThread::msleep(1);
                        const std::lock_guard guard(*lock);
                        threads->insert(QThread::currentThread());
                    },
                    [&delivered] { ++delivered; });
            }
            if (!QTest::qWaitFor([&delivered] { return delivered == 64; }, DeadlineMs))
                return QSet<QThread *>();
            return *threads;
        };
        const QSet<QThread *> first = ranOn();
        QVERIFY(!first.isEmpty());
        QVERIFY(first.size() <= WorkerThreads::mostThreads());
        const QSet<QThread *> second = ranOn();
        QVERIFY(!second.isEmpty());
        QVERIFY(first.contains(second));
        QVERIFY(WorkerThreads::startedThreads() <= WorkerThreads::mostThreads());
    }
};

KORVEL_TEST_MAIN(tst_OffThread)
#include "tst_OffThread.moc"
