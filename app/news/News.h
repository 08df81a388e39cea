#pragma once

#include "core/SimpleListRecords.h"

#include <QDialog>
#include <functional>
#include <memory>

class ContainedWebView;
class DataControl;
class FeedFetcher;
class FeedPageBuilder;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QStandardItemModel;
class QTableView;

// The feed reader: the user's news feeds, newest first, with a small floating panel to add
// and edit them, and the chosen feed shown as a page beside the list. The list folds away
// to give the page the whole width.
class News : public QDialog
{
    Q_OBJECT
public:
    // `onlineFlag` reads the main window's online flag ("True" or "False"); without it the
    // window asks the system whether it is online.
    explicit News(QWidget *parent = nullptr, std::function<QString()> onlineFlag = {});
    ~News() override;

    // The page file the window shows.
    static QString pageFile();

public slots:
    void Btn_ExitBox_Click();
    void Btn_ShowBox_Click();
    void cmd_Add_Click();
    void cmd_Edit_Click();
    void cmd_Delete_Click();
    void cmd_Save_Click();
    void cmd_Cancel_Click();
    void cmd_SiteBox_Click();
    void VSG_Click();
    void Command1_Click();
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void buildEditPanel();
    void Form_Load();
    void showList();
    qint64 currentId() const;
    QString currentAddress() const;
    void openPanel();
    void closePanel();
    void setKeyPreview(bool on);
    void showPage(const QString &text);
    void pageWritten(bool written, const QString &cause);
    void showPageFile();

    QLabel *Label16 = nullptr;
    QWidget *ExitBox = nullptr;
    QWidget *Btn_ExitBox = nullptr;
    QTableView *VSG = nullptr;
    QStandardItemModel *m_rows = nullptr;
    QWidget *cmd_Add = nullptr;
    QWidget *cmd_Edit = nullptr;
    QWidget *cmd_Delete = nullptr;
    QWidget *Btn_ShowBox = nullptr;
    ContainedWebView *wb = nullptr;
    QGroupBox *SiteBox = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QWidget *cmd_Save = nullptr;
    QWidget *cmd_Cancel = nullptr;
    QWidget *cmd_SiteBox = nullptr;
    QPushButton *Command1 = nullptr;
    DataControl *ado = nullptr;
    std::unique_ptr<SimpleListRecords> m_records;
    FeedFetcher *m_fetcher = nullptr;
    FeedPageBuilder *m_page = nullptr;
    QShortcut *m_escape = nullptr;
    bool m_pageFailureTold = false; // since the last click: one box is enough
    std::function<QString()> m_onlineFlag;
};
