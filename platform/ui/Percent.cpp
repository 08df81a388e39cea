/*
 * Writes a whole percentage followed by the Persian percent sign, and reads a typed one back by
 * making its digits Latin, dropping both signs and parsing the rest.
 */
#include "Percent.h"

#include "db/DigitForms.h"

namespace {
constexpr char16_t PercentSign = u'\u066A';
}

QString PercentText(qint64 percent)
{
    return QString::number(percent) + QChar(PercentSign);
}

std::optional<double> TypedPercent(const QString &typed)
{
    QString number = WithLatinDigits(typed);
    number.remove(QChar(PercentSign)).remove(u'%');
    bool isNumber = false;
    const double value = number.trimmed().toDouble(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}
