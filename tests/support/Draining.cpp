#include "Draining.h"

#include "Patience.h"
#include "threads/WorkerThreads.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QThreadPool>

void DrainPostedEvents()
{
    // Each round runs what the one before posted; a handful covers every chain of the program
    // (a queued call that queues another, a deletion after a reply's end).
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void DrainWorkers()
{
    // The program's own workers, and Qt's pool, which Qt's own classes use.
    QThreadPool *pool = QThreadPool::globalInstance();
    do {
        // Work that never ends is the fault the test then reports.
        if (!QTest::qWaitFor([] { return WorkerThreads::isIdle(); }, PatienceMs))
            return;
        pool->waitForDone();
        DrainPostedEvents();
    } while (!WorkerThreads::isIdle() || pool->activeThreadCount() > 0);
}
