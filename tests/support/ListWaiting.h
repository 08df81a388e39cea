#pragma once

#include "db/LazyListModel.h"

#include <QEventLoop>
#include <QTimer>

// Waiting for a list as a test or a benchmark does, where the program itself never waits: it
// shows what it has and takes the rest as it arrives. Header only, so that the benchmarks
// share it.

// Waits until the list's background search has shown its rows; false when `timeoutMs`
// passed first (a test gives its patience, PatienceMs).
inline bool WaitForSearch(LazyListModel &model, int timeoutMs)
{
    if (!model.isSearching())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&model, &LazyListModel::searchFinished, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    while (model.isSearching() && timeout.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !model.isSearching();
}

// Waits for the search (up to `timeoutMs`), then reads every remaining row's ID into the list;
// false when the search did not end in time or the database could not be read.
inline bool FetchAll(LazyListModel &model, int timeoutMs)
{
    bool ok = WaitForSearch(model, timeoutMs);
    while (ok && model.canFetchMore({})) {
        const int before = model.rowCount();
        model.fetchMore({});
        ok = model.lastError().isEmpty() && (!model.canFetchMore({}) || model.rowCount() > before);
    }
    return ok;
}
