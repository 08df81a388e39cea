#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes as Korvel shows them: Persian text, an empty title, the text aligned to the
// right, an exclamation for a refusal and an information icon for a success.
namespace Msg {

void refusal(QWidget *parent, const QString &text);
void success(QWidget *parent, const QString &text);
// A refusal for something that could not be done: what failed, then its cause on a line of its own.
void failure(QWidget *parent, const QString &what, const QString &cause);
// A Yes/No question with the icon its window gives it; true for Yes.
bool ask(QWidget *parent, const QString &text, QMessageBox::Icon icon);

enum class Alignment
{
    Right,
    Left
};

// The general form, for the boxes that keep a title or the usual left alignment.
QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                 const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 Alignment alignment = Alignment::Right);

} // namespace Msg
