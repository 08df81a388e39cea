#pragma once

#include <QMainWindow>

class QPushButton;

// KVDC's start window: the user chooses one of the two conversions.
class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);

public slots:
    void Command1_Click();
    void Command2_Click();
    void About_Click();

private:
    // Shows a conversion window modally; once it has saved its result, the program ends.
    template <class Window> void runConversion();

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};
