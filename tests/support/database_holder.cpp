// Another program at work on a Korvel database, for the tests of what Korvel does meanwhile.
//
//   database-holder hold  <database> : begins a write, changes a row, prints "ready" and keeps
//                                      the write open until its input closes, then undoes it.
//   database-holder exclusive <database> : the same under the exclusive lock, which keeps
//                                      readers out as well.
//   database-holder crash <database> : begins a write, changes rows and ends at once without
//                                      finishing it, as a program that is killed does: the
//                                      journal of the unfinished write stays beside the file.
//
// The database is opened with the program's key (DatabasePassword).
#include "db/Connection.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString mode = arguments.at(1);
    QString error;
    auto db = Connection::openPrivate(arguments.at(2), AppSettings::databasePassword(), &error);
    if (!db) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    // A write cut off in the middle has had its changed pages spill into the file already,
    // as a large write does.
    if (mode == QLatin1String("crash") && !db->exec(QStringLiteral("PRAGMA cache_size = 1")))
        return 1;
    const bool exclusive = mode == QLatin1String("exclusive");
    if (!db->exec(exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")) ||
        !db->exec(QStringLiteral("UPDATE \"Table_Site\" SET \"Onvan\" = 'half written'")) ||
        !db->exec(QStringLiteral("INSERT INTO \"Table_Site\" (\"Onvan\") SELECT 'half written' FROM "
                                 "\"Table_Site\"")))
        return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (mode == QLatin1String("crash"))
        _exit(0); // no rollback, no close: the journal stays
    char rest[64];
    while (std::fread(rest, 1, sizeof rest, stdin) > 0) {
    }
    return db->exec(QStringLiteral("ROLLBACK")) ? 0 : 1;
}
