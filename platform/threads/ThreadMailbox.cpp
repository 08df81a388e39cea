#include "ThreadMailbox.h"

bool ThreadMailbox::Address::post(std::function<void()> job)
{
    const std::lock_guard guard(m_lock);
    if (!m_box)
        return false;
    const bool announce = m_jobs.empty();
    m_jobs.push_back(std::move(job));
    // The queued call carries nothing: the jobs stay behind the lock. One call runs every job
    // posted before it runs.
    if (announce)
        QMetaObject::invokeMethod(m_box, "runPosted", Qt::QueuedConnection);
    return true;
}

ThreadMailbox::ThreadMailbox(QObject *parent) : QObject(parent), m_address(std::make_shared<Address>())
{
    m_address->m_box = this;
}

ThreadMailbox::~ThreadMailbox()
{
    std::vector<std::function<void()>> dropped;
    const std::lock_guard guard(m_address->m_lock);
    m_address->m_box = nullptr;
    dropped.swap(m_address->m_jobs);
}

void ThreadMailbox::runPosted()
{
    std::vector<std::function<void()>> jobs;
    {
        const std::lock_guard guard(m_address->m_lock);
        jobs.swap(m_address->m_jobs);
    }
    for (const auto &job : jobs)
        job();
}
