#pragma once

#include <QDate>
#include <QString>

// The main window's date line for `date`: " امروز: " then the weekday, the two-digit day, the
// Persian month name and the year, each after a blank.
QString MainDateText(const QDate &date);
