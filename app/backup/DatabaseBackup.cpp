#include "DatabaseBackup.h"

#include "credentials/SignInRecord.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "db/DatabaseCheck.h"
#include "db/DatabaseFileLock.h"
#include "db/EngineCopy.h"
#include "db/Statement.h"
#include "files/PendingFile.h"
#include "files/SameBytes.h"
#include "settings/AppSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <future>

using namespace Qt::StringLiterals;

namespace {

const QString CopySchema = u"checked_copy"_s;

// Ends a read transaction however the copy ends.
struct ReadTransaction
{
    std::shared_ptr<Connection> db;
    bool open = false;
    explicit ReadTransaction(std::shared_ptr<Connection> connection) : db(std::move(connection))
    {
        // The first read takes the shared lock that keeps every writer out until the end.
        open = db->exec(u"BEGIN"_s) && db->exec(u"SELECT count(*) FROM sqlite_master"_s);
    }
    ~ReadTransaction()
    {
        // A read transaction has nothing to keep.
        if (open)
            db->rollBack();
    }
};

// The copy must open with the key as a database: it is a byte copy, so it shares the
// database's salt and is attached with the key the connection already derived; reading its
// schema decrypts and authenticates its first pages.
bool copyOpens(const std::shared_ptr<Connection> &db, const QString &copy, QString *error)
{
    Statement attach(db, u"ATTACH DATABASE ? AS "_s + CopySchema);
    if (!attach.bind(1, copy) || !attach.run()) {
        *error = u"نسخه پشتيبان باز نشد: %1"_s.arg(attach.problem().cause());
        return false;
    }
    QString problem;
    {
        Statement schema(db, u"SELECT count(*) FROM "_s + CopySchema + u".sqlite_master"_s);
        if (schema.step() != Statement::Step::Row)
            problem = schema.problem().cause();
    }
    QString detachError;
    if (!db->exec(u"DETACH DATABASE "_s + CopySchema, &detachError)) {
        *error = u"نسخه پشتيبان از بانک اطلاعات جدا نشد: %1"_s.arg(detachError);
        return false;
    }
    if (!problem.isEmpty()) {
        *error = u"نسخه پشتيبان سالم نيست: %1"_s.arg(problem);
        return false;
    }
    return true;
}

// Whether the sign-in window could sign anyone in with the first row of Table_User, the one
// it offers.
bool hasSignInRow(const std::shared_ptr<Connection> &db)
{
    Statement first(db, u"SELECT \"UserName\", \"Password\" FROM \"Table_User\" ORDER BY rowid LIMIT 1"_s);
    return first.step() == Statement::Step::Row &&
           SignInRecord::canSignInWith(first.value(0), first.value(1));
}

QString hotJournalCause()
{
    return u"برنامه ديگري نوشتن در بانک اطلاعات را نيمه کاره رها کرده است؛ دوباره امتحان کنيد."_s;
}

bool copyIsTheDatabase(const QString &database, const PendingFile &copy, QString *error)
{
    QString readError;
    if (SameBytes(database, copy.temporaryPath(), &readError))
        return true;
    *error = readError.isEmpty() ? u"نسخه پشتيبان با بانک اطلاعات يکي نيست."_s : readError;
    return false;
}

bool backUpThroughEngine(const std::shared_ptr<Connection> &db, PendingFile &pending, QString *error)
{
    if (!pending.create(error))
        return false;
    const DatabaseProblem problem =
        EngineCopy::copy(db, pending.temporaryPath(), AppSettings::databasePassword());
    if (problem) {
        problem.log();
        *error = problem.filePath() == db->filePath() ? problem.readText()
                                                      : u"نسخه پشتيبان نوشته نشد: %1"_s.arg(problem.cause());
        return false;
    }
    return pending.commit(error);
}

} // namespace

bool IsSameFile(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

bool BackUpDatabase(const QString &database, const QString &target, QString *error)
{
    if (IsSameFile(database, target)) {
        *error = u"نسخه پشتيبان نمي تواند روي خود بانک اطلاعات نوشته شود."_s;
        return false;
    }
    // A connection of the backup's own: whatever the windows' connection is reading meanwhile
    // (a long list is read for a while), the backup neither waits for it nor leaves anything
    // on it, so a failed backup cannot stand in the way of the next.
    auto db = Connection::openPrivate(database, AppSettings::databasePassword(), error);
    if (!db)
        return false;
    PendingFile pending(target);
    DatabaseProblem damage;
    bool logged = false;
    {
        const ReadTransaction lock(db);
        if (!lock.open) {
            *error = db->lastProblem().readText();
            return false;
        }
        // Commits that wait in a write-ahead log beside the file are not in its bytes: the
        // engine copies the database with them (below, once this read has ended).
        logged = EngineCopy::usesWriteAheadLog(db);
        if (!logged) {
            // While the bytes are copied, a second thread has the engine authenticate every page
            // of the database (the file cannot change under the read transaction). The copy is
            // then compared with the database byte for byte: a copy equal to a database whose
            // every page authenticates is a sound backup, checked without authenticating it all
            // a second time.
            auto pageCheck = std::async(std::launch::async, [db] { return DatabaseCheck::pages(db); });
            const bool copied =
                pending.copyFrom(database, error) && copyIsTheDatabase(database, pending, error);
            damage = pageCheck.get();
            if (!copied)
                return false;
        }
    }
    if (logged)
        return backUpThroughEngine(db, pending, error);
    if (damage) {
        damage.log();
        *error = damage.readText();
        return false;
    }
    return copyOpens(db, pending.temporaryPath(), error) && pending.commit(error);
}

DatabaseRestore::DatabaseRestore(const QString &database) : m_database(QFileInfo(database).absoluteFilePath())
{
}

DatabaseRestore::~DatabaseRestore() = default;

bool DatabaseRestore::prepare(const QString &chosenFile, QString *cause)
{
    m_pending.reset();
    if (IsSameFile(chosenFile, m_database)) {
        *cause = u"فايل انتخاب شده خود بانک اطلاعات برنامه است."_s;
        return false;
    }
    auto pending = std::make_unique<PendingFile>(m_database);
    if (!pending->copyFrom(chosenFile, cause))
        return false;
    // What is checked is the copy that will take the database's place, not the chosen file.
    DatabaseProblem problem;
    bool signInRow = false;
    {
        auto copy = DatabaseCheck::openPrivateCopy(pending->temporaryPath(), AppSettings::databasePassword(),
                                                   TableLayout::current(), {}, &problem);
        // What takes the database's place is also authenticated page by page, free pages included.
        if (copy) {
            problem = DatabaseCheck::pages(copy);
            // A layout of a later version may hold what this version would not keep whole.
            if (!problem)
                problem = DatabaseCheck::layoutMark(copy);
            problem.log();
            signInRow = !problem && hasSignInRow(copy);
        }
    }
    if (problem) {
        *cause = problem.chosenFileText();
        return false;
    }
    if (!signInRow) {
        *cause = u"در جدول «Table_User» اين بانک اطلاعات کاربري با رمز ورود نيست؛ پس از بازگرداني هيچ رمزي "
                 u"پذيرفته نمي شد."_s;
        return false;
    }
    m_pending = std::move(pending);
    return true;
}

bool DatabaseRestore::swap(QString *error)
{
    auto refuse = [error](const QString &cause) {
        *error = cause + u" بانک اطلاعات تغييري نکرد."_s;
        return false;
    };
    if (!m_pending)
        return refuse(u"فايل بازگرداني آماده نيست."_s);
    const QFileInfo database(m_database);
    m_sideCopy = database.dir().filePath(database.completeBaseName() + u"-"_s +
                                         QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmmss"_s) +
                                         u"."_s + database.suffix());

    // The program's own windows let go of the database first: the file must not be replaced
    // under them (on Windows a file held open cannot be replaced at all). Should the restore
    // stop short, they open it again.
    const QList<QPointer<DataControl>> closed = DataControl::closeAllOn(m_database);
    Connection::releaseUnused();
    auto refuseAndReopen = [&](const QString &cause) {
        const QString notBack = DataControl::reopen(closed);
        refuse(cause);
        // Another program may hold the file locked for longer than a read waits: the windows
        // read it again when they next become active.
        if (!notBack.isEmpty())
            *error += u"\n"_s + notBack + u"\nفهرست ها پس از آزاد شدن بانک اطلاعات دوباره خوانده مي شوند."_s;
        return false;
    };
    if (Connection::openCount(m_database) > 0)
        return refuseAndReopen(u"بانک اطلاعات هنوز در برنامه باز است."_s);

    // The side copy and the swap happen under the engine's exclusive lock: no other program is
    // in the middle of a write, and none starts one until the new file is in place.
    DatabaseFileLock lock(m_database);
    if (database.exists()) {
        switch (lock.lock()) {
        case DatabaseFileLock::Result::Locked:
            break;
        case DatabaseFileLock::Result::InUse:
            return refuseAndReopen(u"برنامه ديگري در حال کار با بانک اطلاعات است؛ آن را ببنديد و دوباره "
                                   u"امتحان کنيد."_s);
        case DatabaseFileLock::Result::HotJournal:
            return refuseAndReopen(hotJournalCause());
        case DatabaseFileLock::Result::Failed:
            return refuseAndReopen(u"بانک اطلاعات براي بازگرداني قفل نشد: %1"_s.arg(lock.error()));
        }
        // The side copy keeps the replaced file as it is, also when it no longer opens (a
        // damaged database is what a restore is often for). It is read through the lock.
        PendingFile side(m_sideCopy);
        QString cause;
        if (!side.copyFrom(*lock.content(), &cause) || !side.commit(&cause))
            return refuseAndReopen(u"نسخه کنار گذاشته بانک اطلاعات ساخته نشد: %1"_s.arg(cause));
    } else if (DatabaseFileLock::hasHotJournal(m_database)) {
        return refuseAndReopen(hotJournalCause());
    }
#ifdef Q_OS_WIN
    // A file held open cannot be replaced here; its share mode now keeps other programs out.
    lock.release();
#endif
    QString cause;
    if (!m_pending->commit(&cause)) {
        QFile::remove(m_sideCopy);
        return refuseAndReopen(cause);
    }
    return true;
}
