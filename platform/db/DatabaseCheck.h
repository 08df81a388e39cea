#pragma once

#include "DatabaseProblem.h"
#include "TableLayout.h"

#include <QList>
#include <QString>
#include <memory>

class Connection;

// Checks that a database is what the program expects, for the database at start-up and for
// files the user brings (a backup to restore, a database to convert). Each gives the first
// problem found, or none.
namespace DatabaseCheck {

// What a layout check demands beyond the tables of the layout with their columns.
struct LayoutRules
{
    // The database checked, by the name the connection knows it under: "main" for the file it
    // opened, or the fixed name of an attached one.
    QString schema = QStringLiteral("main");
    // The columns stand in the layout's order, as for a database the program writes by
    // position. Files that are only read by column name may order them differently.
    bool columnsInOrder = true;
    // Nothing but plain tables (and their indexes): no trigger, view or virtual table, none of
    // which the program makes. Files from outside are held to this, so that reading or writing
    // their tables runs nothing but the program's own statements.
    bool onlyPlainTables = false;
};

// Every table of `layout` is a plain table of the database and holds its columns (names
// compare without regard to letter case). Further tables or columns are allowed.
DatabaseProblem layout(const std::shared_ptr<Connection> &db,
                       const QList<TableLayout> &layout = TableLayout::current(),
                       const LayoutRules &rules = {});

// The engine's page check of the database `schema`: every page of its file authenticates with
// the key, so no byte differs from what the engine wrote. Reads the whole file, decrypts nothing.
DatabaseProblem pages(const std::shared_ptr<Connection> &db, const QString &schema = QStringLiteral("main"));

// The engine's structural check of the b-trees. It reads every page in use through the engine,
// which authenticates each page it decrypts, so a file that passes holds no altered page that
// a query could read.
DatabaseProblem structure(const std::shared_ptr<Connection> &db);

// The file's layout mark is not higher than the current one (TableLayout::CurrentMark): a file
// that a later version of the program made is told as such.
DatabaseProblem layoutMark(const std::shared_ptr<Connection> &db);

// Both checks: every page of the file authenticates, and the b-trees are sound.
DatabaseProblem integrity(const std::shared_ptr<Connection> &db);

// Opens `filePath` read-only with `password` and runs both checks; nothing in the file changes.
// A file of the older encryption format is told as such.
DatabaseProblem file(const QString &filePath, const QString &password,
                     const QList<TableLayout> &layout = TableLayout::current());

// Opens a private copy of a file the user brought from outside (a backup to restore, an old
// database to convert) and checks it before anything uses it: bytes that can be an encrypted
// database, the password, the structural check, then `layout` under `rules` with
// onlyPlainTables. A copy in the older encryption format is first migrated in place; the
// user's own file is never opened. Gives the connection, open for reading and writing, or
// null with the cause in *problem (its chosenFileText() is what the user is told).
std::shared_ptr<Connection> openPrivateCopy(const QString &privateCopy, const QString &password,
                                            const QList<TableLayout> &layout, LayoutRules rules,
                                            DatabaseProblem *problem);

} // namespace DatabaseCheck
