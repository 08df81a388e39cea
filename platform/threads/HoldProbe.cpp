/*
 * A precise 1 ms timer on the creating thread measures the wall-clock gap between its turns and
 * the thread's CPU time within each gap. Gaps longer than FrameNs are appended to the log as they
 * happen, and the longest gap is written when the probe is destroyed.
 */
#include "HoldProbe.h"

#include <QtGlobal>
#include <ctime>

namespace {

// 16 ms: the frame a gap must exceed before it is logged.
constexpr qint64 FrameNs = 16'000'000;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds folded into one count: 2 s and 5 ns give 2,000,000,005.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

HoldProbe *HoldProbe::startIfAsked(QObject *parent)
{
    const QString file = qEnvironmentVariable("KORVEL_HOLD_LOG");
    return file.isEmpty() ? nullptr : new HoldProbe(file, parent);
}

HoldProbe::HoldProbe(const QString &logFile, QObject *parent) : QObject(parent), m_log(logFile)
{
    if (!m_log.open(QIODevice::Append | QIODevice::Text))
        qWarning("the hold log cannot be written");
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &HoldProbe::turn);
    m_clock.start();
    // Both baselines are taken before the timer starts, so the first gap counts from construction.
    m_lastNs = m_clock.nsecsElapsed();
    m_lastCpuNs = threadCpuNs();
    m_log.write("start\n");
    m_log.flush();
    m_timer.start();
}

HoldProbe::~HoldProbe()
{
    m_log.write(QStringLiteral("end longest %1 ms (own %2 ms)\n")
                    .arg(m_longestNs / 1e6, 0, 'f', 1)
                    .arg(m_longestCpuNs / 1e6, 0, 'f', 1)
                    .toUtf8());
}

void HoldProbe::turn()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 cpu = threadCpuNs();
    const qint64 gap = now - m_lastNs;
    // CPU time the thread itself used during the gap; a gap much longer than this was spent
    // waiting or off the processor, not computing.
    const qint64 own = cpu - m_lastCpuNs;
    // The longest gap keeps the own time of that same gap, not the largest own time seen.
    if (gap > m_longestNs) {
        m_longestNs = gap;
        m_longestCpuNs = own;
    }
    if (gap > FrameNs) {
        // A gap of 23,400,000 ns is written as "held 23.4 ms", stamped with the time the gap
        // began.
        m_log.write(QStringLiteral("at %1 ms: held %2 ms (own %3 ms)\n")
                        .arg(m_lastNs / 1'000'000)
                        .arg(gap / 1e6, 0, 'f', 1)
                        .arg(own / 1e6, 0, 'f', 1)
                        .toUtf8());
        m_log.flush();
    }
    // The probe's own writing is not counted.
    m_lastNs = m_clock.nsecsElapsed();
    m_lastCpuNs = threadCpuNs();
}
