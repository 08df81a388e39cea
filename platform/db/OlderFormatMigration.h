#pragma once

#include "DatabaseProblem.h"

#include <QString>

// Brings a database of the older (version 3) encryption format to the current format. The
// work happens on a copy beside the file, which replaces the file in one rename only when it
// has been migrated and checked; until then the original stays as it was, with a side copy
// of it kept under sideCopyPath(). So the file is never left half migrated.
namespace OlderFormatMigration {

// Where the original is kept while the migration runs.
QString sideCopyPath(const QString &filePath);

// Migrates `filePath` in place. Nothing may hold the file open. Gives no problem on success;
// otherwise the file is unchanged.
DatabaseProblem migrate(const QString &filePath, const QString &password);

} // namespace OlderFormatMigration
