#pragma once

#include "TaskProgress.h"

#include <QString>
#include <functional>

class QWidget;

// Runs `work` on a worker thread and returns when it has ended, while the window's thread goes
// on painting and answering. No input reaches any window meanwhile: for the first half second
// none at all, then a progress window with a Cancel button stands over every window (see
// ProgressWindow) and shows how far `work` reports it has come. Cancel asks `work` to stop
// (TaskProgress::isCancelled()); the window stays until it has. `work` must not touch any
// window. Returns false when the user cancelled.
bool RunWorkerTask(QWidget *owner, const QString &text, const std::function<void(TaskProgress &)> &work);
