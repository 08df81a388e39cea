#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// What the user feels of the window's thread while something runs: a timer due every
// millisecond notes the longest gap between two of its turns (the longest hold of the event
// loop, as the clock on the wall sees it), the longest of those gaps counted in the thread's own
// running time only (the work that held it, apart from waiting for a processor on a busy
// machine), and the peak resident memory above what the process held when the watch began.
class EventLoopWatch : public QObject
{
public:
    EventLoopWatch();

    double longestHoldMs() const { return m_longest / 1e6; }
    double longestBusyHoldMs() const { return m_longestBusy / 1e6; }
    double peakExtraMiB() const { return m_peakMiB - m_restingMiB; }
    // Starts the longest holds afresh (the memory's peak goes on).
    void restartHold();

private:
    void beat();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastBusy = 0;
    qint64 m_longest = 0;
    qint64 m_longestBusy = 0;
    int m_beats = 0;
    double m_restingMiB = 0;
    double m_peakMiB = 0;
};
