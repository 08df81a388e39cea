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

// Fills a box with a stored value and shows its beginning ("https://mellat…", not "…/rss.xml"),
// whichever side the value starts at; the caret goes to its end once the focus moves in.
inline void ShowFromItsStart(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

// A text box that puts the caret at the end of its text whenever the focus moves into it
// (a click then still places the caret where the user clicked). Its window becoming active
// again, e.g. when a message box closes, leaves caret and selection as they were.
template <class Box> class CaretAtEndOnFocus : public Box
{
public:
    using Box::Box;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Box::focusInEvent(event);
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            MoveCaretToEnd(this);
    }
};
