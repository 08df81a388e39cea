#pragma once

#include <QString>
#include <memory>

class PendingFile;

// Backup and restore of the database file, without windows.

// Writes a consistent copy of `database` to `target`, through a connection of its own: the
// bytes are copied while a read transaction keeps writers out, into a temporary file beside
// the target; every page of the database must authenticate, the copy must equal it byte for
// byte and open with the database's key before it replaces the target. A database that keeps
// commits in a write-ahead log (another program may put it in that mode) is copied by the
// engine instead, its logged commits included. A failed backup leaves the target as it was
// and nothing behind. Refuses a target that is the database itself.
bool BackUpDatabase(const QString &database, const QString &target, QString *error);

// A restore in two steps: prepare() checks a private copy of the chosen file beside the
// database (nothing changes yet); swap() has the program's windows let go of the database,
// takes the engine's exclusive lock on it, keeps the current database file as a dated side
// copy and then puts the checked copy in its place in one rename.
class DatabaseRestore
{
public:
    explicit DatabaseRestore(const QString &database);
    ~DatabaseRestore();
    DatabaseRestore(const DatabaseRestore &) = delete;
    DatabaseRestore &operator=(const DatabaseRestore &) = delete;

    // False, with the reason in *cause, for a file that is the database itself, cannot be
    // read, is not a sound database of the current layout with the program's password, was
    // made by a later version of the program, or has no first sign-in row that the sign-in
    // window can sign in with (nobody could sign in after the restore).
    bool prepare(const QString &chosenFile, QString *cause);
    // False, with the cause in *error, when the database could not be replaced: another
    // program holds it or left a write unfinished, or a copy failed. The database is then as
    // it was and the windows have it open again.
    bool swap(QString *error);
    // The side copy that swap() made of the replaced database.
    QString sideCopy() const { return m_sideCopy; }

private:
    QString m_database;
    std::unique_ptr<PendingFile> m_pending;
    QString m_sideCopy;
};

// Whether two paths name the same file (after following links).
bool IsSameFile(const QString &first, const QString &second);
