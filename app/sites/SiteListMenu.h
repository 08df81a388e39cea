#pragma once

#include <QMenu>

class MainCommands;
class SiteListHost;
class QAction;

// The website list's pop-up menu: the right button over the list makes the row under the
// pointer the current one and offers six row commands for it.
class SiteListMenu : public QMenu
{
    Q_OBJECT
public:
    SiteListMenu(SiteListHost &host, MainCommands &commands, QWidget *parent = nullptr);

    QAction *M_Show;
    QAction *M_Edit;
    QAction *M_Delete;
    QAction *M_Print;
    QAction *M_Intro;
    QAction *M_Call;

public slots:
    void M_Show_Click();
    void M_Edit_Click();
    void M_Delete_Click();
    void M_Print_Click();
    void M_Intro_Click();
    void M_Call_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addItem(const QString &name, const QString &caption, void (SiteListMenu::*handler)());
    void addSeparatorNamed(const QString &name);
    void VSG_MouseDown(const QPoint &position, const QPoint &globalPosition);

    SiteListHost &m_host;
    MainCommands &m_commands;
};
