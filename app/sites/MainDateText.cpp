#include "MainDateText.h"

#include "core/PersianDate.h"

using namespace Qt::StringLiterals;

QString MainDateText(const QDate &date)
{
    // "1398/02/07 شنبه": year, month and day at fixed places, then a blank and the weekday.
    const QString s = PersianDate(date, true);
    return u" امروز: "_s + s.mid(10) + u' ' + s.mid(8, 2) + u' ' + PersianMonthNameOf(s.mid(5, 2)) + u' ' +
           s.left(4);
}
