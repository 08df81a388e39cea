/*
 * Turns a Gregorian QDate into the Persian solar date text by plain day counting. PersianDate
 * counts days from the start of the Gregorian year, shifts the total by a fixed offset and by the
 * Persian year, and then splits what is left into six 31-day months followed by 30-day months.
 * PersianMonthName reads the month digits back out of the long form, so that form's layout and
 * PersianMonthNameOf must stay in step.
 */
#include "PersianDate.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

QString twoDigits(int value)
{
    // Pads to at least two digits, so 7 becomes "07" and 12 stays "12".
    return QString::number(value).rightJustified(2, u'0');
}

// Sunday is 1 ... Saturday is 7.
const std::array<QString, 7> weekdayNames = {
    u"يكشنبه"_s, u"دوشنبه"_s, u"سه شنبه"_s, u"چهارشنبه"_s, u"پنجشنبه"_s, u"جمعه"_s, u"شنبه"_s,
};

const std::array<QString, 12> monthNames = {
    u"فروردين"_s, u"ارديبهشت"_s, u"خرداد"_s, u"تير"_s, u"مرداد"_s, u"شهريور"_s,
    u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دي"_s,  u"بهمن"_s,  u"اسفند"_s,
};

} // namespace

QString PersianDate(const QDate &date, bool longForm)
{
    const int y = date.year();
    const int m = date.month();
    const int d = date.day();

    // Every fourth Gregorian year is a leap year here; there is no century rule.
    const int february = (y % 4 == 0) ? 29 : 28;
    const int monthLengths[12] = {31, february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The number of days in the months before month m; for 1 March in a leap year it is 31 + 29 =
    // 60.
    qint64 n = 0;
    for (int i = 0; i < m - 1; ++i)
        n += monthLengths[i];

    const qint64 y1 = y - 1;
    const qint64 dayNumber = d + n + y1 / 4 + 365 * y1;
    const qint64 e = dayNumber - 226899;

    // The "MMDD" text compares as a string, so 21 March ("0321") is past "0320" and takes y - 621,
    // while 20 March still takes y - 622.
    const QString md = twoDigits(m) + twoDigits(d);
    const qint64 p = (md <= u"0320"_s) ? y - 622 : y - 621;

    qint64 t = e - p / 4 - 365 * (p - 1);
    qint64 persianMonth = 0;
    qint64 persianDay = 0;
    // The first 186 days make six 31-day months. For t = 31, r is 0, which gives day 31 of month
    // 1. For t = 186, it gives day 31 of month 6.
    if (t <= 186) {
        const qint64 r = t % 31;
        persianDay = r == 0 ? 31 : r;
        persianMonth = r == 0 ? t / 31 : t / 31 + 1;
    } else {
        // For t = 187, t becomes 1 and r is 1, which gives day 1 of month 7. A remainder of 0
        // closes a 30-day month.
        t -= 186;
        const qint64 r = t % 30;
        persianDay = r == 0 ? 30 : r;
        persianMonth = r == 0 ? t / 30 + 6 : t / 30 + 7;
    }

    const QString monthDay = u'/' + twoDigits(int(persianMonth)) + u'/' + twoDigits(int(persianDay));
    if (!longForm)
        return u' ' + QString::number(p % 100) + monthDay;
    // Sunday (7 in Qt) maps to 1, so it indexes weekdayNames[0]. Monday (1) maps to 2.
    const int weekday = date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    return QString::number(p) + monthDay + u' ' + weekdayNames.at(weekday - 1);
}

QString PersianMonthNameOf(const QString &twoDigitMonth)
{
    for (int i = 0; i < 12; ++i) {
        if (twoDigitMonth == twoDigits(i + 1))
            return monthNames.at(i);
    }
    return {};
}

QString PersianMonthName()
{
    // Characters 5 and 6 of the long form are the month digits when the year has four digits, as
    // in "1398/02/07".
    return PersianMonthNameOf(PersianDate(QDate::currentDate(), true).mid(5, 2));
}
