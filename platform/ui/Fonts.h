#pragma once

#include <QString>

// Korvel's windows ask for their fonts by name: "IRANSansWeb(FaNum)" (lists, labels, editors,
// reports), "b nazanin bold" (the ribbon), "Tahoma", "MS Sans Serif" and "Arial" (the reports'
// own font). The program carries free fonts that stand in for them: Vazirmatn FD, whose Latin
// digits are drawn as Persian digits as "FaNum" draws them, and Vazirmatn. A user who has the
// named fonts gets them.
//
// Loads the carried fonts (once) and maps the named families onto them.
void InstallFontSubstitutions();

// The family that stands in for "IRANSansWeb(FaNum)": Persian text, Persian digits.
QString PersianDigitsFamily();
// The family that stands in for the other named fonts.
QString PersianTextFamily();
