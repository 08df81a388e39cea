#pragma once

#include <QString>

class QWidget;

// KVDC's message boxes: an empty title and the text in the usual left alignment, the
// exclamation for a refusal and the information icon for a success.
void RefuseLeft(QWidget *parent, const QString &text);
void TellLeft(QWidget *parent, const QString &text);
