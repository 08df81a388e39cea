#pragma once

#include "threads/OffThread.h"

#include <QDialog>

class QLineEdit;
class QTabWidget;

// The database bank: the backup page copies the database to a backup file, the restore page
// puts a checked backup in the database's place and ends the program, and starts the
// converter for databases of older versions. The opener chooses the page.
class Bank : public QDialog
{
    Q_OBJECT
public:
    enum Page
    {
        BackupPage = 0,
        RestorePage = 1
    };

    explicit Bank(QWidget *parent = nullptr);
    ~Bank() override;

    // Selects `page`, makes the other page unavailable and sets the caption, as the ribbon's
    // backup and restore commands do before they show the window.
    void openOn(Page page);

signals:
    // A restore has replaced the database: the program must end now.
    void programEndRequested();

public slots:
    void Form_Activate();
    void Button_Add1_Click();
    void Button_Add2_Click();
    void Button_Backup_Click();
    void Button_Restore_Click();
    void Button_Convert_Click();
    // Closes the window, unless a backup is being written: that ends first.
    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();
    QWidget *buildBackupPage();
    QWidget *buildRestorePage();

    QTabWidget *XTab1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    OffThreadJob m_backup;
};

// The converter program of the installation ("KVDC", "KVDC.exe" on Windows).
QString ConverterProgramPath();
