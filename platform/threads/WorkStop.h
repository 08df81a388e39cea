#pragma once

#include <atomic>
#include <memory>

// Tells work on a worker thread that its result is no longer wanted (see OffThread.h). The
// work looks at it often, at least once a frame (16 ms) of its own work, and ends soon after
// it answers true; what the work returns then is dropped. Copies share one answer, so the
// work may hand it on to whatever it calls, as a `std::function<bool()>` too.
class WorkStop
{
public:
    // A stop that never comes (for work run where nobody abandons it, such as a test).
    WorkStop() = default;

    bool requested() const { return m_flag && m_flag->load(std::memory_order_relaxed); }
    bool operator()() const { return requested(); }

private:
    friend class WorkStopSource;
    explicit WorkStop(std::shared_ptr<const std::atomic<bool>> flag) : m_flag(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> m_flag;
};

// The side that abandons the work: hands out the WorkStop and requests it.
class WorkStopSource
{
public:
    WorkStop stop() const { return WorkStop(m_flag); }
    void request() { m_flag->store(true, std::memory_order_relaxed); }
    bool requested() const { return m_flag->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag = std::make_shared<std::atomic<bool>>(false);
};
