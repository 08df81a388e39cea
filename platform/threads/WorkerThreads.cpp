#include "WorkerThreads.h"

#include <QThread>
#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Enough for the few things that run at once (a search, a page, a preview's drawing, an
// export) without a thread per core: each thread keeps memory of its own once it has run work.
int threadBound()
{
    return qBound(2, QThread::idealThreadCount(), 4);
}

class Pool
{
public:
    ~Pool()
    {
        std::vector<std::thread> threads;
        {
            const std::lock_guard guard(m_lock);
            m_ending = true;
            m_tasks.clear();
            threads.swap(m_threads);
        }
        m_wake.notify_all();
        for (std::thread &thread : threads)
            thread.join();
    }

    void run(std::function<void()> task)
    {
        const std::lock_guard guard(m_lock);
        if (m_ending)
            return;
        m_tasks.push_back(std::move(task));
        // A new thread only when every thread has work and the bound allows one more.
        if (m_idle < int(m_tasks.size()) && int(m_threads.size()) < m_bound)
            m_threads.emplace_back([this] { serve(); });
        else
            m_wake.notify_one();
    }

    int bound() const { return m_bound; }
    bool idle()
    {
        const std::lock_guard guard(m_lock);
        return m_tasks.empty() && m_running == 0;
    }
    int started()
    {
        const std::lock_guard guard(m_lock);
        return int(m_threads.size());
    }

private:
    void serve()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            ++m_idle;
            m_wake.wait(guard, [this] { return m_ending || !m_tasks.empty(); });
            --m_idle;
            if (m_ending)
                return;
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            ++m_running;
            guard.unlock();
            task();
            // Whatever the task held goes before the next one begins.
            task = nullptr;
            guard.lock();
            --m_running;
        }
    }

    const int m_bound = threadBound();
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    int m_idle = 0;
    int m_running = 0;
    bool m_ending = false;
};

Pool &pool()
{
    static Pool workers;
    return workers;
}

} // namespace

namespace WorkerThreads {

void run(std::function<void()> task)
{
    pool().run(std::move(task));
}

int mostThreads()
{
    return pool().bound();
}

int startedThreads()
{
    return pool().started();
}

bool isIdle()
{
    return pool().idle();
}

} // namespace WorkerThreads
