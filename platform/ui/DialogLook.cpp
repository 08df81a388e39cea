#include "DialogLook.h"

#include <QDialog>
#include <QFont>

using namespace Qt::StringLiterals;

void SetUpDialog(QDialog *dialog, const QString &objectName, const QString &title)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setFont(QFont(u"IRANSansWeb(FaNum)"_s, 9));
}
