#pragma once

#include <QDialog>

class ClickableLabel;

// "درباره": the program, its version, its team and maker, with the contact and recommend
// mails, the maker's home and donation pages, the team window and the update check.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

public slots:
    void Btn_Contact_Click();
    void Btn_Website_Click();
    void Btn_Intro_Click();
    void Btn_Designer_Click();
    void Btn_Donate_Click();
    void Label8_Click();

private:
    void buildControls();
    QWidget *buildHeader();
    QWidget *buildButtonPanel();

    ClickableLabel *Label8 = nullptr;
};
