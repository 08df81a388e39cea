#pragma once

#include <QDate>
#include <QString>

// The Persian solar date text that Korvel shows, by the program's own fixed arithmetic.
// Long form: "1398/02/07 شنبه"; short form: " 98/02/07".
QString PersianDate(const QDate &date, bool longForm);
// The Persian month name of today's date.
QString PersianMonthName();
// The month name for the two-digit month text "01".."12"; empty for anything else.
QString PersianMonthNameOf(const QString &twoDigitMonth);
