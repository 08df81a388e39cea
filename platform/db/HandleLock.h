#pragma once

#include "SqlCipher.h"

// Holds the engine's own lock of one database handle for as long as it lives. A call and the
// reading of its error text under one HandleLock belong together: a thread that shares the
// handle cannot put its own failure's text in between.
class HandleLock
{
public:
    explicit HandleLock(sqlite3 *db) : m_mutex(db ? sqlite3_db_mutex(db) : nullptr)
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~HandleLock() { sqlite3_mutex_leave(m_mutex); }
    HandleLock(const HandleLock &) = delete;
    HandleLock &operator=(const HandleLock &) = delete;

private:
    sqlite3_mutex *m_mutex;
};
