#pragma once

#include <QGroupBox>
#include <functional>

class QLabel;

// The movable box of link buttons for the website list's current row: mail, the social
// profiles and the feed. Buttons are enabled by the row's texts; the picture at its top
// drags the box within its window.
class QuickBox : public QGroupBox
{
    Q_OBJECT
public:
    // `cell(column)` gives the current row's text of a list column.
    explicit QuickBox(std::function<QString(int)> cell, QWidget *parent = nullptr);

    // Enables each button whose column of the current row is not empty.
    void enableForCurrentRow();
    QWidget *button(const QString &name) const;

public slots:
    void Btn_Email_Click();
    void Btn_Telegram_Click();
    void Btn_Instagram_Click();
    void Btn_Facebook_Click();
    void Btn_Twitter_Click();
    void Btn_Linkedin_Click();
    void Btn_Rss_Click();
    void Btn_ExitBox_Click();

private:
    struct LinkButton
    {
        QWidget *button;
        int column;
    };
    void addButton(const QString &name, const QString &caption, int column, void (QuickBox::*handler)());

    std::function<QString(int)> m_cell;
    QList<LinkButton> m_buttons;
    QLabel *Image1 = nullptr;
};
