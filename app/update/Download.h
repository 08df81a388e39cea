#pragma once

#include "HttpDownload.h"

#include <QDialog>
#include <QElapsedTimer>

struct DownloadStatus;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

// The downloader "دانلود نسخه جديد": fetches one file into a place the user chooses, shows
// the amount, speed, remaining time and progress, follows redirects, and closes itself when
// the download is complete (while `Check1` is ticked). Opened from the update checks with
// the installer's address preset.
class Download : public QDialog
{
    Q_OBJECT
public:
    explicit Download(QWidget *parent = nullptr);
    ~Download() override;

    // The transfer, for tests that shorten its time-outs.
    HttpDownload &transfer() { return m_transfer; }

public slots:
    void Form_Activate();
    void cmd_Download_Click();
    void cmd_Abort_Click();
    void Timer1_Timer();
    void ProcessStatus();
    void FinishStatus();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    QString chooseLocalPath(const QString &proposedName);
    void transferEnded(HttpDownload::Outcome outcome);
    void returnToIdle();
    void showStatus(const DownloadStatus &status);
    void refuse(const QString &text);

    HttpDownload m_transfer;
    QElapsedTimer m_lastStatus; // LastTick: invalid until the first body block
    QString LocalPath;
    bool m_activated = false;
    bool m_closeAtHundred = false; // an end that closes the window whatever Check1 says

    QLineEdit *txt_Url = nullptr;
    QLabel *lbl_File = nullptr;
    QLabel *lbl_Loaded = nullptr;
    QLabel *lbl_Speed = nullptr;
    QLabel *lbl_Remain = nullptr;
    QLabel *lbl_Done = nullptr;
    QProgressBar *PB = nullptr;
    QWidget *cmd_Download = nullptr;
    QWidget *cmd_Abort = nullptr;
    QCheckBox *Check1 = nullptr;
    QTimer *Timer1 = nullptr;
};
