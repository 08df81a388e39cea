/*
 * Tests VaultKey, which derives a key from a password and a salt and seals text into a string made
 * of sealedPrefix followed by base64. It also tests the Credentials helpers that join a password
 * hash and the vault salt into one stored value. The cases seal and open with matching and
 * mismatched keys, seal the same text twice, flip single bytes of the sealed data, feed strings
 * that only look sealed, and round-trip the stored password with and without a salt.
 */
#include "TestEnvironment.h"
#include "credentials/Credentials.h"
#include "credentials/VaultKey.h"

using namespace Qt::StringLiterals;

// The key of the website passwords and the stored sign-in password that carries its salt.
class tst_VaultKey : public QObject
{
    Q_OBJECT
private slots:
    void sealedValueOpensOnlyWithItsKey_data();
    void sealedValueOpensOnlyWithItsKey();
    void everySealingUsesAFreshNonce();
    void alteredValuesDoNotOpen_data();
    void alteredValuesDoNotOpen();
    void plainTextsAreNotSealed_data();
    void plainTextsAreNotSealed();
    void storedPasswordCarriesTheVaultSalt_data();
    void storedPasswordCarriesTheVaultSalt();
};

// The plain texts cover Latin, Persian, blanks and tabs inside, and a 5000-character string.
void tst_VaultKey::sealedValueOpensOnlyWithItsKey_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("latin") << u"S3cret!pass"_s;
    QTest::newRow("persian") << u"رمز عبور من"_s;
    QTest::newRow("blanks inside") << u"a b\tc"_s;
    QTest::newRow("long") << QString(5000, u'x');
}

void tst_VaultKey::sealedValueOpensOnlyWithItsKey()
{
    QFETCH(QString, plain);
    const QByteArray salt = VaultKey::newSalt();
    const auto key = VaultKey::derive(u"sign-in"_s, salt);
    QVERIFY(key);
    const QString sealed = key->seal(plain);
    QVERIFY(VaultKey::isSealed(sealed));
    QVERIFY(sealed.startsWith(VaultKey::sealedPrefix()));
    // The sealed string must not carry the plain text readably.
    QVERIFY(!sealed.contains(plain));
    QCOMPARE(key->open(sealed), plain);
    // The same password and salt make the same key: the next sign-in opens what this one sealed.
    QCOMPARE(VaultKey::derive(u"sign-in"_s, salt)->open(sealed), plain);
    // Changing only the case of one letter in the password gives a key that cannot open the value,
    // and so does a new salt with the same password.
    QCOMPARE(VaultKey::derive(u"Sign-in"_s, salt)->open(sealed), std::nullopt);
    QCOMPARE(VaultKey::derive(u"sign-in"_s, VaultKey::newSalt())->open(sealed), std::nullopt);
}

void tst_VaultKey::everySealingUsesAFreshNonce()
{
    const auto key = VaultKey::derive(u"sign-in"_s, VaultKey::newSalt());
    const QString first = key->seal(u"same"_s);
    const QString second = key->seal(u"same"_s);
    // Two seals of the same text with one key differ, yet both open to the same text.
    QVERIFY(first != second);
    QCOMPARE(key->open(first), u"same"_s);
    QCOMPARE(key->open(second), u"same"_s);
}

void tst_VaultKey::alteredValuesDoNotOpen_data()
{
    QTest::addColumn<int>("byte"); // of the sealed bytes, counted from the end when negative
    QTest::newRow("nonce") << 0;
    QTest::newRow("ciphertext") << 24;
    QTest::newRow("tag") << -1;
}

void tst_VaultKey::alteredValuesDoNotOpen()
{
    QFETCH(int, byte);
    const auto key = VaultKey::derive(u"sign-in"_s, VaultKey::newSalt());
    const QString sealed = key->seal(u"hunter2"_s);
    QByteArray bytes = QByteArray::fromBase64(sealed.mid(VaultKey::sealedPrefix().size()).toLatin1());
    // Negative offsets count from the end: for a sealed value of n bytes, -1 gives n-1, the last
    // byte.
    const qsizetype at = byte < 0 ? bytes.size() + byte : byte;
    // Flipping the lowest bit keeps the length and the base64 form, so isSealed still accepts the
    // string while open must refuse it.
    bytes[at] = char(bytes.at(at) ^ 0x01);
    const QString altered = VaultKey::sealedPrefix() + QString::fromLatin1(bytes.toBase64());
    QVERIFY(VaultKey::isSealed(altered));
    QCOMPARE(key->open(altered), std::nullopt);
    // chopped(4) drops the last four base64 characters, so a truncated value must not open either.
    QCOMPARE(key->open(sealed.chopped(4)), std::nullopt);
}

void tst_VaultKey::plainTextsAreNotSealed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("password") << u"hunter2"_s;
    QTest::newRow("prefix only") << VaultKey::sealedPrefix();
    // The prefix followed by a few base64 characters is too short to count as a sealed value.
    QTest::newRow("prefix and too little") << VaultKey::sealedPrefix() + u"AAAA"_s;
    QTest::newRow("prefix and no base64") << VaultKey::sealedPrefix() + QString(80, u'!');
}

void tst_VaultKey::plainTextsAreNotSealed()
{
    QFETCH(QString, text);
    QVERIFY(!VaultKey::isSealed(text));
    const auto key = VaultKey::derive(u"sign-in"_s, VaultKey::newSalt());
    QCOMPARE(key->open(text), std::nullopt);
}

void tst_VaultKey::storedPasswordCarriesTheVaultSalt_data()
{
    QTest::addColumn<bool>("withSalt");
    QTest::newRow("older row: hash only") << false;
    QTest::newRow("hash and vault salt") << true;
}

void tst_VaultKey::storedPasswordCarriesTheVaultSalt()
{
    QFETCH(bool, withSalt);
    const QString hash = Credentials::hashSecret(u"1"_s);
    // Without a salt the value is joined with an empty byte array, and splitting must give the
    // same empty salt back.
    const QByteArray salt = withSalt ? VaultKey::newSalt() : QByteArray();
    const QString stored = Credentials::joinStoredPassword({hash, salt});
    const auto parts = Credentials::splitStoredPassword(stored);
    QVERIFY(parts);
    QCOMPARE(parts->hash, hash);
    QCOMPARE(parts->vaultSalt, salt);
    QVERIFY(Credentials::secretMatches(parts->hash, u"1"_s));

    // Neither plain text nor a damaged vault part passes for the protected form.
    QCOMPARE(Credentials::splitStoredPassword(u"1"_s), std::nullopt);
    // A separator followed by a short vault part is refused as a whole instead of yielding the
    // hash alone.
    QCOMPARE(Credentials::splitStoredPassword(hash + u"|vault1:AAAA"_s), std::nullopt);
}

KORVEL_TEST_MAIN(tst_VaultKey)
#include "tst_VaultKey.moc"
