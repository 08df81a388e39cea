#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// A table that a database must hold, with the columns the program reads or writes in it.
struct RequiredTable
{
    QString name;
    QStringList columns;
};
using RequiredLayout = QList<RequiredTable>;

// Opens a database file that the user brought from outside the program (a backup to restore,
// an old database to convert) and checks it before anything uses it: it opens with
// `password`, holds every required table as a plain table with its columns, carries no
// trigger or view (the program makes none), and passes the engine's integrity check. On
// refusal returns null and puts the cause, in Persian, into *cause. The file is opened for
// writing by the engine, so callers check a private copy of what the user chose.
std::shared_ptr<Connection> OpenOutsideDatabase(const QString &filePath, const QString &password,
                                                const RequiredLayout &layout, QString *cause);

// The layout part of that check for the database attached to `db` as `schema` (a name the
// program fixed, "main" for the file it opened): why it does not hold `layout`, or empty.
QString LayoutMismatch(const std::shared_ptr<Connection> &db, const QString &schema,
                       const RequiredLayout &layout);
