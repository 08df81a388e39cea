#pragma once

#include <QString>

// Why a database file could not be opened, read or written, as the user is told it: a
// Persian text naming the file and the cause. The engine's own (English) description is
// kept apart and goes only to the log.
class DatabaseProblem
{
public:
    enum class Kind
    {
        None,
        FileMissing,
        Locked,   // another program (or another connection) holds the file
        ReadOnly, // the file or its folder refuses writes
        DiskFull,
        NotADatabase, // wrong password, or not a Korvel database at all
        OlderFormat,  // a database of the older encryption format, readable after migration
        Damaged,      // fails the integrity check, or is cut short
        MissingTable,
        MissingColumn,
        ColumnOrder, // the columns are there, but not in their fixed order
        NotATable,   // the name exists, but as a view or something else
        IoError,
        NoCipher, // the engine has no encryption: the file would be read in the clear
        EngineTooOld,
        NotADatabaseFile, // the bytes cannot be a database at all (empty, not whole pages)
        Unencrypted,      // a database file without encryption
        ForeignObject,    // a trigger, view or virtual table, which the program never makes
        NewerLayout,      // made by a later version of the program, in a layout of its own
        Other
    };

    DatabaseProblem() = default;
    DatabaseProblem(Kind kind, QString filePath, QString detail = {});

    // The problem an engine result code stands for (primary or extended code).
    static DatabaseProblem fromResultCode(int resultCode, const QString &filePath, const QString &detail);
    static DatabaseProblem missingTable(const QString &filePath, const QString &table);
    static DatabaseProblem missingColumn(const QString &filePath, const QString &table,
                                         const QString &column);
    static DatabaseProblem columnOrder(const QString &filePath, const QString &table);
    static DatabaseProblem notATable(const QString &filePath, const QString &table,
                                     const QString &actualType);
    static DatabaseProblem foreignObject(const QString &filePath, const QString &name, const QString &type);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    explicit operator bool() const { return !isNone(); }
    QString filePath() const { return m_filePath; }
    QString fileName() const;
    // The engine's own description, for the log only.
    QString detail() const { return m_detail; }
    QString table() const { return m_table; }
    QString column() const { return m_column; }
    // A lock goes away by itself: trying again may succeed.
    bool isTransient() const { return m_kind == Kind::Locked; }

    // The cause alone, in Persian ("...قفل است").
    QString cause() const;
    // "The database «KVDB.mdb» could not be opened: <cause>".
    QString openText() const;
    // "The database «KVDB.mdb» could not be read: <cause>".
    QString readText() const;
    // "The change could not be written to the database «KVDB.mdb»: <cause>".
    QString writeText() const;
    // The cause as told of a file the user chose (a backup to restore, an old database to
    // convert), which the program checks through a private copy: it speaks of "this file" and
    // names no file.
    QString chosenFileText() const;

    // Writes the file, the kind and the engine's description to the log.
    void log() const;

    // The text of a read that found no database open.
    static QString noDatabaseText();

private:
    // A problem of the table layout, naming the table (and the column).
    static DatabaseProblem ofLayout(Kind kind, const QString &filePath, const QString &table,
                                    const QString &column, const QString &detail);

    Kind m_kind = Kind::None;
    QString m_filePath;
    QString m_detail;
    QString m_table;
    QString m_column;
};
