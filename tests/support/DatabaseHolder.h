#pragma once

#include "SpawnedProgram.h"

#include <QString>
#include <memory>

// Another program at work on a database (database_holder.cpp): Hold keeps a write open until
// the holder goes out of scope; Exclusive does the same under the engine's exclusive lock,
// which keeps readers out too; Crash leaves the journal of a write it never finished, as a
// program that is killed does.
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
    std::unique_ptr<SpawnedProgram> m_program;
    bool m_ready = false;
};
