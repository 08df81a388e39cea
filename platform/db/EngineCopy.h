#pragma once

#include "DatabaseProblem.h"

#include <QString>
#include <memory>

class Connection;

// Copies of a database made by the engine itself, for databases whose file alone does not hold
// every committed change.
namespace EngineCopy {

// Whether `db` keeps its latest commits in a write-ahead log beside the file (another program
// may have put the file in that mode), so that a copy of the file's bytes would miss them.
bool usesWriteAheadLog(const std::shared_ptr<Connection> &db);

// Copies the database of `source` into `target`, an empty file, through the engine's backup:
// page by page from one snapshot, the commits waiting in a write-ahead log included, each page
// read and so authenticated on its way. The copy is keyed with `password`, keeps its changes
// with a rollback journal (it stands alone, without a log beside it) and every page of it, as
// written, authenticates. Gives the problem found, or none.
DatabaseProblem copy(const std::shared_ptr<Connection> &source, const QString &target,
                     const QString &password);

} // namespace EngineCopy
