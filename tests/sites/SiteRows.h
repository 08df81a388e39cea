#pragma once

#include "db/Connection.h"
#include "db/Statement.h"
#include "settings/AppSettings.h"
#include "sites/SiteColumns.h"
#include "ui/ProgramFolder.h"

#include <QHash>
#include <QString>
#include <memory>

// Writes website rows straight into the test's database. Fields not given are Null.
class SiteRows
{
public:
    SiteRows() : m_connection(Connection::open(DatabaseFilePath(), AppSettings::databasePassword())) {}

    bool isOpen() const { return m_connection != nullptr; }
    // Lets go of the database (so that a test can replace the file).
    void close() { m_connection.reset(); }
    std::shared_ptr<Connection> connection() const { return m_connection; }

    // Adds a row; `id` 0 lets the database choose. Returns the row's ID, or 0 on failure.
    qint64 add(const QHash<QString, QString> &fields, qint64 id = 0)
    {
        QString names = QStringLiteral("\"ID\"");
        QString marks = QStringLiteral("?");
        QVariantList values{id == 0 ? QVariant() : QVariant(id)};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            names += QStringLiteral(",\"") + it.key() + QLatin1Char('"');
            marks += QStringLiteral(",?");
            values << (it.value().isNull() ? QVariant() : QVariant(it.value()));
        }
        Statement insert(m_connection, QStringLiteral("INSERT INTO \"Table_Site\" (") + names +
                                           QStringLiteral(") VALUES (") + marks + QLatin1Char(')'));
        if (!insert.bindAll(values) || !insert.run())
            return 0;
        return insert.lastInsertRowId();
    }

    qint64 addTitled(const QString &title) { return add({{QStringLiteral("Onvan"), title}}); }

    // `count` rows with numbered titles, in one transaction.
    bool addMany(int count)
    {
        if (!m_connection->exec(QStringLiteral("BEGIN")))
            return false;
        Statement insert(m_connection,
                         QStringLiteral("INSERT INTO \"Table_Site\" (\"Onvan\",\"Address\") VALUES (?,?)"));
        for (int i = 1; i <= count; ++i) {
            insert.reset();
            insert.bindAll({QStringLiteral("site %1").arg(i), QStringLiteral("www.site%1.example").arg(i)});
            if (!insert.run())
                return false;
        }
        return m_connection->exec(QStringLiteral("COMMIT"));
    }

private:
    std::shared_ptr<Connection> m_connection;
};
