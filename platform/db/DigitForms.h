#pragma once

#include <QString>

// Persian (۰-۹), Arabic-Indic (٠-٩) and Latin digits are the same digits to the user: what is
// typed with one form can be compared with what was stored with another.

// The Latin digit that `c` stands for when it is a Persian or Arabic-Indic digit; `c` otherwise.
char32_t LatinDigitFor(char32_t c);

// `text` with its Persian and Arabic-Indic digits written as Latin ones; everything else kept.
QString WithLatinDigits(const QString &text);
