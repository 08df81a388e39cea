#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

// Moves the caret behind the last character, nothing selected.
inline void MoveCaretToEnd(QLineEdit *box)
{
    box->deselect();
    box->end(false);
}

inline void MoveCaretToEnd(QPlainTextEdit *box)
{
    box->moveCursor(QTextCursor::End);
}

// A text box that puts the caret at the end of its text whenever it receives the focus
// (a click then still places the caret where the user clicked).
template <class Box> class CaretAtEndOnFocus : public Box
{
public:
    using Box::Box;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Box::focusInEvent(event);
        MoveCaretToEnd(this);
    }
};
