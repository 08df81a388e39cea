#pragma once

// Handing work to another thread: the one way the program does it.
//
// Work runs on one of the program's worker threads (WorkerThreads: a small set, bounded and
// reused), never on a thread of its own; its result comes back to a window's thread, where it
// is delivered from that thread's event loop. One rule holds for every piece of work:
//
//  - A result for a receiver that is gone, or for work that was abandoned, is dropped. Nothing
//    waits for work: closing a window returns at once, while its work ends on the worker.
//  - Abandoned work learns it from the WorkStop it is given, if it takes one. It looks at it at
//    least once a frame (16 ms) of its own work and returns soon after.
//  - The work touches nothing of the window. It takes copies, or shares ownership, of all it
//    reads, and it keeps no reference to anything that the window's thread changes or frees.
//    A worker that reads the database opens a connection of its own (Connection::openReader).
//
// Two forms:
//
//    RunOffThread(window, [file] { return read(file); }, [this](Text text) { show(text); });
//
// runs the work and delivers its result to `deliver` on the thread of `window`, unless the
// window is gone by then; the work is abandoned when the window goes. And a member of a window
//
//    OffThreadJob m_page;
//    m_page.start([feed](const WorkStop &stop) { return build(feed, stop); },
//                 [this](Page page) { show(page); });
//
// runs work that the window abandons: start() abandons the work started before it (the newest
// request wins), abandon() and the job's end abandon the work in progress.
//
// `work` is called on the worker with a `const WorkStop &`, or with nothing; `deliver` with
// what `work` returned (by value), or with nothing when it returns nothing.

#include "ThreadMailbox.h"
#include "WorkStop.h"
#include "WorkerThreads.h"

#include <QObject>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace OffThreadDetail {

template <typename Work> auto call(Work &work, const WorkStop &stop)
{
    if constexpr (std::is_invocable_v<Work &, const WorkStop &>)
        return work(stop);
    else
        return work();
}

template <typename Work>
using ResultOf = decltype(call(std::declval<Work &>(), std::declval<const WorkStop &>()));

// Runs `work` on a worker and posts `deliver` with its result to `address`, unless `stop` was
// requested by the time the work returned. `deliver` is given a function that hands the result
// on, so that the receiving side decides on its thread whether it still wants it.
template <typename Work, typename Deliver>
void runAndPost(std::shared_ptr<ThreadMailbox::Address> address, WorkStop stop, Work work, Deliver deliver)
{
    WorkerThreads::run([address = std::move(address), stop = std::move(stop), work = std::move(work),
                        deliver = std::move(deliver)]() mutable {
        if (stop.requested())
            return;
        using Result = ResultOf<Work>;
        if constexpr (std::is_void_v<Result>) {
            call(work, stop);
            if (!stop.requested())
                address->post([deliver = std::move(deliver)]() mutable { deliver(); });
        } else {
            auto result = std::make_shared<Result>(call(work, stop));
            if (!stop.requested())
                address->post(
                    [deliver = std::move(deliver), result]() mutable { deliver(std::move(*result)); });
        }
    });
}

} // namespace OffThreadDetail

// Runs `work` on a worker thread, then `deliver` with its result on the thread of `receiver`,
// unless `receiver` is gone by then; the work is abandoned when `receiver` goes.
template <typename Work, typename Deliver> void RunOffThread(QObject *receiver, Work work, Deliver deliver)
{
    auto *mailbox = new ThreadMailbox(receiver);
    auto stop = std::make_shared<WorkStopSource>();
    QObject::connect(mailbox, &QObject::destroyed, mailbox, [stop] { stop->request(); });
    OffThreadDetail::runAndPost(mailbox->address(), stop->stop(), std::move(work),
                                [mailbox, deliver = std::move(deliver)](auto &&...result) mutable {
                                    mailbox->deleteLater();
                                    deliver(std::forward<decltype(result)>(result)...);
                                });
}

// The work one window has under way: at most one piece, the newest it started. Results are
// delivered on the thread that made the job, while the job lives; make it a member of the
// window whose work it runs.
class OffThreadJob
{
public:
    OffThreadJob() : m_mailbox(std::make_unique<ThreadMailbox>()) {}
    ~OffThreadJob() { abandon(); }
    OffThreadJob(const OffThreadJob &) = delete;
    OffThreadJob &operator=(const OffThreadJob &) = delete;

    // Abandons the work started before, and runs `work` (see the top of this file).
    template <typename Work, typename Deliver> void start(Work work, Deliver deliver)
    {
        abandon();
        m_stop = std::make_shared<WorkStopSource>();
        m_busy = true;
        OffThreadDetail::runAndPost(
            m_mailbox->address(), m_stop->stop(), std::move(work),
            [this, stop = m_stop, deliver = std::move(deliver)](auto &&...result) mutable {
                if (stop != m_stop)
                    return;
                m_busy = false;
                deliver(std::forward<decltype(result)>(result)...);
            });
    }

    // Drops the work in progress: it is told to stop, and its result is never delivered.
    void abandon()
    {
        if (m_stop)
            m_stop->request();
        m_stop.reset();
        m_busy = false;
    }

    // Whether started work has not yet delivered its result (nor been abandoned).
    bool isBusy() const { return m_busy; }

private:
    std::unique_ptr<ThreadMailbox> m_mailbox;
    std::shared_ptr<WorkStopSource> m_stop;
    bool m_busy = false;
};
