/*
 * Carries the version-1 fixture database through the 1-to-2 and then the 2-to-3 conversion,
 * restores the result as the program's database file, and signs in with the old admin password.
 * The three steps of each converter run in order and stop at the first failure, whose message is
 * printed. Both converters live in an inner scope, so they are destroyed before the restore swaps
 * the file in. The sign-in is checked while the stored record is plain and again after
 * SignInVault::create has rewritten it.
 */
#include "ConverterFixture.h"
#include "DatabaseConverter.h"
#include "TestEnvironment.h"
#include "UserTable.h"
#include "backup/DatabaseBackup.h"
#include "credentials/SignInRecord.h"
#include "credentials/SignInVault.h"
#include "credentials/VaultKey.h"
#include "files/ProgramFolder.h"
#include "signin/SignInCheck.h"

using namespace Qt::StringLiterals;

// A user of version 1 brings the database through both conversions and the restore, then
// signs in with the old password.
class tst_ConvertAndRestore : public QObject
{
    Q_OBJECT

private slots:
    void aVersion1DatabaseReachesKorvelAndItsSignInIsProtected();
};

void tst_ConvertAndRestore::aVersion1DatabaseReachesKorvelAndItsSignInIsProtected()
{
    ConverterFixture f;
    QString error;
    const QString version2 = f.path(u"v2.dbb"_s);
    const QString version3 = f.path(u"v3.dbb"_s);
    {
        DatabaseConverter first(Conversion::version1To2());
        QVERIFY2(first.analyse(f.oldDatabase(1), &error) && first.copyAll(&error) &&
                     first.save(version2, &error),
                 qPrintable(error));
        DatabaseConverter second(Conversion::version2To3());
        QVERIFY2(second.analyse(version2, &error) && second.copyAll(&error) && second.save(version3, &error),
                 qPrintable(error));
    }
    DatabaseRestore restore(DatabaseFilePath());
    QVERIFY2(restore.prepare(version3, &error), qPrintable(error));
    QVERIFY2(restore.swap(&error), qPrintable(error));

    auto users = OpenUserTable();
    QCOMPARE(users->recordset().text(u"UserName"_s), u"admin"_s);
    QVERIFY(SignInRecord::isPlain(users->recordset()));
    QVERIFY(SignInMatches(users->recordset(), u"admin"_s, u"1"_s));
    QVERIFY2(SignInVault::create(users->recordset(), u"1"_s, {}, &error), qPrintable(error));
    // The table is opened again so the checks read the record as create wrote it, not the
    // recordset opened before it.
    users = OpenUserTable();
    QVERIFY(!SignInRecord::isPlain(users->recordset()));
    QVERIFY(SignInMatches(users->recordset(), u"admin"_s, u"1"_s));
}

KORVEL_TEST_MAIN(tst_ConvertAndRestore)
#include "tst_ConvertAndRestore.moc"
