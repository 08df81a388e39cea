#pragma once

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// A box for a text that may be Persian or Latin or both (a title, a name, a street address,
// notes) shows it as the lists show such a text: it reads in the direction of its first strong
// letter, starting at that side of the box, and a text that reads left to right is drawn in the
// face that shows the digits it holds ("10 items", not "۱۰ items"). A text without letters, like
// an empty box, reads as the window does. The box follows its text as it is typed or filled in.
void ShowAsMixedText(QLineEdit *box);
// Notes: every paragraph follows the first strong letter of the whole text.
void ShowAsMixedText(QPlainTextEdit *box);
// The edit field and the items of the drop-down list alike.
void ShowAsMixedText(QComboBox *box);
