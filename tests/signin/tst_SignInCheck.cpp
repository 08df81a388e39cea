/*
 * Tests the sign-in check functions against the user table of a fresh TestProgramFolder.
 * SignInMatches is checked for the shipped admin user, for a plain-text row that
 * SignInVault::create then protects, and for a wrong password that must leave a plain row
 * untouched. The last case ties FindSignIn to DeriveCandidateKey: a key is derived for the first
 * row of the name whether or not the password is right, and it opens only what the right
 * password's key sealed. Braced scopes close one table handle before the file is reopened, so the
 * checks read what was written.
 */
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
    void theCandidateKeyIsOfTheFirstRowOfTheName_data();
    void theCandidateKeyIsOfTheFirstRowOfTheName();
};

void tst_SignInCheck::shippedUser_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("matches");
    // The name compares with letter case ("Admin" fails), and an empty password never matches.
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
    // WritePlainUserRow stores the password, question and answer as plain text, the state create
    // upgrades.
    QVERIFY(WritePlainUserRow(u"old pass"_s, u"Q"_s, u"Yazd"_s));
    {
        auto users = OpenUserTable();
        QVERIFY(SignInMatches(users->recordset(), u"admin"_s, u"old pass"_s));
        QString error;
        QVERIFY2(SignInVault::create(users->recordset(), u"old pass"_s, {}, &error), qPrintable(error));
    }
    // Reopened after the braced handle is gone, so the checks below see the sealed row on disk: a
    // salt is present, neither plain password nor answer remains, and both sign-in and recovery
    // with question "Q" still give back "old pass".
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
        // Only the letter case differs, so the check fails; the reopened row must still hold the
        // plain "old pass", so a failed check never upgrades the row.
        QVERIFY(!SignInMatches(users->recordset(), u"admin"_s, u"Old pass"_s));
    }
    auto users = OpenUserTable();
    QCOMPARE(users->recordset().text(u"Password"_s), u"old pass"_s);
}

void tst_SignInCheck::theCandidateKeyIsOfTheFirstRowOfTheName_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<bool>("opens");
    // found is FindSignIn's row or -1; candidate is the row DeriveCandidateKey chose, -1 with a
    // null key for an unknown name; opens says whether that key opens text sealed by the right
    // key.
    QTest::newRow("right password") << u"admin"_s << InitialPassword() << 0 << 0 << true;
    // Made before the check ends, so made for a wrong password too; it opens nothing.
    QTest::newRow("wrong password") << u"admin"_s << u"2"_s << -1 << 0 << false;
    QTest::newRow("unknown user") << u"nobody"_s << InitialPassword() << -1 << -1 << false;
}

void tst_SignInCheck::theCandidateKeyIsOfTheFirstRowOfTheName()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(int, found);
    QFETCH(int, candidate);
    QFETCH(bool, opens);
    TestProgramFolder folder;
    auto users = OpenUserTable();
    QCOMPARE(FindSignIn(users->recordset(), userName, password), found);
    const CandidateKey key = DeriveCandidateKey(users->recordset(), userName, password);
    QCOMPARE(key.row, candidate);
    // A key exists exactly when a candidate row was found.
    QCOMPARE(key.key != nullptr, candidate >= 0);
    // The key of the row's salt and the right password seals what the candidate opens, or not.
    const auto right = VaultKey::derive(InitialPassword(), SignInRecord::vaultSalt(users->recordset()));
    QVERIFY(right);
    if (key.key)
        QCOMPARE(key.key->open(right->seal(u"sealed"_s)).has_value(), opens);
}

KORVEL_TEST_MAIN(tst_SignInCheck)
#include "tst_SignInCheck.moc"
