/*
 * Checks PasswordRecipe. A length is accepted only as plain decimal text from 6 to 33, and the
 * character pool is built from the ticked classes in a fixed order.
 */
#include "TestEnvironment.h"
#include "signin/PasswordRecipe.h"

using namespace Qt::StringLiterals;

class tst_PasswordRecipe : public QObject
{
    Q_OBJECT
private slots:
    void lengthRule_data();
    void lengthRule();
    void poolFollowsTheTickedClassesInOrder_data();
    void poolFollowsTheTickedClassesInOrder();
};

void tst_PasswordRecipe::lengthRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    for (int length = 6; length <= 33; ++length)
        QTest::addRow("%d", length) << QString::number(length) << true;
    // Refused texts include the neighbours 5 and 34, a leading zero, blanks, signs, an exponent,
    // digits in other scripts, and letters. Only plain ASCII digits with nothing around them
    // count.
    const QStringList refused{u"5"_s,  u"34"_s, u"06"_s, u"0"_s, u""_s,   u" 7"_s, u"7 "_s,
                              u"+7"_s, u"-7"_s, u"1e"_s, u"۷"_s, u"١٠"_s, u"abc"_s};
    for (const QString &text : refused)
        QTest::addRow("refused '%s'", qPrintable(text)) << text << false;
}

void tst_PasswordRecipe::lengthRule()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(PasswordRecipe::isAcceptedLength(text), accepted);
}

// The pool is built in the order digits, lowercase, uppercase, others, whatever the order of
// ticking. The others string is used as typed, duplicates included.
void tst_PasswordRecipe::poolFollowsTheTickedClassesInOrder_data()
{
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<QString>("others");
    QTest::addColumn<QString>("pool");
    const QString digits = u"0123456789"_s;
    const QString lower = u"abcdefghijklmnopqrstuvwxyz"_s;
    const QString upper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    QTest::newRow("all, default others")
        << QList<bool>{true, true, true, true} << PasswordRecipe::DefaultOthers
        << digits + lower + upper + u"!@#$%^&*-_="_s;
    QTest::newRow("digits and upper")
        << QList<bool>{true, false, true, false} << PasswordRecipe::DefaultOthers << digits + upper;
    QTest::newRow("others as typed") << QList<bool>{false, false, false, true} << u"aa\""_s << u"aa\""_s;
    // Ticking only "others" with an empty others string gives an empty pool, just like ticking
    // nothing.
    QTest::newRow("only others, empty") << QList<bool>{false, false, false, true} << QString() << QString();
    QTest::newRow("none") << QList<bool>{false, false, false, false} << u"!"_s << QString();
}

void tst_PasswordRecipe::poolFollowsTheTickedClassesInOrder()
{
    QFETCH(QList<bool>, ticked);
    QFETCH(QString, others);
    QFETCH(QString, pool);
    // The four ticks map onto the classes in the same order as the column.
    const std::array<bool, PasswordRecipe::ClassCount> classes{ticked[0], ticked[1], ticked[2], ticked[3]};
    QCOMPARE(PasswordRecipe::characterPool(classes, others), pool);
}

KORVEL_TEST_MAIN(tst_PasswordRecipe)
#include "tst_PasswordRecipe.moc"
