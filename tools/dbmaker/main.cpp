// Build-time generator of the shipped databases: runs a schema file (and optional seed
// files) against a new encrypted database and puts it in place of the output only when complete. With
// --protect-sign-in it stores the sign-in secrets of the seeded users in their protected form;
// with --current-layout it refuses a result whose tables differ from the program's own layout.
#include "credentials/SignInRecord.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "db/DatabaseCheck.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Rewrites every plain Table_User row of the database in the protected form.
bool protectSeededUsers(const QString &databaseFile, const QString &password, QString *error)
{
    DataControl users(u"Table_User"_s);
    users.setDatabaseFile(databaseFile);
    users.setPassword(password);
    if (!users.refresh()) {
        *error = users.lastError();
        return false;
    }
    RecordSet &rows = users.recordset();
    for (rows.moveFirst(); !rows.isEof(); rows.moveNext()) {
        if (!SignInRecord::protectPlain(rows, error))
            return false;
    }
    return true;
}

// Puts the finished database in place of `output` through a save file, so that a failed write
// leaves the former file as it was.
bool replaceWith(const QString &finished, const QString &output, QString *error)
{
    QFile source(finished);
    QSaveFile target(output);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        *error = source.isOpen() ? target.errorString() : source.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            *error = chunk.isEmpty() ? source.errorString() : target.errorString();
            return false;
        }
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

// Removes the unfinished database however the program ends.
struct PartialFile
{
    QString path;
    ~PartialFile() { QFile::remove(path); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream err(stderr);
    const bool protectUsers = args.removeAll(u"--protect-sign-in"_s) > 0;
    const bool currentLayout = args.removeAll(u"--current-layout"_s) > 0;
    if (args.size() < 3) {
        err << "usage: kvdb-make [--protect-sign-in] [--current-layout] OUTPUT.mdb SCHEMA.sql "
               "[SEED.sql...]\n";
        return 2;
    }
    const QString output = args.at(1);
    const PartialFile partialFile{output + u".partial"_s};
    const QString &partial = partialFile.path;
    const QString password = QString::fromUtf16(AppSettings::DatabasePassword.defaultValue);
    QFile::remove(partial);

    QString error;
    {
        auto db = Connection::openPrivate(partial, password, &error, /*create=*/true);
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
        if (currentLayout) {
            if (const DatabaseProblem problem = DatabaseCheck::layout(db)) {
                err << args.at(2) << " does not make the program's table layout: " << problem.detail()
                    << '\n';
                return 1;
            }
        }
    }
    if (protectUsers) {
        const bool done = protectSeededUsers(partial, password, &error);
        Connection::releaseUnused();
        if (!done) {
            err << partial << ": " << error << '\n';
            return 1;
        }
    }
    if (!replaceWith(partial, output, &error)) {
        err << "cannot write " << output << ": " << error << '\n';
        return 1;
    }
    return 0;
}
