/*
 * Thin wrappers passing parent and text on to Msg's left-aligned boxes.
 */
#include "ConverterMessages.h"

#include "ui/MessageBoxes.h"

void RefuseLeft(QWidget *parent, const QString &text)
{
    Msg::refusalLeft(parent, text);
}

void TellLeft(QWidget *parent, const QString &text)
{
    Msg::successLeft(parent, text);
}
