#include "ConverterMessages.h"

#include "ui/MessageBoxes.h"

void RefuseLeft(QWidget *parent, const QString &text)
{
    Msg::show(parent, QMessageBox::Warning, QString(), text, QMessageBox::Ok, Msg::Alignment::Left);
}

void TellLeft(QWidget *parent, const QString &text)
{
    Msg::show(parent, QMessageBox::Information, QString(), text, QMessageBox::Ok, Msg::Alignment::Left);
}
