/*
 * The watch runs from construction: a precise 1 ms timer calls beat(). beat() keeps the longest
 * wall-clock gap and the longest gap in thread running time between beats, and reads resident
 * memory every tenth beat. restartHold() zeroes the longest gaps and measures from now, while the
 * memory peak and the resting baseline stay.
 */
#include "EventLoopWatch.h"

#include "ProcessMemory.h"

#include <QtGlobal>
#include <ctime>

namespace {

// Nanoseconds this thread has run.
qint64 threadRunningNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Combines seconds and nanoseconds, so 2 s and 500 ns give 2000000500.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

EventLoopWatch::EventLoopWatch() : m_restingMiB(residentMiB()), m_peakMiB(m_restingMiB)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopWatch::beat);
    m_clock.start();
    restartHold();
    m_timer.start();
}

void EventLoopWatch::restartHold()
{
    m_last = m_clock.nsecsElapsed();
    m_lastBusy = threadRunningNs();
    m_longest = 0;
    m_longestBusy = 0;
}

void EventLoopWatch::beat()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 busy = threadRunningNs();
    m_longest = qMax(m_longest, now - m_last);
    m_longestBusy = qMax(m_longestBusy, busy - m_lastBusy);
    m_last = now;
    // Reading the memory costs a little: every tenth turn is often enough.
    if (++m_beats % 10 == 0)
        m_peakMiB = qMax(m_peakMiB, residentMiB());
    m_lastBusy = threadRunningNs();
}
