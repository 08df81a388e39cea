/*
 * Checks the Credentials functions with QtTest. It covers salted hashes of secrets that are then
 * matched against tried secrets, and a password sealed under an answer so that only the exact
 * answer gives it back. A sealed answer is one string of four '|'-separated parts, which the tests
 * take as answer hash, key salt, nonce and sealed password. The tests check that random parts
 * differ between two sealings, that changing any one part gives nothing back, and that plain
 * strings are taken for neither form. Each test named with _data supplies the rows its partner
 * reads with QFETCH.
 */
#include "TestEnvironment.h"
#include "credentials/Credentials.h"

using namespace Qt::StringLiterals;

class tst_Credentials : public QObject
{
    Q_OBJECT
private slots:
    void hashMatchesOnlyItsSecret_data();
    void hashMatchesOnlyItsSecret();
    void hashesAreSaltedAndUnreadable();
    void answerGivesBackThePassword_data();
    void answerGivesBackThePassword();
    void sealingTwiceUsesFreshSaltsAndNonces();
    void tamperedAnswerGivesNothing_data();
    void tamperedAnswerGivesNothing();
    void plainTextsAreNotProtectedForms();
};

// Matching is exact: letter case and a trailing blank count, and an empty secret matches only an
// empty try.
void tst_Credentials::hashMatchesOnlyItsSecret_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("tried");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << u"Secret-42"_s << u"Secret-42"_s << true;
    QTest::newRow("letter case") << u"Secret-42"_s << u"secret-42"_s << false;
    QTest::newRow("trailing blank") << u"Secret-42"_s << u"Secret-42 "_s << false;
    QTest::newRow("persian") << u"رمز عبور"_s << u"رمز عبور"_s << true;
    QTest::newRow("persian other") << u"رمز عبور"_s << u"رمز"_s << false;
    QTest::newRow("empty secret") << QString() << QString() << true;
    QTest::newRow("empty tried") << u"1"_s << QString() << false;
}

void tst_Credentials::hashMatchesOnlyItsSecret()
{
    QFETCH(QString, secret);
    QFETCH(QString, tried);
    QFETCH(bool, matches);
    const QString hash = Credentials::hashSecret(secret);
    QVERIFY(Credentials::isSecretHash(hash));
    QCOMPARE(Credentials::secretMatches(hash, tried), matches);
}

// Two hashes of one secret differ, so a salt is mixed in, yet each still matches the secret.
void tst_Credentials::hashesAreSaltedAndUnreadable()
{
    const QString first = Credentials::hashSecret(u"correct horse"_s);
    const QString second = Credentials::hashSecret(u"correct horse"_s);
    QVERIFY(first != second);
    QVERIFY(!first.contains(u"correct"_s));
    QVERIFY(Credentials::secretMatches(second, u"correct horse"_s));
}

void tst_Credentials::answerGivesBackThePassword_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tried");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("right") << u"Tehran"_s << u"Tehran"_s << true;
    QTest::newRow("letter case") << u"Tehran"_s << u"tehran"_s << false;
    QTest::newRow("other") << u"Tehran"_s << u"Shiraz"_s << false;
    QTest::newRow("persian") << u"كتابخانه"_s << u"كتابخانه"_s << true;
    QTest::newRow("empty answer") << QString() << QString() << true;
    QTest::newRow("empty tried") << u"Tehran"_s << QString() << false;
}

void tst_Credentials::answerGivesBackThePassword()
{
    QFETCH(QString, answer);
    QFETCH(QString, tried);
    QFETCH(bool, revealed);
    // Non-ASCII letters, quotes and Persian text must all come back unchanged.
    const QString password = u"pässwörd \"quoted\" رمز"_s;
    const QString stored = Credentials::protectAnswer(answer, password);
    QVERIFY(Credentials::isProtectedAnswer(stored));
    QVERIFY(!stored.contains(u"pässwörd"_s));
    // Every string contains the empty string, so the check is skipped for an empty answer.
    if (!answer.isEmpty())
        QVERIFY(!stored.contains(answer));
    const std::optional<QString> result = Credentials::passwordForAnswer(stored, tried);
    QCOMPARE(result.has_value(), revealed);
    if (revealed)
        QCOMPARE(*result, password);
}

void tst_Credentials::sealingTwiceUsesFreshSaltsAndNonces()
{
    // The same password under the same answer: every random part differs, so a fixed or
    // failing random source shows here.
    const QStringList first = Credentials::protectAnswer(u"Tehran"_s, u"secret"_s).split(u'|');
    const QStringList second = Credentials::protectAnswer(u"Tehran"_s, u"secret"_s).split(u'|');
    QCOMPARE(first.size(), 4);
    QCOMPARE(second.size(), 4);
    QVERIFY2(first.at(0) != second.at(0), "the answer's hash reuses its salt");
    QVERIFY2(first.at(1) != second.at(1), "the key's salt is fixed");
    QVERIFY2(first.at(2) != second.at(2), "the nonce is fixed");
    QVERIFY2(first.at(3) != second.at(3), "the sealed password is the same");
    for (const QStringList &parts : {first, second}) {
        const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
        const QByteArray nonce = QByteArray::fromBase64(parts.at(2).toLatin1());
        // At least one byte must be nonzero; an empty part fails too, since 0 < 0 is false.
        QVERIFY(salt.count('\0') < salt.size());
        QVERIFY(nonce.count('\0') < nonce.size());
    }
}

void tst_Credentials::tamperedAnswerGivesNothing_data()
{
    QTest::addColumn<int>("part");
    QTest::newRow("answer hash") << 0;
    QTest::newRow("key salt") << 1;
    QTest::newRow("nonce") << 2;
    QTest::newRow("sealed password") << 3;
}

void tst_Credentials::tamperedAnswerGivesNothing()
{
    QFETCH(int, part);
    QStringList parts = Credentials::protectAnswer(u"Tehran"_s, u"secret"_s).split(u'|');
    QCOMPARE(parts.size(), 4);
    // Change one character in the middle of the part, keeping its length and alphabet.
    QString &changed = parts[part];
    // For a 24-character part this is index 18; a part shorter than 6 characters would give a
    // negative index.
    const qsizetype middle = changed.size() - 6;
    // Choosing B when the character is already A makes sure the character always changes.
    changed[middle] = changed.at(middle) == u'A' ? u'B' : u'A';
    // Whichever part is altered, the right answer must still give back nothing.
    QCOMPARE(Credentials::passwordForAnswer(parts.join(u'|'), u"Tehran"_s), std::nullopt);
}

void tst_Credentials::plainTextsAreNotProtectedForms()
{
    // a|b|c|d splits into four parts like a sealed answer, so recognising the form must check more
    // than the count of parts.
    for (const QString &plain : {u"1"_s, u"$argon"_s, u"a|b|c|d"_s, QString()}) {
        QVERIFY2(!Credentials::isSecretHash(plain), qPrintable(plain));
        QVERIFY2(!Credentials::isProtectedAnswer(plain), qPrintable(plain));
        // A text that is not a hash never matches, even when the try equals it.
        QVERIFY(!Credentials::secretMatches(plain, plain));
        QCOMPARE(Credentials::passwordForAnswer(plain, plain), std::nullopt);
    }
}

KORVEL_TEST_MAIN(tst_Credentials)
#include "tst_Credentials.moc"
