#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Measures how long the window's thread is kept from its event loop: a timer runs at every
// turn of the loop (or every `intervalMs`, which keeps the thread from spinning while it waits
// for workers), and the longest gap between two turns is the longest hold. The
// processor time the thread itself spent within one gap tells the part of a hold that is its
// own work, apart from waiting for a processor on a busy machine. It also keeps the highest
// resident memory seen, sampled every few milliseconds.
class EventLoopProbe : public QObject
{
public:
    explicit EventLoopProbe(int intervalMs = 0);
    // Starts measuring now; the time until the loop's next turn counts as a hold.
    void start();
    void stop();
    double longestHoldMs() const { return m_longestNs / 1e6; }
    double longestWorkMs() const { return m_longestWorkNs / 1e6; }
    double peakResidentMiB() const { return m_peakMiB; }

private:
    void turn();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_lastWorkNs = 0;
    qint64 m_longestWorkNs = 0;
    qint64 m_lastSampleNs = 0;
    double m_peakMiB = 0;
};
