#pragma once

#include <QString>
#include <optional>

// A share in percent as the windows write it: the number, then the Persian percent sign "٪"
// that goes with the Persian digits the windows draw ("۱۳٪").
QString PercentText(qint64 percent);

// The number of a percentage the user typed, with either sign or none and with Persian,
// Arabic-Indic or Latin digits ("۱۵۰٪", "150%", "150"); nothing when it is no number.
std::optional<double> TypedPercent(const QString &typed);
