#pragma once

#include "db/Connection.h"
#include "db/Statement.h"
#include "settings/AppSettings.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

// Direct access to a test's database, beside the windows under test: seeding rows,
// reading back what a window wrote, and making the database refuse writes.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &path)
        : m_connection(Connection::open(path, AppSettings::databasePassword(), &m_error))
    {
    }

    bool isOpen() const { return m_connection != nullptr; }
    QString error() const { return m_error; }

    bool run(const QString &sql, const QVariantList &values = {})
    {
        Statement statement(m_connection, sql);
        const bool done = statement.bindAll(values) && statement.run();
        m_error = statement.errorText();
        return done;
    }

    // Every row of the query, each column as text ("<null>" for a missing value).
    QList<QStringList> rows(const QString &sql, const QVariantList &values = {})
    {
        Statement statement(m_connection, sql);
        statement.bindAll(values);
        QList<QStringList> result;
        while (statement.step() == Statement::Step::Row) {
            QStringList row;
            for (int i = 0; i < statement.columnCount(); ++i) {
                const QVariant value = statement.value(i);
                row << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            result << row;
        }
        return result;
    }

    qint64 count(const QString &table)
    {
        const auto result = rows(QStringLiteral("SELECT count(*) FROM ") + table);
        return result.isEmpty() ? -1 : result.first().first().toLongLong();
    }

    // From now on the database refuses to add or change rows of `table`, as a locked or
    // read-only database would.
    bool refuseWrites(const QString &table)
    {
        return run(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table)) &&
               run(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table)) &&
               run(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table));
    }

private:
    QString m_error;
    std::shared_ptr<Connection> m_connection;
};
