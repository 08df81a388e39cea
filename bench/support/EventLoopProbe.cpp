/*
 * Times the gaps between turns of a timer on the window's thread, keeping the longest wall-clock
 * gap and the longest thread processor time spent within one gap. Resident memory is sampled at
 * most every 5 ms. start() resets the figures, and stop() takes a last reading before stopping.
 */
#include "EventLoopProbe.h"

#include "ProcessMemory.h"
#include "threads/HoldProbe.h"

#include <algorithm>

namespace {

constexpr qint64 MemorySampleNs = 5'000'000;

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
    m_lastWorkNs = ThreadProcessorNs();
    m_lastSampleNs = 0;
    m_clock.start();
    m_timer.start();
}

void EventLoopProbe::stop()
{
    // This final turn counts the time since the timer's last turn, so a hold lasting up to stop()
    // is still seen.
    turn();
    m_timer.stop();
}

void EventLoopProbe::turn()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 work = ThreadProcessorNs();
    m_longestNs = std::max(m_longestNs, now - m_lastNs);
    m_longestWorkNs = std::max(m_longestWorkNs, work - m_lastWorkNs);
    m_lastNs = now;
    m_lastWorkNs = work;
    if (now - m_lastSampleNs >= MemorySampleNs) {
        m_peakMiB = std::max(m_peakMiB, residentMiB());
        m_lastSampleNs = now;
    }
}
