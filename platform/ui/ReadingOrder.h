#pragma once

#include <QString>
#include <Qt>
#include <optional>

// How a Persian sentence that holds values, or that was written for a left-to-right line,
// reads in the program's right-to-left windows.

// The invisible marks around a run kept whole inside a sentence.
inline constexpr char16_t LeftToRightRunStart = u'\u2066';
inline constexpr char16_t RunEnd = u'\u2069';

// The direction of the first strong letter of `text`; none when it holds no letter (only
// digits, blanks and punctuation).
std::optional<Qt::LayoutDirection> FirstStrongDirection(const QString &text);
// Whether `text` reads left to right: its first strong letter is a Latin one. A text without
// letters reads as the window around it does.
bool ReadsLeftToRight(const QString &text);

// A value (a path, an address, a number) put into a sentence, kept whole as one left-to-right
// run whatever letters stand around it. The marks it gets are invisible.
QString LeftToRightRun(const QString &value);
// Whether `text` holds such a run.
bool HoldsLeftToRightRun(const QString &text);

// A text of its own (a cause, a name) put into a sentence, kept whole and read in its own
// direction, so it does not take the sentence's words or punctuation with it.
QString IsolatedRun(const QString &text);

// A text the user stored (a title, a name) put into a sentence, kept whole and read in its own
// direction: one that reads left to right becomes a left-to-right run, which shows the digits it
// holds; any other an isolated run.
QString StoredTextRun(const QString &text);

// Some stored texts were written for a left-to-right line: their pieces stand in the order
// they were laid out from the left (" :(انتخاب كاراكتر (6 تا 33", ".تعداد ...", " ذخيره شد " +
// path + " خروجي اکسل ..."), and a reader who starts at the right reads them in the opposite
// order. Returns the same text in reading order, for a right-to-left line: the pieces
// reversed, punctuation that stood at the left end now at the sentence's end, Latin words and
// values kept as left-to-right runs. A value put in with LeftToRightRun or IsolatedRun counts
// as one Latin piece, as the values of those texts were. Each line is read on its own.
QString RightToLeftReading(const QString &writtenForLeftToRightLine);
