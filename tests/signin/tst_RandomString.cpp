/*
 * Checks RandomString. It draws the asked number of code points from a pool, and draws them evenly
 * by position. A chi-square over many draws tests the spread, and a repeated character counts once
 * for each place it holds in the pool.
 */
#include "TestEnvironment.h"
#include "signin/PasswordRecipe.h"
#include "signin/RandomString.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Pearson's chi-square of the counts of each code point of `pool` in `drawn`, against draws
// that pick every position of the pool equally often.
double chiSquare(const QString &pool, const QString &drawn)
{
    // A code point that appears twice in the pool gets weight 2, so "aab" expects twice as many
    // a's as b's.
    QHash<uint, int> positions;
    for (const uint c : pool.toUcs4())
        ++positions[c];
    QHash<uint, int> counts;
    const QList<uint> characters = drawn.toUcs4();
    for (const uint c : characters)
        ++counts[c];
    // For "aab" and 30000 draws this is 10000, so a expects 20000 and b expects 10000.
    const double perPosition = double(characters.size()) / double(pool.toUcs4().size());
    double sum = 0;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        const double expected = perPosition * it.value();
        // A pool character that was never drawn counts as 0 and adds its whole expected count to
        // the sum.
        const double difference = counts.value(it.key()) - expected;
        sum += difference * difference / expected;
    }
    return sum;
}

} // namespace

class tst_RandomString : public QObject
{
    Q_OBJECT
private slots:
    void drawsTheLengthFromThePool_data();
    void drawsTheLengthFromThePool();
    void nothingToDrawGivesNothing();
    void charactersAreEvenlySpread();
    void aRepeatedCharacterIsMoreLikely();
};

void tst_RandomString::drawsTheLengthFromThePool_data()
{
    QTest::addColumn<QString>("pool");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("poolSize");
    const std::array<bool, PasswordRecipe::ClassCount> all{true, true, true, true};
    // 73 = 10 digits + 26 lowercase + 26 uppercase + 11 default others.
    QTest::newRow("33 from all classes")
        << PasswordRecipe::characterPool(all, PasswordRecipe::DefaultOthers) << 33 << 73;
    QTest::newRow("6 digits") << u"0123456789"_s << 6 << 10;
    QTest::newRow("one character") << u"x"_s << 10 << 1;
    // Two of the three characters take two UTF-16 units each, so the string is five units long.
    // The test counts code points, so each draw must take a whole code point.
    QTest::newRow("outside the basic plane") << u"😀x𝄞"_s << 20 << 3;
}

void tst_RandomString::drawsTheLengthFromThePool()
{
    QFETCH(QString, pool);
    QFETCH(int, length);
    QFETCH(int, poolSize);
    QCOMPARE(pool.toUcs4().size(), poolSize);
    const QString drawn = RandomString(pool, length);
    const QList<uint> characters = drawn.toUcs4();
    QCOMPARE(characters.size(), length);
    for (const uint c : characters)
        QVERIFY2(pool.toUcs4().contains(c), qPrintable(drawn));
}

void tst_RandomString::nothingToDrawGivesNothing()
{
    // An empty pool or a zero length gives an empty result.
    QVERIFY(RandomString(QString(), 10).isEmpty());
    QVERIFY(RandomString(u"abc"_s, 0).isEmpty());
}

void tst_RandomString::charactersAreEvenlySpread()
{
    const std::array<bool, PasswordRecipe::ClassCount> all{true, true, true, true};
    const QString pool = PasswordRecipe::characterPool(all, PasswordRecipe::DefaultOthers);
    QString drawn;
    // 1000 draws of 33 give 33000 characters, about 452 for each of the 73 positions.
    for (int i = 0; i < 1000; ++i)
        drawn += RandomString(pool, 33);
    // 72 degrees of freedom: mean 72, standard deviation 12. Loose bounds, so that a sound
    // source fails them about once in a hundred million runs, while a constant, cyclic or
    // skewed one fails them always.
    const double value = chiSquare(pool, drawn);
    QVERIFY2(value > 25 && value < 150, qPrintable(QString::number(value)));
}

void tst_RandomString::aRepeatedCharacterIsMoreLikely()
{
    const QString pool = u"aab"_s;
    // 30000 draws keep chance deviations small next to the expected 20000 and 10000. A draw that
    // treated 'a' and 'b' as equally likely would be off by 5000 each and push the sum far above
    // 30.
    const QString drawn = RandomString(pool, 30000);
    const double value = chiSquare(pool, drawn); // 1 degree of freedom
    QVERIFY2(value < 30, qPrintable(QString::number(value)));
}

KORVEL_TEST_MAIN(tst_RandomString)
#include "tst_RandomString.moc"
