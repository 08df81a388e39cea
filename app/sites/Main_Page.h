#pragma once

#include "SiteListHost.h"

#include <QMainWindow>
#include <QPointer>

class DataControl;
class MainCommands;
class RibbonBar;
class SiteListMenu;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QuickBox;
class QWebEngineView;
class SiteListModel;

// The program's main window: the website list with its live search, the quick box, the date
// and count labels, the advert page while online and the automatic update check. The ribbon
// goes above the list and the status bar below it. Closing the window ends the program.
class Main_Page : public QMainWindow, public SiteListHost
{
    Q_OBJECT
public:
    explicit Main_Page(QWidget *parent = nullptr);
    ~Main_Page() override;

    // What the commands use.
    QTableView *VSG = nullptr;  // the website list
    QLineEdit *Text1 = nullptr; // the search box
    QLabel *Label1 = nullptr;   // hidden online flag: "True" or "False"
    QLineEdit *Text3 = nullptr; // hidden settings-changed flag: "0" or "1"
    DataControl *ado = nullptr; // the window's data control on Table_Site
    SiteListModel *siteListModel() const { return m_list; }
    RibbonBar *CommandBars = nullptr; // the ribbon
    MainCommands *commands() const { return m_commands; }
    // The current row's text of list column `column`.
    QString currentText(int column) const;

    // Re-reads the list with the search text re-applied and renews the count labels.
    void refreshList();

    // What the ribbon commands and the list's menu use.
    QWidget *hostWindow() override { return this; }
    QAbstractItemView *siteList() override;
    int listRowCount() override;
    QString currentCell(int column) override { return currentText(column); }
    ListedRows wholeList(const QList<int> &columns) override;
    void runListQuery() override;
    void writeCountLabels() override { showCounts(); }
    void applySearch() override { Text1_Change(); }
    void focusSearchBox() override;
    void setSettingsChangedFlag(const QString &value) override;
    void endProgram() override;

public slots:
    void Form_Load();
    void Form_Activate();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Ref_List_Click();
    void Text1_Change();
    void Button_Refresh_Click();
    void Button_Sort_Click();
    void VSG_Click();
    void VSG_DblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QTimer *makeTimer(const QString &name, int interval, void (Main_Page::*handler)());
    void showCounts();
    void applyQuickBoxOption();
    void layOut(bool online);
    void makeAdvertView();
    void navigateToAdvert();
    void hideAdvert();

    SiteListModel *m_list = nullptr;
    QuickBox *m_quickBox = nullptr;
    MainCommands *m_commands = nullptr;
    SiteListMenu *m_menu = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;
    QWidget *m_advertArea = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Text2 = nullptr;
    QWidget *Button_Refresh = nullptr;
    QWidget *Button_Sort = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;
    QTimer *Timer5 = nullptr;
    bool m_shownOnce = false;
    // Online when the window loaded: the advert's timers start at its first painting.
    bool m_advertDue = false;
};
