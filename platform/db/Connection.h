#pragma once

#include "DatabaseProblem.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

struct sqlite3;

// One open, keyed connection to an encrypted database file. Connections are shared:
// every window that opens the same file with the same password gets the same
// connection, so the slow key derivation happens once per process.
class Connection
{
public:
    enum class Mode
    {
        ReadWrite, // an existing file
        ReadOnly,  // an existing file that must not change (files the user brings)
        Create     // a new file (the build's generator, tests)
    };

    // How long a statement waits for another connection's lock before it reports the lock.
    static constexpr int BusyTimeoutMs = 2000;

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file; never creates one. On failure returns null and
    // puts a message naming the file and the cause into *error.
    static std::shared_ptr<Connection> open(const QString &filePath, const QString &password,
                                            QString *error = nullptr);
    // The same, telling why it failed as a problem (kind, Persian text, detail for the log).
    static std::shared_ptr<Connection> openShared(const QString &filePath, const QString &password,
                                                  DatabaseProblem *problem);

    // Opens without sharing (used by checks of files the user chose and by the generator).
    static std::shared_ptr<Connection> openPrivate(const QString &filePath, const QString &password,
                                                   QString *error = nullptr, bool create = false);
    // The general form: opens `filePath` in `mode`, or tells why it cannot in *problem. A file of
    // the older encryption format is told as DatabaseProblem::Kind::OlderFormat, apart from a
    // wrong password.
    static std::shared_ptr<Connection> connect(const QString &filePath, const QString &password, Mode mode,
                                               DatabaseProblem *problem);

    sqlite3 *handle() const { return m_db; }
    QString filePath() const { return m_filePath; }
    QString lastErrorText() const;
    // The engine's result code of the last failure (extended form).
    int lastResultCode() const;
    // The last failure of this connection as a problem of its file.
    DatabaseProblem lastProblem() const;
    bool isReadOnly() const;

    // Runs statements that take no parameters and return no rows. A failure's cause goes to
    // *error in Persian (the engine's own text to the log).
    bool exec(const QString &sql, QString *error = nullptr);

    // Drops every shared connection that no window holds any longer.
    static void releaseUnused();
    // How many connections of this process are open on `filePath` (shared or not).
    static int openCount(const QString &filePath);
    // The name under which a file's connections are counted: its path with links followed.
    static QString fileKey(const QString &filePath);

    // The versions of the engine this program runs on, e.g. "4.6.1 community" and "3.46.1".
    static QString cipherVersion();
    static QString engineVersion();

    // Calls `onChange` with the table and the ID of every row this connection inserts,
    // changes or deletes, on the thread that writes, while it writes (so it must not use
    // the connection). Gives a number for unwatchChanges().
    using ChangeWatcher = std::function<void(const char *table, qint64 id)>;
    int watchChanges(ChangeWatcher onChange);
    void unwatchChanges(int watcher);

private:
    Connection(sqlite3 *db, QString filePath);
    static void rowChanged(void *self, int operation, const char *database, const char *table, qint64 id);

    sqlite3 *m_db = nullptr;
    QString m_filePath;
    QString m_fileKey;
    std::mutex m_watchersLock;
    std::map<int, ChangeWatcher> m_watchers;
    int m_lastWatcher = 0;
};
