/*
 * Builds and runs every modal message box. refusal, failure, success and ask all go through
 * show(), which sets the window's font, rich text for embedded left-to-right runs, Persian button
 * texts and the label's alignment.
 */
#include "MessageBoxes.h"

#include "Fonts.h"
#include "ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace Msg {

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                 const QString &text, QMessageBox::StandardButtons buttons,
                                 Alignment alignment)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(u"MessageBox"_s);
    // A box speaks in its window's font (a box is a window of its own and inherits none).
    box.setFont(parent ? parent->window()->font() : QApplication::font());
    // Text that holds a left-to-right run becomes rich text so the run can take the stored-digits
    // face; other text stays plain so that characters resembling markup show literally.
    if (HoldsLeftToRightRun(text)) {
        box.setTextFormat(Qt::RichText);
        box.setText(RichTextWithStoredDigits(text));
    } else {
        box.setTextFormat(Qt::PlainText);
    }
    // Left-aligned boxes are also laid out left to right, which moves the icon and the buttons
    // too.
    if (alignment == Alignment::Left)
        box.setLayoutDirection(Qt::LeftToRight);
    // The standard buttons speak Persian whatever translation the system has.
    const std::pair<QMessageBox::StandardButton, QString> persianTexts[] = {
        {QMessageBox::Ok, u"تأیید"_s},
        {QMessageBox::Yes, u"بله"_s},
        {QMessageBox::No, u"خیر"_s},
        {QMessageBox::Cancel, u"انصراف"_s},
    };
    for (const auto &[which, text] : persianTexts)
        if (QAbstractButton *button = box.button(which))
            button->setText(text);
    // The label is found by Qt's internal object name; when it is not found, the alignment stays
    // as Qt set it.
    if (auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s)) {
        label->setAlignment((alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    // exec() returns the standard button that was clicked.
    return QMessageBox::StandardButton(box.exec());
}

void refusal(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Warning, QString(), text);
}

void failure(QWidget *parent, const QString &what, const QString &cause)
{
    refusal(parent, what + u'\n' + cause);
}

void success(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, QString(), text);
}

bool ask(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    return show(parent, icon, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace Msg
