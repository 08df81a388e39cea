#pragma once

#include "ThreadMailbox.h"

#include <QThreadPool>
#include <memory>
#include <type_traits>

// Runs `work` on a thread of the shared pool, then `deliver` with its result on the thread of
// `context` (a window's), from its event loop. Nothing waits for the work: when `context` is
// gone before the work ends, the result is dropped on the worker.
template <typename Work, typename Deliver> void RunOffThread(QObject *context, Work work, Deliver deliver)
{
    using Result = std::invoke_result_t<Work &>;
    auto *mailbox = new ThreadMailbox(context);
    QThreadPool::globalInstance()->start([address = mailbox->address(), mailbox, work = std::move(work),
                                          deliver = std::move(deliver)]() mutable {
        auto result = std::make_shared<Result>(work());
        address->post([mailbox, result, deliver = std::move(deliver)]() mutable {
            mailbox->deleteLater();
            deliver(std::move(*result));
        });
    });
}
