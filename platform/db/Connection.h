#pragma once

#include "DatabaseProblem.h"

#include <QByteArray>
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

    // A connection of its own on the same file, with the same key, for a worker that reads:
    // its reading neither waits for this connection's users nor holds them up, and it sees
    // what they have committed. The engine derives the key once for each reader it opens, so
    // this may take as long as a sign-in's derivation: call it on the worker, never on a
    // window's thread. A reader let go is kept for the next worker until releaseUnused().
    // Null, with the cause in *problem, when it cannot be opened.
    std::shared_ptr<Connection> openReader(DatabaseProblem *problem = nullptr) const;
    // The same for a worker that writes (in one transaction, mostly): a connection that may
    // write, opened anew each time (a key derivation, as for a reader) and closed when the
    // worker lets go. Call it on the worker.
    std::shared_ptr<Connection> openWriter(DatabaseProblem *problem = nullptr) const;

    sqlite3 *handle() const { return m_db; }
    QString filePath() const { return m_filePath; }
    // The text and the engine's result code (extended form) of the last failure on this handle,
    // from whichever thread. A thread that wants its own call's failure holds a HandleLock
    // across the call and the reading, as Statement does.
    QString lastErrorText() const;
    int lastResultCode() const;
    // The last failure of this connection as a problem of its file.
    DatabaseProblem lastProblem() const;
    bool isReadOnly() const;

    // Runs statements that take no parameters and return no rows. A failure's cause goes to
    // *error in Persian (the engine's own text to the log).
    [[nodiscard]] bool exec(const QString &sql, QString *error = nullptr);
    // Ends the open transaction without its writes. A failure goes to the log: the failure
    // that led here is the one to tell, and the engine undoes the transaction in any case
    // when the connection closes.
    void rollBack();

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
    Connection(sqlite3 *db, QString filePath, QByteArray key);
    static void rowChanged(void *self, int operation, const char *database, const char *table, qint64 id);

    sqlite3 *m_db = nullptr;
    QString m_filePath;
    QString m_fileKey;
    QByteArray m_key; // the password the file was opened with, for its readers
    std::mutex m_watchersLock;
    std::map<int, ChangeWatcher> m_watchers;
    int m_lastWatcher = 0;
};
