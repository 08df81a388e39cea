#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class ProgressWindow;
class QWidget;

// Progress for a task that runs on the window's thread: the task calls step() as it goes.
// Once the task has run longer than half a second a progress window appears over every
// window of the program (see ProgressWindow); meanwhile and afterwards the windows are
// repainted every few hundredths of a second, so nothing looks frozen. No input reaches any
// other window until the task ends, and the progress window has no cancel button: the task
// always runs to its end. Work that may take long is better run with RunWorkerTask().
class LongTaskProgress
{
public:
    LongTaskProgress(QWidget *owner, QString text);
    ~LongTaskProgress();
    LongTaskProgress(const LongTaskProgress &) = delete;
    LongTaskProgress &operator=(const LongTaskProgress &) = delete;

    static constexpr int ShowAfterMs = 500;

    // `done` of `total` are done.
    void step(qint64 done, qint64 total)
    {
        if (m_clock.elapsed() >= m_nextUpdateMs)
            update(done, total);
    }
    // Whether the progress window has been shown.
    bool wasShown() const { return m_shown; }

private:
    void update(qint64 done, qint64 total);

    QPointer<QWidget> m_owner;
    QString m_text;
    QElapsedTimer m_clock;
    qint64 m_nextUpdateMs = 0;
    ProgressWindow *m_window = nullptr;
    bool m_shown = false;
};
