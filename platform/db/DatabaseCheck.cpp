#include "DatabaseCheck.h"

#include "Connection.h"
#include "OlderFormatMigration.h"
#include "SqlNames.h"
#include "Statement.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace DatabaseCheck {

namespace {

// The page size of an encrypted database is a multiple of this.
constexpr qint64 SmallestPage = 512;

// Why the file cannot be an encrypted database, judged from its bytes alone; none when it may be one.
DatabaseProblem problemOfBytes(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {DatabaseProblem::Kind::IoError, filePath, file.errorString()};
    if (file.size() == 0 || file.size() % SmallestPage != 0)
        return {DatabaseProblem::Kind::NotADatabaseFile, filePath,
                u"size %1 is no whole number of pages"_s.arg(file.size())};
    if (file.read(16) == QByteArray("SQLite format 3\0", 16))
        return {DatabaseProblem::Kind::Unencrypted, filePath, u"plain SQLite header"_s};
    return {};
}

// The first trigger, view or virtual table of the database, as a problem.
DatabaseProblem foreignObject(const std::shared_ptr<Connection> &db, const QString &master)
{
    Statement objects(db, u"SELECT type, name, sql FROM "_s + master);
    Statement::Step step;
    while ((step = objects.step()) == Statement::Step::Row) {
        const QString type = objects.text(0);
        if (type == u"trigger"_s || type == u"view"_s)
            return DatabaseProblem::foreignObject(db->filePath(), objects.text(1), type);
        if (type == u"table"_s &&
            objects.text(2).trimmed().startsWith(u"CREATE VIRTUAL"_s, Qt::CaseInsensitive))
            return DatabaseProblem::foreignObject(db->filePath(), objects.text(1), u"virtual table"_s);
    }
    if (step == Statement::Step::Error)
        return objects.problem();
    return {};
}

} // namespace

DatabaseProblem layout(const std::shared_ptr<Connection> &db, const QList<TableLayout> &layout,
                       const LayoutRules &rules)
{
    // The schema name is one the program fixed, quoted as such.
    const QString master = quotedSqlName(rules.schema) + u".sqlite_master"_s;
    if (rules.onlyPlainTables) {
        if (DatabaseProblem found = foreignObject(db, master))
            return found;
    }
    Statement kindOf(db, u"SELECT type FROM "_s + master + u" WHERE name = ? COLLATE NOCASE"_s);
    Statement columnsOf(db, u"SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"_s);
    for (const TableLayout &table : layout) {
        if (!kindOf.reset() || !kindOf.bind(1, table.name))
            return kindOf.problem();
        const Statement::Step found = kindOf.step();
        if (found == Statement::Step::Error)
            return kindOf.problem();
        if (found == Statement::Step::Done)
            return DatabaseProblem::missingTable(db->filePath(), table.name);
        if (kindOf.text(0) != u"table"_s) {
            return DatabaseProblem::notATable(db->filePath(), table.name, kindOf.text(0));
        }

        if (!columnsOf.reset() || !columnsOf.bind(1, table.name) || !columnsOf.bind(2, rules.schema))
            return columnsOf.problem();
        QStringList present;
        Statement::Step step;
        while ((step = columnsOf.step()) == Statement::Step::Row)
            present << columnsOf.text(0);
        if (step == Statement::Step::Error)
            return columnsOf.problem();

        for (const QString &column : table.columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return DatabaseProblem::missingColumn(db->filePath(), table.name, column);
        }
        for (int i = 0; rules.columnsInOrder && i < table.columns.size(); ++i) {
            if (present.at(i).compare(table.columns.at(i), Qt::CaseInsensitive) != 0)
                return DatabaseProblem::columnOrder(db->filePath(), table.name);
        }
    }
    return {};
}

DatabaseProblem pages(const std::shared_ptr<Connection> &db, const QString &schema)
{
    // Pages whose authentication code does not match: no rows when every page is sound. The
    // schema name is one the program fixed, quoted as such.
    Statement cipherCheck(db, u"PRAGMA "_s + quotedSqlName(schema) + u".cipher_integrity_check"_s);
    switch (cipherCheck.step()) {
    case Statement::Step::Row:
        return {DatabaseProblem::Kind::Damaged, db->filePath(), cipherCheck.text(0)};
    case Statement::Step::Error:
        return cipherCheck.problem();
    case Statement::Step::Done:
        break;
    }
    return {};
}

DatabaseProblem layoutMark(const std::shared_ptr<Connection> &db)
{
    Statement mark(db, u"PRAGMA user_version"_s);
    if (mark.step() != Statement::Step::Row)
        return mark.problem();
    if (mark.int64(0) > TableLayout::CurrentMark)
        return {DatabaseProblem::Kind::NewerLayout, db->filePath(),
                u"user_version "_s + QString::number(mark.int64(0))};
    return {};
}

DatabaseProblem integrity(const std::shared_ptr<Connection> &db)
{
    if (DatabaseProblem problem = pages(db))
        return problem;
    return structure(db);
}

DatabaseProblem structure(const std::shared_ptr<Connection> &db)
{
    // The structure of the b-trees: one row "ok" when sound.
    Statement quickCheck(db, u"PRAGMA quick_check"_s);
    switch (quickCheck.step()) {
    case Statement::Step::Row:
        if (quickCheck.text(0) == u"ok"_s)
            return {};
        return {DatabaseProblem::Kind::Damaged, db->filePath(), quickCheck.text(0)};
    case Statement::Step::Error:
        return quickCheck.problem();
    case Statement::Step::Done:
        break;
    }
    return {DatabaseProblem::Kind::Damaged, db->filePath(), u"quick_check gave no answer"_s};
}

DatabaseProblem file(const QString &filePath, const QString &password, const QList<TableLayout> &expected)
{
    DatabaseProblem problem;
    auto db = Connection::connect(filePath, password, Connection::Mode::ReadOnly, &problem);
    if (!db)
        return problem;
    problem = integrity(db);
    if (problem)
        return problem;
    return layout(db, expected);
}

std::shared_ptr<Connection> openPrivateCopy(const QString &privateCopy, const QString &password,
                                            const QList<TableLayout> &expected, LayoutRules rules,
                                            DatabaseProblem *problem)
{
    *problem = problemOfBytes(privateCopy);
    if (*problem) {
        problem->log();
        return nullptr;
    }
    auto db = Connection::connect(privateCopy, password, Connection::Mode::ReadWrite, problem);
    if (!db && problem->kind() == DatabaseProblem::Kind::OlderFormat) {
        // The copy is the program's own, so it is migrated without asking; the user's file
        // stays in its format. The copy needs no side copy of its own.
        *problem = OlderFormatMigration::migrate(privateCopy, password);
        QFile::remove(OlderFormatMigration::sideCopyPath(privateCopy));
        // The password opened the file in the older format, so a migration that fails on it
        // found pages it could not read.
        if (problem->kind() == DatabaseProblem::Kind::NotADatabase)
            *problem = DatabaseProblem(DatabaseProblem::Kind::Damaged, privateCopy, problem->detail());
        if (!*problem)
            db = Connection::connect(privateCopy, password, Connection::Mode::ReadWrite, problem);
    }
    if (!db)
        return nullptr;
    // The check reads every page; with room for them all, whoever reads the file next (the
    // converter's copy) finds them decrypted already.
    // Only a speed-up: the check reads the same without it.
    static_cast<void>(db->exec(u"PRAGMA cache_size = -131072"_s));
    // The rows that are read afterwards are those the structural check has authenticated;
    // pages in no table (free pages) are never read.
    *problem = structure(db);
    if (!*problem) {
        rules.onlyPlainTables = true;
        *problem = layout(db, expected, rules);
    }
    if (*problem) {
        problem->log();
        return nullptr;
    }
    return db;
}

} // namespace DatabaseCheck
