/*
 * Opens one private database for the whole test case and asks its LIKE operator questions through
 * prepared SELECT statements, so each row checks what a real query sees. The helper like() turns
 * the answer into 1 for a match, 0 for no match and -1 for Null, and gives -2 when binding or
 * stepping fails, so a broken statement can never pass as a no-match row. The data rows cover the
 * wildcards, Latin case folding, the Arabic and Persian forms of yeh, kaf and digits counted as
 * equal, the ESCAPE clause, and byte runs that are not valid UTF-8.
 */
#include "TestEnvironment.h"
#include "db/Connection.h"
#include "db/Statement.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// The LIKE operator of every Korvel connection, checked through SQL as the searches use it.
class tst_FoldedLike : public QObject
{
    Q_OBJECT
private:
    // Declared before m_db, so it is destroyed after it: the connection closes before the
    // temporary folder holding its file is removed.
    QTemporaryDir m_dir;
    // Opened once in initTestCase and shared by every row and slot.
    std::shared_ptr<Connection> m_db;

    // 1 match, 0 no match, -1 Null.
    int like(const QVariant &text, const QVariant &pattern)
    {
        Statement query(m_db, u"SELECT ? LIKE ?"_s);
        // -2 matches no expected value, so a statement that fails to bind or run shows up as a
        // mismatch instead of a quiet 0.
        if (!query.bindAll({text, pattern}) || query.step() != Statement::Step::Row)
            return -2;
        // Null is checked first so that a Null result is not read as the number 0, which would
        // look like no match.
        return query.value(0).isNull() ? -1 : int(query.int64(0));
    }

private slots:
    void initTestCase()
    {
        // If this fails, QVERIFY stops initTestCase and with it every later slot, since none of
        // them can run without the connection.
        m_db = Connection::openPrivate(m_dir.filePath(u"like.db"_s), u"pw"_s, nullptr, true);
        QVERIFY(m_db);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("expected");
        QTest::newRow("Latin letters ignore case") << u"Ali Rezaei"_s << u"%ALI%"_s << 1;
        QTest::newRow("substring absent") << u"Ali Rezaei"_s << u"%bob%"_s << 0;
        QTest::newRow("percent spans characters") << u"abcdef"_s << u"%b%e%"_s << 1;
        // Percents keep their order: e must come after b in the text, and in "abcdef" it does not.
        QTest::newRow("percent needs order") << u"abcdef"_s << u"%e%b%"_s << 0;
        QTest::newRow("underscore is one character") << u"a1c"_s << u"a_c"_s << 1;
        QTest::newRow("underscore is not zero characters") << u"ac"_s << u"a_c"_s << 0;
        // The Persian letter is two bytes in UTF-8, so the underscore has to count characters, not
        // bytes, for this row to match.
        QTest::newRow("underscore takes a whole Persian letter") << u"سلام"_s << u"س_ام"_s << 1;
        // Without a wildcard the pattern must cover the whole text; there is no implied substring
        // search.
        QTest::newRow("no wildcard is whole text") << u"abc"_s << u"ab"_s << 0;
        QTest::newRow("empty pattern matches only empty") << u""_s << u""_s << 1;
        // Each percent may take zero characters, so "%%" matches the empty text.
        QTest::newRow("empty text with percents") << u""_s << u"%%"_s << 1;
        QTest::newRow("Arabic yeh finds Persian yeh") << u"علی"_s << u"%علي%"_s << 1;
        QTest::newRow("Persian yeh finds Arabic yeh") << u"علي"_s << u"%علی%"_s << 1;
        QTest::newRow("alef maksura as yeh") << u"موسى"_s << u"%موسی%"_s << 1;
        QTest::newRow("Arabic kaf finds Persian kaf") << u"کتاب"_s << u"%كتاب%"_s << 1;
        QTest::newRow("Persian kaf finds Arabic kaf") << u"كتاب"_s << u"%کتا%"_s << 1;
        QTest::newRow("Persian digits find Latin digits") << u"tel 0912 345"_s << u"%۰۹۱۲%"_s << 1;
        QTest::newRow("Arabic-Indic digits find Persian digits") << u"۰۹۱۲"_s << u"%٠٩١٢%"_s << 1;
        QTest::newRow("Latin digits find Arabic-Indic digits") << u"٠٩١٢"_s << u"%0912%"_s << 1;
        // Each digit is folded on its own, so a number written in three digit forms still matches.
        QTest::newRow("mixed digit forms in one number") << u"۰9١2"_s << u"%0912%"_s << 1;
        QTest::newRow("other digits stay apart") << u"۱۲"_s << u"%13%"_s << 0;
        QTest::newRow("underscore takes a whole Persian digit") << u"۱۲۳"_s << u"1_3"_s << 1;
        QTest::newRow("digits with wildcards") << u"0912"_s << u"%۰۹%۲"_s << 1;
        QTest::newRow("other Persian letters stay apart") << u"گل"_s << u"%کل%"_s << 0;
        // Case folding reaches Latin letters only, so "Ä" and "ä" stay different.
        QTest::newRow("non-Latin case is not folded") << u"ÄBC"_s << u"äbc"_s << 0;
        // The first try from the start matches "aa" but then meets "a" where the pattern wants
        // "b", so the matcher must retry one character later to find "aab".
        QTest::newRow("backtracking after partial match") << u"aaab"_s << u"%aab"_s << 1;
        QTest::newRow("trailing text after last percent") << u"abcabd"_s << u"%ab_"_s << 1;
    }

    void matching()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, expected);
        QCOMPARE(like(text, pattern), expected);
    }

    void nullNeverMatches()
    {
        // A Null on either side makes the whole LIKE Null.
        QCOMPARE(like(QVariant(), u"%"_s), -1);
        QCOMPARE(like(u"x"_s, QVariant()), -1);
        // In a WHERE clause Null counts as no match.
        Statement query(m_db,
                        u"SELECT count(*) FROM (SELECT NULL AS v UNION ALL SELECT 'a') WHERE v LIKE '%'"_s);
        // The Null row gives Null for its LIKE and WHERE drops it, so only the 'a' row is counted.
        QCOMPARE(query.step(), Statement::Step::Row);
        QCOMPARE(query.int64(0), 1);
    }

    void escapeClause()
    {
        // The '!' escapes the percent, so it matches a literal '%': '50%' matches and '500' does
        // not.
        Statement literal(m_db, u"SELECT '50%' LIKE '50!%' ESCAPE '!', '500' LIKE '50!%' ESCAPE '!'"_s);
        QCOMPARE(literal.step(), Statement::Step::Row);
        QCOMPARE(literal.int64(0), 1);
        QCOMPARE(literal.int64(1), 0);

        // An ESCAPE longer than one character is rejected when the statement runs, with an error
        // text that names ESCAPE.
        Statement bad(m_db, u"SELECT 'a' LIKE 'a' ESCAPE 'xy'"_s);
        QCOMPARE(bad.step(), Statement::Step::Error);
        QVERIFY(bad.errorText().contains(u"ESCAPE"_s));
    }

    void malformedTextIsHandled()
    {
        // Bytes that are not UTF-8 match themselves and nothing else.
        const QByteArray broken("ab\xff\xfe"
                                "cd",
                                6);
        // The pattern holds the same two stray bytes as the text, between percents, and matches
        // them.
        QCOMPARE(like(broken, QByteArray("%\xff\xfe"
                                         "c%",
                                         5)),
                 1);
        // A real character does not stand in for a stray byte, even one whose number equals the
        // byte.
        QCOMPARE(like(broken, u"%\u00ff%"_s), 0);
        // Each stray byte counts as one character, so two underscores cover the two bytes.
        QCOMPARE(like(broken, u"ab__cd"_s), 1);
    }

    // Byte runs that look like UTF-8 but encode no character: each byte is one character of
    // its own, never a letter or a wildcard, in the usual search and in any other pattern.
    void bytesThatEncodeNoCharacter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<int>("expected");
        QTest::newRow("overlong letter is not found by the search")
            << QByteArray("\xC1\x81") << QByteArray("%a%") << 0;
        QTest::newRow("overlong letter in a pattern") << QByteArray("xAy") << QByteArray("x\xC1\x81y") << 0;
        QTest::newRow("overlong percent is no wildcard") << QByteArray("xyz") << QByteArray("\xC0\xA5") << 0;
        QTest::newRow("overlong bytes match themselves")
            << QByteArray("\xC1\x81") << QByteArray("\xC1\x81") << 1;
        // Each byte of the run counts as one character, so two underscores match it.
        QTest::newRow("overlong bytes are two characters") << QByteArray("\xC1\x81") << QByteArray("__") << 1;
        QTest::newRow("encoded surrogate is no stray byte")
            << QByteArray("\x80") << QByteArray("\xED\xB2\x80") << 0;
        // One value past the last code point is not read as a single character, so one underscore
        // does not match it; the next row shows the last valid one is.
        QTest::newRow("past the last code point") << QByteArray("\xF4\x90\x80\x80") << QByteArray("_") << 0;
        QTest::newRow("the last code point is one character")
            << QByteArray("\xF4\x8F\xBF\xBF") << QByteArray("_") << 1;
    }

    void bytesThatEncodeNoCharacter()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(int, expected);
        QCOMPARE(like(text, pattern), expected);
    }
};

KORVEL_TEST_MAIN(tst_FoldedLike)
#include "tst_FoldedLike.moc"
