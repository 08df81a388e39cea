#pragma once

#include <QString>
#include <memory>

struct sqlite3;

// One open, keyed connection to an encrypted database file. Connections are shared:
// every window that opens the same file with the same password gets the same
// connection, so the slow key derivation happens once per process.
class Connection
{
public:
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file; never creates one. On failure returns null and
    // puts a message naming the file and the cause into *error.
    static std::shared_ptr<Connection> open(const QString &filePath, const QString &password,
                                            QString *error = nullptr);

    // Opens without sharing (used by checks of files the user chose and by the generator).
    static std::shared_ptr<Connection> openPrivate(const QString &filePath, const QString &password,
                                                   QString *error = nullptr, bool create = false);

    sqlite3 *handle() const { return m_db; }
    QString filePath() const { return m_filePath; }
    QString lastErrorText() const;

    // Runs statements that take no parameters and return no rows.
    bool exec(const QString &sql, QString *error = nullptr);

    // Drops every shared connection that no window holds any longer.
    static void releaseUnused();

private:
    Connection(sqlite3 *db, QString filePath);
    sqlite3 *m_db = nullptr;
    QString m_filePath;
};
