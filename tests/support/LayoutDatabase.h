#pragma once

#include "db/Connection.h"
#include "db/Statement.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Makes an encrypted database of one of the program's layouts (1, 2 or 3) from the layout
// files the build uses, for databases that a user brings from an older version. Header only.
inline std::shared_ptr<Connection> MakeLayoutDatabase(const QString &path, int layout,
                                                      const QString &password)
{
    QFile::remove(path);
    QFile schema(QStringLiteral(KORVEL_SCHEMA_DIR "/layout%1.sql").arg(layout));
    if (!schema.open(QIODevice::ReadOnly))
        return nullptr;
    auto db = Connection::openPrivate(path, password, nullptr, /*create=*/true);
    if (!db || !db->exec(QString::fromUtf8(schema.readAll())))
        return nullptr;
    return db;
}

// Writes a copy of the whole database `db` to `path` in the older (version 3) encryption
// format with `password`, as an earlier build of the program made its files.
inline bool ExportInOlderFormat(const std::shared_ptr<Connection> &db, const QString &path,
                                const QString &password, QString *error = nullptr)
{
    // The connection may not create files; an empty file is a new database to the engine.
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    target.close();
    Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS legacy KEY ?"));
    if (!attach.bindAll({path, password}) || !attach.run()) {
        if (error)
            *error = attach.errorText();
        return false;
    }
    const bool exported = db->exec(QStringLiteral("PRAGMA legacy.cipher_compatibility = 3"), error) &&
                          db->exec(QStringLiteral("SELECT sqlcipher_export('legacy')"), error);
    return db->exec(QStringLiteral("DETACH DATABASE legacy"), error) && exported;
}

// Adds one row to `table`: the given columns with the given values.
inline bool AddRow(const std::shared_ptr<Connection> &db, const QString &table, const QStringList &columns,
                   const QVariantList &values)
{
    QStringList quoted;
    QStringList marks;
    for (const QString &column : columns) {
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    Statement insert(db, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                             .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    return insert.bindAll(values) && insert.run();
}
