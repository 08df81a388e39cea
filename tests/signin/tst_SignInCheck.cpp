#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "credentials/Credentials.h"
#include "credentials/SignInRecord.h"
#include "credentials/SignInVault.h"
#include "credentials/VaultKey.h"
#include "signin/SignInCheck.h"

using namespace Qt::StringLiterals;

class tst_SignInCheck : public QObject
{
    Q_OBJECT
private slots:
    void shippedUser_data();
    void shippedUser();
    void plainRowIsAcceptedOnceThenProtected();
    void plainRowStaysAsItWasAfterAWrongPassword();
    void theVaultKeyIsDerivedOnlyAfterAMatch_data();
    void theVaultKeyIsDerivedOnlyAfterAMatch();
};

void tst_SignInCheck::shippedUser_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("matches");
    QTest::newRow("initial password") << u"admin"_s << InitialPassword() << true;
    QTest::newRow("name case") << u"Admin"_s << InitialPassword() << false;
    QTest::newRow("other password") << u"admin"_s << u"2"_s << false;
    QTest::newRow("empty password") << u"admin"_s << QString() << false;
}

void tst_SignInCheck::shippedUser()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, matches);
    TestProgramFolder folder;
    auto users = OpenUserTable();
    QCOMPARE(SignInMatches(users->recordset(), userName, password), matches);
}

void tst_SignInCheck::plainRowIsAcceptedOnceThenProtected()
{
    TestProgramFolder folder;
    QVERIFY(WritePlainUserRow(u"old pass"_s, u"Q"_s, u"Yazd"_s));
    {
        auto users = OpenUserTable();
        QVERIFY(SignInMatches(users->recordset(), u"admin"_s, u"old pass"_s));
        QString error;
        QVERIFY2(SignInVault::open(*users, u"old pass"_s, &error), qPrintable(error));
    }
    auto users = OpenUserTable(); // as the file holds it now
    const RecordSet &row = users->recordset();
    QVERIFY(!SignInRecord::isPlain(row));
    QVERIFY(!SignInRecord::vaultSalt(row).isEmpty());
    QVERIFY(!row.text(u"Password"_s).contains(u"old pass"_s));
    QVERIFY(!row.text(u"Answer"_s).contains(u"Yazd"_s));
    QVERIFY(SignInMatches(users->recordset(), u"admin"_s, u"old pass"_s));
    QCOMPARE(SignInRecord::recoverPassword(row, u"Q"_s, u"Yazd"_s), u"old pass"_s);
}

void tst_SignInCheck::plainRowStaysAsItWasAfterAWrongPassword()
{
    TestProgramFolder folder;
    QVERIFY(WritePlainUserRow(u"old pass"_s, u"Q"_s, u"Yazd"_s));
    {
        auto users = OpenUserTable();
        QVERIFY(!SignInMatches(users->recordset(), u"admin"_s, u"Old pass"_s));
    }
    auto users = OpenUserTable();
    QCOMPARE(users->recordset().text(u"Password"_s), u"old pass"_s);
}

void tst_SignInCheck::theVaultKeyIsDerivedOnlyAfterAMatch_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("matches");
    QTest::newRow("right password") << u"admin"_s << InitialPassword() << true;
    QTest::newRow("wrong password") << u"admin"_s << u"2"_s << false;
    QTest::newRow("unknown user") << u"nobody"_s << InitialPassword() << false;
}

void tst_SignInCheck::theVaultKeyIsDerivedOnlyAfterAMatch()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, matches);
    TestProgramFolder folder;
    auto users = OpenUserTable();
    QList<QString> derivedFor;
    const SignInFound found =
        FindSignIn(users->recordset(), userName, password, [&](const RecordSet &row, const QString &typed) {
            derivedFor << row.text(u"UserName"_s);
            return SignInVault::deriveKey(row, typed);
        });
    QCOMPARE(found.row, matches ? 0 : -1);
    QCOMPARE(derivedFor, matches ? QList<QString>{u"admin"_s} : QList<QString>{});
    QCOMPARE(found.key != nullptr, matches);
    if (matches) {
        // The key opens what the key of the row's salt seals.
        const auto check = VaultKey::derive(password, SignInRecord::vaultSalt(users->recordset()));
        QVERIFY(check);
        QCOMPARE(found.key->open(check->seal(u"sealed"_s)), std::optional<QString>(u"sealed"_s));
    }
}

KORVEL_TEST_MAIN(tst_SignInCheck)
#include "tst_SignInCheck.moc"
