#include "DigitForms.h"

char32_t LatinDigitFor(char32_t c)
{
    if (c >= U'\u06F0' && c <= U'\u06F9') // EXTENDED ARABIC-INDIC (Persian) DIGITS
        return U'0' + (c - U'\u06F0');
    if (c >= U'\u0660' && c <= U'\u0669') // ARABIC-INDIC DIGITS
        return U'0' + (c - U'\u0660');
    return c;
}

QString WithLatinDigits(const QString &text)
{
    // Every digit form lies in the basic plane, so the text can be read one unit at a time.
    QString latin = text;
    for (QChar &c : latin)
        c = QChar(char16_t(LatinDigitFor(c.unicode())));
    return latin;
}
