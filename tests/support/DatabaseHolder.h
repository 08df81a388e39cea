#pragma once

#include <QString>
#include <sys/types.h>

// Another program at work on a database (database_holder.cpp): Hold keeps a write open until
// the holder goes out of scope; Exclusive does the same under the engine's exclusive lock,
// which keeps readers out too; Crash leaves the journal of a write it never finished, as a
// program that is killed does.
//
// The program is started with posix_spawn, not QProcess: a process forked beside the test's
// threads is more than the ThreadSanitizer runtime can follow, and the tests that use a holder
// also run in that build.
class DatabaseHolder
{
public:
    enum class Mode
    {
        Hold,
        Exclusive,
        Crash
    };

    DatabaseHolder(const QString &database, Mode mode);
    ~DatabaseHolder();
    DatabaseHolder(const DatabaseHolder &) = delete;
    DatabaseHolder &operator=(const DatabaseHolder &) = delete;

    // The write is under way (Hold, Exclusive) or was cut off (Crash).
    bool isReady() const { return m_ready; }

private:
    // Whether "ready" came on the program's output within `timeoutMs`.
    bool waitForReady(int timeoutMs);
    // Whether the program ended within `timeoutMs`.
    bool waitForEnd(int timeoutMs);

    pid_t m_pid = -1;
    int m_input = -1;  // the program's standard input, which it reads to its end
    int m_output = -1; // the program's standard output
    bool m_ready = false;
};
