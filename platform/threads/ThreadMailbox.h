#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Brings what other threads finished back to the thread of one object, a window's thread: a
// worker posts a job to the mailbox's address, and the job runs later on the mailbox's thread,
// from its event loop. A job posted when the mailbox is gone is dropped, so a worker may
// outlive the window it works for, and the window never waits for it. Jobs cross between the
// threads under a lock of the address, never inside the event that announces them.
class ThreadMailbox : public QObject
{
    Q_OBJECT
public:
    class Address
    {
    public:
        // Hands `job` to the mailbox; false (and the job dropped) when the mailbox is gone.
        bool post(std::function<void()> job);

    private:
        friend class ThreadMailbox;
        std::mutex m_lock;
        ThreadMailbox *m_box = nullptr;
        std::vector<std::function<void()>> m_jobs;
    };

    explicit ThreadMailbox(QObject *parent = nullptr);
    ~ThreadMailbox() override;

    // What a worker keeps to post to this mailbox; it may outlive the mailbox.
    std::shared_ptr<Address> address() const { return m_address; }

private:
    Q_INVOKABLE void runPosted();

    std::shared_ptr<Address> m_address;
};
