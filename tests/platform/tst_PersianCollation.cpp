/*
 * Checks the Persian alphabetical order two ways: PersianCompare is called directly on UTF-8 text
 * through a small helper, and the PERSIAN collation is used through SQL on a fresh connection. For
 * each pair both directions are compared, and PersianSortKey must order its keys exactly as the
 * comparison does. The rows cover the Persian letters outside the Arabic order, equal Arabic and
 * Persian forms, ignored joiners and direction marks, numbers compared by value in any digit form,
 * Latin text after Persian, and malformed bytes.
 */
#include "TestEnvironment.h"
#include "db/Connection.h"
#include "db/PersianCollation.h"
#include "db/Statement.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Hands the text to PersianCompare as UTF-8 pointer and length pairs and reduces the result to its
// sign, so rows can state -1, 0 or 1.
int compare(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const int order = PersianCompare({x.constData(), size_t(x.size())}, {y.constData(), size_t(y.size())});
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

// The alphabetical order of the lists' header sort, and the collation every connection has.
class tst_PersianCollation : public QObject
{
    Q_OBJECT
private slots:
    void pairs_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("order"); // -1: first sorts before second; 0: equal
        // Each of پ, چ, ژ and گ is checked against the letters on both sides of it in the Persian
        // alphabet.
        QTest::newRow("پ after ب") << u"بابا"_s << u"پارس"_s << -1;
        QTest::newRow("پ before ت") << u"پارس"_s << u"تهران"_s << -1;
        QTest::newRow("پ before ی (not by code point)") << u"پارس"_s << u"یاس"_s << -1;
        QTest::newRow("چ after ج") << u"جام"_s << u"چای"_s << -1;
        QTest::newRow("چ before ح") << u"چای"_s << u"حافظ"_s << -1;
        QTest::newRow("ژ after ز") << u"زرد"_s << u"ژاله"_s << -1;
        QTest::newRow("ژ before س") << u"ژاله"_s << u"سبز"_s << -1;
        QTest::newRow("گ after ک") << u"کتاب"_s << u"گل"_s << -1;
        QTest::newRow("گ before ل") << u"گل"_s << u"لاله"_s << -1;
        QTest::newRow("ی last of the alphabet") << u"هوا"_s << u"یاس"_s << -1;
        QTest::newRow("Arabic yeh equals Persian yeh") << u"علي"_s << u"علی"_s << 0;
        QTest::newRow("alef maksura equals Persian yeh") << u"موسى"_s << u"موسی"_s << 0;
        QTest::newRow("Arabic kaf equals Persian kaf") << u"كتاب"_s << u"کتاب"_s << 0;
        QTest::newRow("Arabic kaf before گ") << u"كتاب"_s << u"گل"_s << -1;
        QTest::newRow("ZWNJ ignored") << u"می\u200Cروم"_s << u"میروم"_s << 0;
        QTest::newRow("direction marks ignored") << u"\u200Fسلام\u200E"_s << u"سلام"_s << 0;
        QTest::newRow("shorter prefix first") << u"کتاب"_s << u"کتابخانه"_s << -1;
        // Numbers compare by value: 9 is less than 10, although a character-by-character order
        // would put "۱۰" first.
        QTest::newRow("۱۰ after ۹") << u"۹"_s << u"۱۰"_s << -1;
        QTest::newRow("10 after 9") << u"9"_s << u"10"_s << -1;
        QTest::newRow("Persian and Latin digits of one value") << u"۱۲"_s << u"12"_s << 0;
        QTest::newRow("Arabic-Indic and Persian digits of one value") << u"٣٤"_s << u"۳۴"_s << 0;
        QTest::newRow("numbers inside words") << u"سایت ۲"_s << u"سایت 10"_s << -1;
        // "007" has the value 7, which is less than 8; the leading zeros do not make it larger.
        QTest::newRow("leading zeros") << u"007"_s << u"8"_s << -1;
        // Both numbers are far beyond the 64-bit range, so the order cannot come from turning the
        // digits into a fixed-size integer.
        QTest::newRow("very long numbers by value")
            << u"99999999999999999999999"_s << u"100000000000000000000000"_s << -1;
        QTest::newRow("digits before letters") << u"۱۲"_s << u"الف"_s << -1;
        // Latin text sorts after all Persian text, even a word of only the last Persian letter.
        QTest::newRow("Ali after any Persian word") << u"یییی"_s << u"Ali"_s << -1;
        QTest::newRow("Latin ignores case") << u"ali"_s << u"ALI"_s << 0;
        QTest::newRow("Latin in alphabetical order") << u"apple"_s << u"Banana"_s << -1;
        QTest::newRow("empty first") << u""_s << u"ا"_s << -1;
        QTest::newRow("blank before letters") << u" ب"_s << u"ا"_s << -1;
        // The numbers 2 and 10 decide the order before the letters that follow them are reached.
        QTest::newRow("number decides before what follows") << u"۲ ی"_s << u"۱۰ ا"_s << -1;
        QTest::newRow("same first letters, later letter decides") << u"کتابخانه"_s << u"کتابدار"_s << -1;
        // Characters that need four UTF-8 bytes are compared as single characters.
        QTest::newRow("characters outside the basic plane") << u"\U000F0000"_s << u"\U000E0100ب"_s << 1;
    }

    void pairs()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, order);
        QCOMPARE(compare(first, second), order);
        // Swapping the pair must flip the sign, and an equal pair must stay 0.
        QCOMPARE(compare(second, first), -order);
        // The sort key orders exactly as the comparison does.
        const std::string keyFirst =
            PersianSortKey({first.toUtf8().constData(), size_t(first.toUtf8().size())});
        const std::string keySecond =
            PersianSortKey({second.toUtf8().constData(), size_t(second.toUtf8().size())});
        // The keys are compared byte by byte as std::string, and the sign must match that of
        // PersianCompare.
        QCOMPARE(keyFirst < keySecond ? -1 : keyFirst > keySecond ? 1 : 0, order);
    }

    void malformedTextSortsConsistently()
    {
        const QByteArray broken("\xff\xd8", 2);
        const QByteArray word = u"ب"_s.toUtf8();
        // The bytes are not valid UTF-8; the order must still be decided and must not call them
        // equal to a letter.
        const int there = PersianCompare({broken.constData(), 2}, {word.constData(), size_t(word.size())});
        const int back = PersianCompare({word.constData(), size_t(word.size())}, {broken.constData(), 2});
        QVERIFY(there != 0);
        // Compared the other way, the sign must be the opposite.
        QCOMPARE(there<0, back> 0);
    }

    // The collation every connection has: Null first, then the alphabet.
    void everyConnectionSortsThroughSql()
    {
        QTemporaryDir dir;
        // Opens its own database in its own temporary folder for this check.
        auto db = Connection::openPrivate(dir.filePath(u"sort.db"_s), u"pw"_s, nullptr, true);
        QVERIFY(db);
        QVERIFY(db->exec(u"CREATE TABLE t (v TEXT)"_s));
        // The expected order: the empty string, then numbers by value, then Persian words in
        // alphabetical order, then Latin words.
        const QStringList expected{u""_s,     u"۲"_s,    u"۱۰"_s, u"آب"_s,  u"پارس"_s, u"چای"_s,
                                   u"ژاله"_s, u"کتاب"_s, u"گل"_s, u"یاس"_s, u"Ali"_s,  u"bob"_s};
        QStringList shuffled = expected;
        // The values are inserted in a random order, so the order of the rows as inserted cannot
        // produce the expected list.
        std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
        Statement insert(db, u"INSERT INTO t (v) VALUES (?)"_s);
        // A Null is inserted first; each later value resets the statement before it is bound
        // again.
        QVERIFY(insert.bind(1, QVariant()) && insert.run());
        for (const QString &value : shuffled) {
            QVERIFY(insert.reset() && insert.bind(1, value) && insert.run());
        }
        Statement sorted(db, u"SELECT v FROM t ORDER BY v COLLATE PERSIAN ASC"_s);
        QVERIFY(sorted.step() == Statement::Step::Row);
        // The Null comes first, before even the empty string, and is read here so the loop
        // collects only the texts.
        QVERIFY(sorted.value(0).isNull());
        QStringList got;
        while (sorted.step() == Statement::Step::Row)
            got << sorted.text(0);
        QCOMPARE(got, expected);
    }
};

KORVEL_TEST_MAIN(tst_PersianCollation)
#include "tst_PersianCollation.moc"
