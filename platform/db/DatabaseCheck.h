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

// Every table of `layout` is a plain table of the database and holds its columns in their
// order (names compare without regard to letter case). Further tables or columns are allowed.
DatabaseProblem layout(const std::shared_ptr<Connection> &db,
                       const QList<TableLayout> &layout = TableLayout::current());

// The engine's integrity checks: every page decrypts and authenticates, and the b-trees are
// sound. Reads the whole file.
DatabaseProblem integrity(const std::shared_ptr<Connection> &db);

// Opens `filePath` read-only with `password` and runs both checks; nothing in the file changes.
// A file of the older encryption format is told as such.
DatabaseProblem file(const QString &filePath, const QString &password,
                     const QList<TableLayout> &layout = TableLayout::current());

} // namespace DatabaseCheck
