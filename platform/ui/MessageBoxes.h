#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes as Korvel shows them: Persian text, an empty title, the text aligned to the
// right, an exclamation for a refusal and an information icon for a success. Every failure is
// told the one way, failure(): what could not be done, then its Persian cause.
namespace Msg {

void refusal(QWidget *parent, const QString &text);
void success(QWidget *parent, const QString &text);
// A refusal for something that could not be done: what failed, then its cause on a line of its own.
void failure(QWidget *parent, const QString &what, const QString &cause);
// A Yes/No question with the icon its window gives it; true for Yes.
bool ask(QWidget *parent, const QString &text, QMessageBox::Icon icon);

// The boxes to which their windows' designs give an icon, a title or an alignment of their own.

// The boxes of the windows that keep the system's usual left alignment (the password
// generator, the downloader, the converter), with the icon and title of their design.
void refusalLeft(QWidget *parent, const QString &text, const QString &title = {},
                 QMessageBox::Icon icon = QMessageBox::Warning);
void successLeft(QWidget *parent, const QString &text, const QString &title = {});
// The sign-in's English box on a system without Persian support: title "Error", left alignment.
void noPersianSupport(QWidget *parent);
// The registry reading's box for a path of the wrong form: no icon, the program's title.
void malformedRegistryPath(const QString &path);
// The backup's failure: the information icon and the program's title over the cause.
void backupFailure(QWidget *parent, const QString &cause);
// The restore's failure: the critical-stop icon over the cause.
void restoreFailure(QWidget *parent, const QString &cause);
// The restore's refusal of a path where no file is: the information icon.
void restorePathMissing(QWidget *parent);

} // namespace Msg
