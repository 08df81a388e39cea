#pragma once

#include <QString>

class QFont;
class QWidget;

// Korvel's windows ask for their fonts by name: "IRANSansWeb(FaNum)" (lists, labels, editors,
// reports), "b nazanin bold" (the ribbon), "Tahoma", "MS Sans Serif" and "Arial" (the reports'
// own font). The program carries free fonts that stand in for them: Vazirmatn FD, whose Latin
// digits are drawn as Persian digits as "FaNum" and the Nazanin faces draw them, and Vazirmatn
// for the faces with Latin digits. A user who has the named fonts gets them.
//
// Loads the carried fonts (once) and maps the named families onto them.
void InstallFontSubstitutions();

// Installs the substitutions and makes "IRANSansWeb(FaNum)" 9 pt the font of whatever names
// none: message boxes, Qt's own dialogs, and the widgets under a style sheet (which take no
// font from their parents). File dialogs list file names, which show the digits they hold.
void InstallProgramFont();

// "IRANSansWeb(FaNum)", the font of Korvel's windows and lists.
QFont PersianDigitsFont(int pointSize = 9);

// The family that stands in for "IRANSansWeb(FaNum)" and "b nazanin": Persian text, Persian digits.
QString PersianDigitsFamily();
// The family that stands in for "Tahoma" and "MS Sans Serif".
QString PersianTextFamily();

// A font asked for by its design name and size; a name that says "bold" is drawn bold whichever
// face stands in for it.
QFont NamedFont(const QString &family, int pointSize);

// Values that read left to right (addresses, e-mail, user names, passwords, phone numbers, social
// IDs, paths) show the digits they hold: they are drawn in the program's face whose digits are
// the stored digits, while Persian text, counts and dates keep the Persian-digit face.
//
// The family of that face.
QString StoredDigitsFamily();
// `font` in that face, its size and weight kept.
QFont WithStoredDigits(const QFont &font);
// Draws the text of `widget` (a box, a label, a list) in that face; its size and weight still
// follow its window.
void ShowStoredDigits(QWidget *widget);
// A box or label that holds such a value: laid out left to right, in that face.
void ShowLeftToRightValue(QWidget *widget);
// A sentence with values put into it (LeftToRightRun) as rich text for a label: the values in
// that face, the rest in the label's own; blanks and lines kept.
QString RichTextWithStoredDigits(const QString &text);
