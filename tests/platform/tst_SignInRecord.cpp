/*
 * Checks the sign-in fields of the single user row. It covers the shipped row, secrets written by
 * store and read back after the table is reopened, a row kept in plain text that is still readable
 * and is then protected in place, answers whose digits are written in different scripts, null
 * fields, and a table with no row. Each case starts from a fresh TestProgramFolder and opens the
 * table with OpenUserTable. Cases that write do so inside an inner scope, so the writing table
 * object is destroyed before the table is opened again to check the result.
 */
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "credentials/Credentials.h"
#include "credentials/SignInRecord.h"
#include "credentials/VaultKey.h"

using namespace Qt::StringLiterals;

class tst_SignInRecord : public QObject
{
    Q_OBJECT
private slots:
    void shippedRowIsProtected();
    void storedSecretsSignInAndRecover_data();
    void storedSecretsSignInAndRecover();
    void plainRowIsReadThenProtected();
    void answerDigitsMatchInEveryForm_data();
    void answerDigitsMatchInEveryForm();
    void nullValuesMatchNothing();
    void storeReportsAMissingRow();
};

// As shipped, the table holds one row, for admin. Its Password column splits into a secret hash
// and a vault salt of VaultKey::saltSize bytes, and the case expects "1" to match that hash and
// "2" not to.
void tst_SignInRecord::shippedRowIsProtected()
{
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    auto users = OpenUserTable();
    const RecordSet &rows = users->recordset();
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.text(u"UserName"_s), u"admin"_s);
    const auto stored = Credentials::splitStoredPassword(rows.text(u"Password"_s));
    // splitStoredPassword returns an optional, so it is tested for a value before its hash is
    // read.
    QVERIFY(stored && Credentials::isSecretHash(stored->hash));
    QCOMPARE(SignInRecord::vaultSalt(rows).size(), VaultKey::saltSize());
    QVERIFY(!SignInRecord::isPlain(rows));
    QVERIFY(SignInRecord::passwordMatches(rows, u"1"_s));
    QVERIFY(!SignInRecord::passwordMatches(rows, u"2"_s));
    // No question has been set yet: recovery has nothing to match.
    QVERIFY(rows.field(u"Question"_s).isNull());
    // With the Question field null, recovery gives nothing back even for a null question and a
    // null answer.
    QCOMPARE(SignInRecord::recoverPassword(rows, QString(), QString()), std::nullopt);
}

// Only the exact question Q1 with the exact answer "Tehran" recovers the password. Upper case and
// a trailing blank both fail, so answers are compared as typed, with no case folding or trimming.
void tst_SignInRecord::storedSecretsSignInAndRecover_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("recovered");
    QTest::newRow("right") << u"Q1"_s << u"Tehran"_s << true;
    QTest::newRow("other question") << u"Q2"_s << u"Tehran"_s << false;
    QTest::newRow("answer case") << u"Q1"_s << u"TEHRAN"_s << false;
    QTest::newRow("answer with blank") << u"Q1"_s << u"Tehran "_s << false;
}

void tst_SignInRecord::storedSecretsSignInAndRecover()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(bool, recovered);
    TestProgramFolder folder;
    {
        auto users = OpenUserTable();
        QString error;
        // store takes the new password, question and answer, a fresh vault salt and an error
        // out-parameter; QVERIFY2 prints that error when store fails.
        QVERIFY2(SignInRecord::store(users->recordset(), u"new pass"_s, u"Q1"_s, u"Tehran"_s,
                                     VaultKey::newSalt(), &error),
                 qPrintable(error));
    }
    auto users = OpenUserTable(); // read back from the file
    const RecordSet &rows = users->recordset();
    QCOMPARE(rows.text(u"UserName"_s), u"admin"_s);
    QCOMPARE(rows.text(u"Question"_s), u"Q1"_s);
    QVERIFY(SignInRecord::passwordMatches(rows, u"new pass"_s));
    // The shipped password "1" no longer matches once store has replaced it.
    QVERIFY(!SignInRecord::passwordMatches(rows, u"1"_s));
    const std::optional<QString> password = SignInRecord::recoverPassword(rows, question, answer);
    QCOMPARE(password.has_value(), recovered);
    if (recovered)
        QCOMPARE(*password, u"new pass"_s);
}

void tst_SignInRecord::plainRowIsReadThenProtected()
{
    TestProgramFolder folder;
    // WritePlainUserRow writes the password, question and answer without protecting them, as an
    // earlier row would hold them.
    QVERIFY(WritePlainUserRow(u"old"_s, u"Q3"_s, u"Shiraz"_s));
    {
        auto users = OpenUserTable();
        RecordSet &rows = users->recordset();
        QVERIFY(SignInRecord::isPlain(rows));
        QVERIFY(SignInRecord::passwordMatches(rows, u"old"_s));
        // Password comparison is case-sensitive even in plain rows: "Old" does not match "old".
        QVERIFY(!SignInRecord::passwordMatches(rows, u"Old"_s));
        QCOMPARE(SignInRecord::recoverPassword(rows, u"Q3"_s, u"Shiraz"_s), u"old"_s);
        QCOMPARE(SignInRecord::recoverPassword(rows, u"Q3"_s, u"shiraz"_s), std::nullopt);
        QString error;
        // protectPlain rewrites the same row; its error text is shown if it fails.
        QVERIFY2(SignInRecord::protectPlain(rows, &error), qPrintable(error));
    }
    auto users = OpenUserTable();
    const RecordSet &rows = users->recordset();
    QVERIFY(!SignInRecord::isPlain(rows));
    // After reopening, the Answer column holds the protected form, yet sign-in and recovery below
    // still work with the same inputs as before.
    QVERIFY(Credentials::isProtectedAnswer(rows.text(u"Answer"_s)));
    QVERIFY(SignInRecord::passwordMatches(rows, u"old"_s));
    QCOMPARE(SignInRecord::recoverPassword(rows, u"Q3"_s, u"Shiraz"_s), u"old"_s);
}

// An answer typed with Persian, Arabic-Indic or Latin digits gives the password back whichever
// form it was stored with; an answer kept before the digits were folded still matches as typed.
void tst_SignInRecord::answerDigitsMatchInEveryForm_data()
{
    QTest::addColumn<QString>("kept");   // how the row was written: "new", "earlier" or "plain"
    QTest::addColumn<QString>("stored"); // the answer as typed when it was stored
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("recovered");
    // The same answer with its digits written in Latin, Persian and Arabic-Indic form; the letters
    // are identical, so only the digits differ.
    const QString latin = u"شیراز 1398"_s, persian = u"شیراز ۱۳۹۸"_s, arabic = u"شیراز ١٣٩٨"_s;
    QTest::newRow("Latin stored, Persian typed") << u"new"_s << latin << persian << true;
    QTest::newRow("Latin stored, Arabic-Indic typed") << u"new"_s << latin << arabic << true;
    QTest::newRow("Persian stored, Latin typed") << u"new"_s << persian << latin << true;
    QTest::newRow("Persian stored, Persian typed") << u"new"_s << persian << persian << true;
    // Here the digits differ in value, not just in script, so folding the digits must not make the
    // answer match.
    QTest::newRow("other digits") << u"new"_s << latin << u"شیراز ۱۳۹۹"_s << false;
    QTest::newRow("kept earlier with Persian digits, typed so") << u"earlier"_s << persian << persian << true;
    // A plain row is still expected to match when its digits were stored in Persian and are typed
    // in Latin.
    QTest::newRow("plain with Persian digits, Latin typed") << u"plain"_s << persian << latin << true;
}

void tst_SignInRecord::answerDigitsMatchInEveryForm()
{
    QFETCH(QString, kept);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, recovered);
    TestProgramFolder folder;
    // New rows go through SignInRecord::store; the other two kinds are written directly with
    // WritePlainUserRow.
    if (kept == u"new") {
        auto users = OpenUserTable();
        QVERIFY(SignInRecord::store(users->recordset(), u"pass"_s, u"Q"_s, stored, VaultKey::newSalt()));
    } else {
        // An earlier row kept the answer's protected form as it was typed, or the answer in plain.
        const QString answer = kept == u"plain" ? stored : Credentials::protectAnswer(stored, u"pass"_s);
        QVERIFY(WritePlainUserRow(u"pass"_s, u"Q"_s, answer));
    }
    auto users = OpenUserTable();
    const std::optional<QString> password = SignInRecord::recoverPassword(users->recordset(), u"Q"_s, typed);
    // The whole optional is compared, so a wrong recovered password fails as well as a missing
    // one.
    QCOMPARE(password, recovered ? std::optional(u"pass"_s) : std::nullopt);
}

void tst_SignInRecord::nullValuesMatchNothing()
{
    TestProgramFolder folder;
    // The password, question and answer are all written as null values.
    QVERIFY(WritePlainUserRow(QVariant(), QVariant(), QVariant()));
    auto users = OpenUserTable();
    RecordSet &rows = users->recordset();
    // An empty string does not count as matching a null password.
    QVERIFY(!SignInRecord::passwordMatches(rows, QString()));
    QVERIFY(!SignInRecord::isPlain(rows));
    QVERIFY(SignInRecord::protectPlain(rows)); // nothing to protect
    // protectPlain succeeded above without turning the null password into a hash.
    QVERIFY(rows.field(u"Password"_s).isNull());
    QCOMPARE(SignInRecord::recoverPassword(rows, QString(), QString()), std::nullopt);
}

void tst_SignInRecord::storeReportsAMissingRow()
{
    TestProgramFolder folder;
    auto users = OpenUserTable();
    RecordSet &rows = users->recordset();
    // Deleting the only row and then calling moveFirst leaves the record set with no current row.
    // store must then return false and fill in the error text.
    QVERIFY(rows.deleteCurrent());
    rows.moveFirst();
    QString error;
    QVERIFY(!SignInRecord::store(rows, u"p"_s, u"q"_s, u"a"_s, VaultKey::newSalt(), &error));
    QVERIFY(!error.isEmpty());
}

KORVEL_TEST_MAIN(tst_SignInRecord)
#include "tst_SignInRecord.moc"
