#pragma once

#include "TaskProgress.h"

#include <QString>
#include <functional>

class QWidget;

// Runs `work` on a worker thread (see threads/OffThread.h) and returns at once, while the
// window's thread goes on painting and answering. No input reaches any window meanwhile: for
// the first half second none at all, then a progress window with a Cancel button stands over
// every window (see ProgressWindow) and shows how far `work` reports it has come. Cancel asks
// `work` to stop (TaskProgress::isCancelled()); the window stays until it has. Then `done`
// runs on the window's thread, told whether the work ran to its end (false: the user
// cancelled). Should `owner` go first, the work is asked to stop and `done` never runs.
// `work` touches no window and holds its own copies (or shares) of what it reads: what it
// finds goes to `done` through a value both share. Windows that open unasked meanwhile (see
// UnaskedWindows.h) wait until `done` has returned.
void RunBehindProgress(QWidget *owner, const QString &text, std::function<void(TaskProgress &)> work,
                       std::function<void(bool finished)> done);

// How long a task runs before its progress window shows.
constexpr int ProgressShowsAfterMs = 500;
