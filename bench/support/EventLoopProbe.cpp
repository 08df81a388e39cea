#include "EventLoopProbe.h"

#include "ProcessMemory.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr qint64 MemorySampleNs = 5'000'000;

// Processor time of the calling thread.
qint64 threadWorkNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

EventLoopProbe::EventLoopProbe(int intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopProbe::turn);
}

void EventLoopProbe::start()
{
    m_peakMiB = residentMiB();
    m_longestNs = 0;
    m_lastNs = 0;
    m_longestWorkNs = 0;
    m_lastWorkNs = threadWorkNs();
    m_lastSampleNs = 0;
    m_clock.start();
    m_timer.start();
}

void EventLoopProbe::stop()
{
    turn();
    m_timer.stop();
}

void EventLoopProbe::turn()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 work = threadWorkNs();
    m_longestNs = std::max(m_longestNs, now - m_lastNs);
    m_longestWorkNs = std::max(m_longestWorkNs, work - m_lastWorkNs);
    m_lastNs = now;
    m_lastWorkNs = work;
    if (now - m_lastSampleNs >= MemorySampleNs) {
        m_peakMiB = std::max(m_peakMiB, residentMiB());
        m_lastSampleNs = now;
    }
}
