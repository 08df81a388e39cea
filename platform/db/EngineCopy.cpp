#include "EngineCopy.h"

#include "Connection.h"
#include "DatabaseCheck.h"
#include "HandleLock.h"
#include "Statement.h"

using namespace Qt::StringLiterals;

namespace EngineCopy {

bool usesWriteAheadLog(const std::shared_ptr<Connection> &db)
{
    Statement mode(db, u"PRAGMA journal_mode"_s);
    return mode.step() == Statement::Step::Row && mode.text(0).compare(u"wal"_s, Qt::CaseInsensitive) == 0;
}

DatabaseProblem copy(const std::shared_ptr<Connection> &source, const QString &target,
                     const QString &password)
{
    DatabaseProblem problem;
    const auto copy = Connection::connect(target, password, Connection::Mode::Create, &problem);
    if (!copy)
        return problem;
    {
        const HandleLock sourceLock(source->handle());
        const HandleLock copyLock(copy->handle());
        sqlite3_backup *backup = sqlite3_backup_init(copy->handle(), "main", source->handle(), "main");
        if (!backup)
            return copy->lastProblem();
        // All pages in one step, under one read transaction of the source.
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE) {
            // A page that does not authenticate or make sense is the source's; a write that
            // fails (a full disk) is the copy's.
            const int code = stepped & 0xff;
            const bool sourcePage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
            return DatabaseProblem::fromResultCode(stepped, sourcePage ? source->filePath() : target,
                                                   copy->lastErrorText());
        }
        if (finished != SQLITE_OK)
            return copy->lastProblem();
    }
    // The copy took the source's mark of a write-ahead log; as a file of its own it keeps none.
    if (!copy->exec(u"PRAGMA journal_mode = DELETE"_s))
        return copy->lastProblem();
    return DatabaseCheck::pages(copy);
}

} // namespace EngineCopy
