#pragma once

#include <QtGlobal>
#include <atomic>

// What a task running on a worker thread shares with the window that waits for it: how far
// the task has come, and whether the user asked it to stop. Either thread may use it.
class TaskProgress
{
public:
    // `done` of `total` are done (called by the task).
    void report(qint64 done, qint64 total)
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    // How far the task has come, in thousandths.
    int permille() const
    {
        const qint64 total = m_total.load(std::memory_order_relaxed);
        const qint64 done = m_done.load(std::memory_order_relaxed);
        return int(qBound(qint64(0), done * 1000 / qMax(qint64(1), total), qint64(1000)));
    }

    // Asks the task to stop (called by the window).
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    // Whether the task has been asked to stop; the task looks often and ends soon after.
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelled{false};
};
