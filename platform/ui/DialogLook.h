#pragma once

#include <QString>

class QDialog;

// Gives a Korvel dialog its look: its name, its caption, right to left, the program's font,
// and a title bar with only the close box (a fixed-size dialog, centred on its owner).
void SetUpDialog(QDialog *dialog, const QString &objectName, const QString &title);
