#pragma once

#include <QString>

class QDialog;
class QLabel;

// Gives a Korvel dialog its look: its name, its caption, right to left, the program's font,
// and a title bar with only the close box (a fixed-size dialog, centred on its owner).
void SetUpDialog(QDialog *dialog, const QString &objectName, const QString &title);

// The coloured strip across the top of an editor with its title label `Label16` at the right;
// made after the dialog has its size. Returns the title label.
QLabel *AddTitleStrip(QDialog *dialog, const QString &title);
