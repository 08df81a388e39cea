#pragma once

#include <QMainWindow>

// The program's main window. Closing it ends the program.
class Main_Page : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main_Page(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
