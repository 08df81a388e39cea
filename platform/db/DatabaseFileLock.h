#pragma once

#include <QString>
#include <memory>

class QIODevice;

// The database engine's exclusive lock on a database file, taken from outside the engine:
// while it is held no program can read or write the file through the engine, and the file is
// known to be whole (no other program is in the middle of a write). It needs no key and works
// on a damaged file too.
//
// The file is read through the lock's own handle only: on POSIX systems closing any other
// handle of this process on the file would drop the lock.
class DatabaseFileLock
{
public:
    enum class Result
    {
        Locked,
        InUse,      // another program (or connection) holds a lock on the file
        HotJournal, // a write was cut off: its journal or write-ahead log waits beside the file
        Failed      // the file could not be opened or locked; see error()
    };

    explicit DatabaseFileLock(const QString &database);
    ~DatabaseFileLock();
    DatabaseFileLock(const DatabaseFileLock &) = delete;
    DatabaseFileLock &operator=(const DatabaseFileLock &) = delete;

    // Takes the lock without waiting; a file with a journal of an unfinished write is not kept
    // locked (HotJournal), as the engine would roll that journal into whatever file then bears
    // the database's name.
    Result lock();
    bool isLocked() const;
    // The Persian cause of a failed lock().
    QString error() const { return m_error; }

    // The file, read from its start through the lock's handle; null when not locked.
    QIODevice *content();

    // Lets go of the lock and of the file.
    void release();

    // Whether a journal or write-ahead log of an unfinished write lies beside `database`.
    static bool hasHotJournal(const QString &database);

private:
    struct Handle;
    QString m_database;
    std::unique_ptr<Handle> m_handle;
    QString m_error;
};
