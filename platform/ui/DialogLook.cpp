/*
 * Gives dialogs a fixed-size right-to-left setup and a gradient title strip; AddTitleStrip reads
 * the dialog's width and font, so it runs after SetUpDialog and after the dialog is sized.
 */
#include "DialogLook.h"

#include "Fonts.h"

#include <QDialog>
#include <QFont>
#include <QLabel>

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

QLabel *AddTitleStrip(QDialog *dialog, const QString &title)
{
    auto *strip = new QLabel(dialog);
    strip->setObjectName(u"HeaderStrip"_s);
    // Spans the width the dialog has now; a later resize leaves the strip as it was.
    strip->setGeometry(0, 0, dialog->width(), 50);
    strip->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3b66, stop:1 #3a6ea5);"_s);

    auto *label = new QLabel(title, dialog);
    label->setObjectName(u"Label16"_s);
    // A 225-pixel box ending 15 pixels from the right edge: a 600-wide dialog puts it at x 360.
    label->setGeometry(dialog->width() - 240, 10, 225, 30);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QFont titleFont = dialog->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setStyleSheet(u"color: palette(window);"_s);
    return label;
}
