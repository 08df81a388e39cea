#pragma once

#include <QObject>
#include <functional>

// Windows that open without the user asking for them just then: a late answer of the update
// check, a failure that work in the background tells. While a task runs behind its progress
// window (see BehindProgress.h), which may hold the database's write lock, they wait, so that
// nothing stands over the progress window and no question waits for the user while the lock is
// held. They open, in the order they came, once the last such task has ended.
namespace UnaskedWindows {

// Runs `open` (which opens the window) on the thread of `context` now, when no task runs, or
// once none does; never when `context` is gone first.
void open(QObject *context, std::function<void()> open);

// Whether a task holds the unasked windows back.
bool areHeld();

// Held by a task for as long as it runs.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;
};

} // namespace UnaskedWindows
