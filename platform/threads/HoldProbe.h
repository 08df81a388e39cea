#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

// For developers: measures how long the thread it lives on (the window's) is kept from its
// event loop, in the running program. A timer due every millisecond notes each gap between
// two of its turns longer than a frame, with the processor time the thread itself spent in
// it, and the longest gap of all; each note is a line appended to a file. Started only when
// the environment names that file (KORVEL_HOLD_LOG); the program's behaviour stays as it is.
class HoldProbe : public QObject
{
public:
    // The probe the environment asks for, on the calling thread, or null.
    static HoldProbe *startIfAsked(QObject *parent);
    ~HoldProbe() override;

private:
    HoldProbe(const QString &logFile, QObject *parent);
    void turn();

    QFile m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestCpuNs = 0;
};
