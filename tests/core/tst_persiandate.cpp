/*
 * Checks PersianDate in its long form, year/month/day then weekday name, and its short form, then
 * the month-name lookups PersianMonthNameOf and PersianMonthName. The long-form rows sit on either
 * side of the new year around 20 and 21 March and of the month change in late September, with one
 * pair in 2100 for the leap-day rule.
 */
#include "TestEnvironment.h"
#include "core/PersianDate.h"

using namespace Qt::StringLiterals;

class PersianDateTest : public QObject
{
    Q_OBJECT

private slots:
    void longForm_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2019-04-27") << QDate(2019, 4, 27) << u"1398/02/07 شنبه"_s;
        QTest::newRow("2021-03-20") << QDate(2021, 3, 20) << u"1399/12/30 شنبه"_s;
        QTest::newRow("2021-03-21") << QDate(2021, 3, 21) << u"1400/01/01 يكشنبه"_s;
        QTest::newRow("2023-03-20") << QDate(2023, 3, 20) << u"1401/12/29 دوشنبه"_s;
        QTest::newRow("2023-03-21") << QDate(2023, 3, 21) << u"1402/01/01 سه شنبه"_s;
        QTest::newRow("2024-03-20") << QDate(2024, 3, 20) << u"1402/12/30 چهارشنبه"_s;
        QTest::newRow("2024-03-21") << QDate(2024, 3, 21) << u"1403/01/02 پنجشنبه"_s;
        QTest::newRow("2024-09-21") << QDate(2024, 9, 21) << u"1403/06/31 شنبه"_s;
        QTest::newRow("2024-09-22") << QDate(2024, 9, 22) << u"1403/07/01 يكشنبه"_s;
        QTest::newRow("2024-12-31") << QDate(2024, 12, 31) << u"1403/10/11 سه شنبه"_s;
        QTest::newRow("2025-03-20") << QDate(2025, 3, 20) << u"1403/12/30 پنجشنبه"_s;
        QTest::newRow("2025-03-21") << QDate(2025, 3, 21) << u"1404/01/01 جمعه"_s;
    }

    void longForm()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(PersianDate(date, true), expected);
    }

    void sundayIsSpelledWithArabicYehAndKaf()
    {
        // section(' ', 1) takes the text after the first space, the weekday name, and its first
        // two characters are checked by code point, U+064A and U+0643.
        const QString sunday = PersianDate(QDate(2021, 3, 21), true).section(u' ', 1);
        QCOMPARE(sunday.at(0), QChar(0x064A));
        QCOMPARE(sunday.at(1), QChar(0x0643));
    }

    void shortForm_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // The short form is one leading space then the year's last two digits as a number: 1398
        // gives 98, and 1403 gives 3 with no zero.
        QTest::newRow("2019-04-27") << QDate(2019, 4, 27) << u" 98/02/07"_s;
        QTest::newRow("2024-03-21") << QDate(2024, 3, 21) << u" 3/01/02"_s;
    }

    void shortForm()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(PersianDate(date, false), expected);
    }

    void dateAfterFebruary2100CountsTheSkippedLeapDay()
    {
        // 2100 is treated as a leap year, so 1 March 2100 is one day later than real arithmetic says.
        const QString feb28 = PersianDate(QDate(2100, 2, 28), true).left(10);
        // left(10) keeps yyyy/mm/dd; the first 8 characters hold year and month, so both days fall
        // in one month and their day numbers differ by 2 for one calendar day.
        const QString mar1 = PersianDate(QDate(2100, 3, 1), true).left(10);
        QCOMPARE(feb28.left(8), mar1.left(8));
        QCOMPARE(mar1.right(2).toInt() - feb28.right(2).toInt(), 2);
    }

    void monthNames_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("name");
        const QStringList names = {u"فروردين"_s, u"ارديبهشت"_s, u"خرداد"_s, u"تير"_s, u"مرداد"_s, u"شهريور"_s,
                                   u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دي"_s,  u"بهمن"_s,  u"اسفند"_s};
        for (int i = 0; i < names.size(); ++i) {
            // rightJustified pads 1 to 12 as 01 to 12, the only forms given a name; 13, a single
            // digit and empty text give the empty string.
            const QString month = QString::number(i + 1).rightJustified(2, u'0');
            QTest::newRow(qPrintable(month)) << month << names.at(i);
        }
        QTest::newRow("13") << u"13"_s << QString();
        QTest::newRow("one digit") << u"2"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void monthNames()
    {
        QFETCH(QString, month);
        QFETCH(QString, name);
        QCOMPARE(PersianMonthNameOf(month), name);
    }

    void todaysMonthNameComesFromTodaysDate()
    {
        const QString name = PersianMonthName();
        QVERIFY(!name.isEmpty());
        // mid(5, 2) takes the month from yyyy/mm/dd, so today's name must match the lookup of
        // today's month number.
        QCOMPARE(name, PersianMonthNameOf(PersianDate(QDate::currentDate(), true).mid(5, 2)));
    }
};

KORVEL_TEST_MAIN(PersianDateTest)
#include "tst_persiandate.moc"
