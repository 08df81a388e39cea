// Build-time generator of the shipped databases: runs a schema file (and optional seed
// files) against a new encrypted database and moves it into place only when complete.
#include "db/Connection.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << "usage: kvdb-make OUTPUT.mdb SCHEMA.sql [SEED.sql...]\n";
        return 2;
    }
    const QString output = args.at(1);
    const QString partial = output + u".partial"_s;
    QFile::remove(partial);

    QString error;
    {
        auto db = Connection::openPrivate(
            partial, QString::fromUtf16(AppSettings::DatabasePassword.defaultValue), &error, /*create=*/true);
        if (!db) {
            err << error << '\n';
            return 1;
        }
        for (qsizetype i = 2; i < args.size(); ++i) {
            QFile sql(args.at(i));
            if (!sql.open(QIODevice::ReadOnly)) {
                err << "cannot read " << args.at(i) << '\n';
                return 1;
            }
            if (!db->exec(QString::fromUtf8(sql.readAll()), &error)) {
                err << args.at(i) << ": " << error << '\n';
                return 1;
            }
        }
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        err << "cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
