#include "OutsideDatabaseCheck.h"

#include "Connection.h"
#include "SqlNames.h"
#include "Statement.h"

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The page size of an encrypted database is a multiple of this; anything else is no database.
constexpr qint64 SmallestPage = 512;

// Why the file cannot be a database of ours, judged from its bytes; empty when it may be one.
QString causeFromBytes(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return u"فايل خوانده نشد: %1"_s.arg(file.errorString());
    if (file.size() == 0 || file.size() % SmallestPage != 0)
        return u"اين فايل بانک اطلاعات نيست."_s;
    if (file.read(16) == QByteArray("SQLite format 3\0", 16))
        return u"اين فايل بانک اطلاعات رمزدار کورول نيست."_s;
    return {};
}

QString integrityCause(const std::shared_ptr<Connection> &db)
{
    Statement check(db, u"PRAGMA quick_check"_s);
    if (check.step() != Statement::Step::Row)
        return u"بانک اطلاعات آسيب ديده است: %1"_s.arg(check.errorText());
    const QString verdict = check.text(0);
    if (verdict != u"ok"_s)
        return u"بانک اطلاعات آسيب ديده است: %1"_s.arg(verdict);
    return {};
}

} // namespace

QString LayoutMismatch(const std::shared_ptr<Connection> &db, const QString &schema,
                       const RequiredLayout &layout)
{
    Statement objects(db, u"SELECT type, name, sql FROM "_s + schema + u".sqlite_master"_s);
    QSet<QString> plainTables;
    Statement::Step step;
    while ((step = objects.step()) == Statement::Step::Row) {
        const QString type = objects.text(0);
        const QString name = objects.text(1);
        if (type == u"trigger"_s || type == u"view"_s)
            return u"بانک اطلاعات «%1» را دارد که برنامه آن را نساخته است."_s.arg(name);
        if (type == u"table"_s &&
            !objects.text(2).trimmed().startsWith(u"CREATE VIRTUAL"_s, Qt::CaseInsensitive))
            plainTables.insert(name.toLower());
    }
    if (step == Statement::Step::Error)
        return u"بانک اطلاعات خوانده نشد: %1"_s.arg(objects.errorText());

    for (const RequiredTable &table : layout) {
        if (!plainTables.contains(table.name.toLower()))
            return u"جدول «%1» در اين بانک اطلاعات نيست."_s.arg(table.name);
        // The table name is one of the program's own, quoted as such.
        Statement columns(db, u"PRAGMA "_s + schema + u".table_info("_s + quotedSqlName(table.name) + u')');
        QSet<QString> present;
        while (columns.step() == Statement::Step::Row)
            present.insert(columns.text(1).toLower());
        for (const QString &column : table.columns) {
            if (!present.contains(column.toLower()))
                return u"ستون «%1» در جدول «%2» اين بانک اطلاعات نيست."_s.arg(column, table.name);
        }
    }
    return {};
}

std::shared_ptr<Connection> OpenOutsideDatabase(const QString &filePath, const QString &password,
                                                const RequiredLayout &layout, QString *cause)
{
    *cause = causeFromBytes(filePath);
    if (!cause->isEmpty())
        return nullptr;
    QString openError;
    auto db = Connection::openPrivate(filePath, password, &openError);
    if (!db) {
        *cause = u"رمز اين بانک اطلاعات با رمز برنامه يکي نيست، يا اين فايل بانک اطلاعات کورول نيست."_s;
        return nullptr;
    }
    // The check reads every page; with room for them all, whoever reads the file next (the
    // converter's copy) finds them decrypted already.
    db->exec(u"PRAGMA cache_size = -131072"_s);
    *cause = integrityCause(db);
    if (cause->isEmpty())
        *cause = LayoutMismatch(db, u"main"_s, layout);
    return cause->isEmpty() ? db : nullptr;
}
