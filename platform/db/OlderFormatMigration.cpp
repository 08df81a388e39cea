/*
 * Migrates an older-format encrypted database by working on copies. It makes a side copy of the
 * original and a working copy, runs the engine's cipher_migrate on the working copy, then opens it
 * read-only and checks its integrity. Only then does the working copy get the original's
 * permissions and get renamed over the file, after which the side copy is removed. Any failure
 * removes the working copy and its journal, logs the problem and returns it, leaving the file
 * untouched and the side copy in place.
 */
#include "OlderFormatMigration.h"

#include "Connection.h"
#include "DatabaseCheck.h"
#include "SqlCipher.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace OlderFormatMigration {

namespace {

// Runs the engine's migration on the file `path`; true when it reports success.
bool runMigration(const QString &path, const QString &password, QString *detail)
{
    sqlite3 *db = nullptr;
    bool migrated = false;
    // The engine writes the migrated database to a new file beside `path` first.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, Connection::BusyTimeoutMs);
        const QByteArray key = password.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "PRAGMA cipher_migrate", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            migrated = sqlite3_column_int(stmt, 0) == 0;
        // This runs on every path, including when keying or preparing failed and stmt is still
        // null.
        sqlite3_finalize(stmt);
    }
    *detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
    // Close runs even when open failed, since open may still hand back a handle on error.
    sqlite3_close_v2(db);
    return migrated;
}

bool replaceFile(const QString &from, const QString &to, QString *detail)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    *detail = QString::fromStdString(error.message());
    return !error;
}

} // namespace

QString sideCopyPath(const QString &filePath)
{
    return filePath + u".before-migration"_s;
}

DatabaseProblem migrate(const QString &filePath, const QString &password)
{
    const QString side = sideCopyPath(filePath);
    const QString work = filePath + u".migrating"_s;
    auto cleanUp = [&] {
        QFile::remove(work);
        QFile::remove(work + u"-journal"_s);
    };
    auto fail = [&](DatabaseProblem::Kind kind, const QString &detail) {
        cleanUp();
        DatabaseProblem problem(kind, filePath, detail);
        problem.log();
        return problem;
    };

    // The original, kept beside the file until the migrated file has taken its place.
    QFile::remove(side);
    if (!QFile::copy(filePath, side))
        return fail(DatabaseProblem::Kind::IoError, u"cannot make the side copy"_s);
    // QFile::copy will not overwrite, so a working copy left by an earlier failed run is removed
    // first.
    cleanUp();
    if (!QFile::copy(filePath, work))
        return fail(DatabaseProblem::Kind::IoError, u"cannot make the working copy"_s);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);

    QString detail;
    if (!runMigration(work, password, &detail))
        return fail(DatabaseProblem::Kind::NotADatabase, u"cipher_migrate failed: "_s + detail);

    // The migrated copy must open in the current format and be sound before it replaces anything.
    {
        DatabaseProblem problem;
        if (auto migrated = Connection::connect(work, password, Connection::Mode::ReadOnly, &problem))
            problem = DatabaseCheck::integrity(migrated);
        if (problem)
            return fail(problem.kind(), u"migrated copy: "_s + problem.detail());
    }
    // The migrated file takes the original's permissions before the rename, so the file keeps them
    // after replacement.
    QFile::setPermissions(work, QFileInfo(filePath).permissions());
    // std::filesystem::rename replaces the existing target in one step.
    if (!replaceFile(work, filePath, &detail))
        return fail(DatabaseProblem::Kind::IoError, u"cannot put the migrated file in place: "_s + detail);
    QFile::remove(side);
    return {};
}

} // namespace OlderFormatMigration
