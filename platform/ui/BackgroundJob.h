#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Work that a window has done on a worker thread, whose result comes back to the window's
// thread. Destroying the job (with its window) asks the work to stop and drops its result,
// without waiting for it: closing the window returns at once. The work must therefore touch
// nothing of the window, and keep alive whatever it reads.
class BackgroundJob
{
public:
    // Results go to `receiver`, on its thread.
    explicit BackgroundJob(QObject *receiver) : m_link(std::make_shared<Link>())
    {
        m_link->receiver = receiver;
    }
    ~BackgroundJob() { stop(); }
    BackgroundJob(const BackgroundJob &) = delete;
    BackgroundJob &operator=(const BackgroundJob &) = delete;

    // Runs `work` on a thread of the program's pool and hands its result to `done`, unless
    // the job was stopped meanwhile. `work` gets the test of whether it should stop.
    template <typename Result>
    void start(std::function<Result(const std::function<bool()> &stopped)> work,
               std::function<void(Result)> done)
    {
        QThreadPool::globalInstance()->start([link = m_link, work = std::move(work), done = std::move(done)] {
            Result result = work([link] { return link->stopped.load(); });
            const std::lock_guard lock(link->lock);
            if (link->receiver && !link->stopped) {
                QMetaObject::invokeMethod(
                    link->receiver,
                    [link, done, result = std::move(result)] {
                        if (!link->stopped)
                            done(result);
                    },
                    Qt::QueuedConnection);
            }
        });
    }

    // Asks the work to stop; its result is dropped.
    void stop()
    {
        const std::lock_guard lock(m_link->lock);
        m_link->stopped = true;
        m_link->receiver = nullptr;
    }

private:
    struct Link
    {
        std::mutex lock;
        QObject *receiver = nullptr;
        std::atomic<bool> stopped{false};
    };
    std::shared_ptr<Link> m_link;
};
