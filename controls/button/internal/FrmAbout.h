#pragma once

#include <QtGlobal>

#include <QDialog>

class Ostrel;
class QLabel;

// The About window of the Ostrel control: a title, a statement on free use, a line on comments and
// the `Ostrel1` button that closes the window.
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    Ostrel *Ostrel1;

private slots:
    void Ostrel1_Click();
};
