#include "Draining.h"

#include <QCoreApplication>
#include <QEvent>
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
    QThreadPool *pool = QThreadPool::globalInstance();
    do {
        pool->waitForDone();
        DrainPostedEvents();
    } while (pool->activeThreadCount() > 0);
}
