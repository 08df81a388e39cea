#pragma once

#include "db/Connection.h"
#include "db/SqlCipher.h"
#include "db/Statement.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Slows down every thread but the test's own inside the database engine while it works for a
// connection (a short pause every few hundred of the engine's steps), so that a worker's read
// of a table lasts long whatever the speed of the machine, and counts the engine's progress
// calls of those threads. The engine holds the connection's lock during each call, so a pause
// never lasts longer than a moment: the test's thread waits at most that long for the
// connection.
class SlowedWorkerReads
{
public:
    explicit SlowedWorkerReads(std::shared_ptr<Connection> connection,
                               std::chrono::microseconds pause = std::chrono::milliseconds(2))
        : m_connection(std::move(connection)), m_pause(pause)
    {
        sqlite3_progress_handler(m_connection->handle(), InstructionsPerCall, &SlowedWorkerReads::progress,
                                 this);
    }
    ~SlowedWorkerReads() { sqlite3_progress_handler(m_connection->handle(), 0, nullptr, nullptr); }
    SlowedWorkerReads(const SlowedWorkerReads &) = delete;
    SlowedWorkerReads &operator=(const SlowedWorkerReads &) = delete;

    // Progress calls of other threads so far.
    int workerCalls() const { return m_workerCalls; }
    // The progress calls that reading every row of `sql` makes on the test's thread.
    int callsToRead(const QString &sql)
    {
        const int before = m_testThreadCalls;
        Statement read(m_connection, sql);
        while (read.step() == Statement::Step::Row) {
        }
        return m_testThreadCalls - before;
    }

private:
    static constexpr int InstructionsPerCall = 100;

    static int progress(void *context)
    {
        auto *self = static_cast<SlowedWorkerReads *>(context);
        if (std::this_thread::get_id() == self->m_testThread) {
            ++self->m_testThreadCalls;
        } else {
            ++self->m_workerCalls;
            std::this_thread::sleep_for(self->m_pause);
        }
        return 0;
    }

    std::shared_ptr<Connection> m_connection;
    std::chrono::microseconds m_pause;
    const std::thread::id m_testThread = std::this_thread::get_id();
    std::atomic<int> m_workerCalls{0};
    int m_testThreadCalls = 0;
};
