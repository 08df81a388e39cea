/*
 * Runs the dialog that downloads a file from the address in the URL box to a path the user picks,
 * showing size, speed, remaining time and percent. A click on the download button asks for the
 * path, checks the address with SplitUrl and starts m_transfer. The transfer's requestSent,
 * bodyReceived and finished signals then swap the buttons, refresh the status at most once a
 * second, and end the run. Timer1 polls every 16 ms and closes the window once the bar stands full
 * at 100 and either Check1 is ticked or m_closeAtHundred is set. Every way of closing passes
 * through done, which stops the timer and aborts the transfer.
 */
#include "Download.h"

#include "DownloadStatus.h"
#include "UpdateCheck.h"
#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "mod_Download.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/FileChoice.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Percent.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString ErrorTitle = u"خطا"_s;
// The design-time texts; returnToIdle puts them back before each new run and after a failed one.
const QString DesignLoaded = u"0 B / 0 B"_s;
const QString DesignSpeed = u"0 B/s"_s;
const QString DesignRemain = u"00:00:00"_s;
const QString DesignDone = PercentText(0);

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(u"color: #0000C0"_s);
    return label;
}

// The cause told to the user when a download ends without its file.
QString causeOf(HttpDownload::Outcome outcome, const QByteArray &serverStatus)
{
    using Outcome = HttpDownload::Outcome;
    // Complete, NotFound and BadNewAddress give empty text, because transferEnded handles them
    // itself and never asks for a cause.
    switch (outcome) {
    case Outcome::ConnectionRefused:
        return u"اتصال به سرور برقرار نشد"_s;
    case Outcome::HostNotFound:
        return u"سرور دانلود پيدا نشد"_s;
    case Outcome::TlsFailure:
        return u"گواهي امنيتي سرور معتبر نيست؛ فايلي ذخيره نشد"_s;
    case Outcome::TimedOut:
        return u"سرور دانلود در 30 ثانيه هيچ داده اي نفرستاد"_s;
    case Outcome::BadAnswer:
        return u"پاسخ سرور نامعتبر است"_s;
    case Outcome::TooManyRedirects:
        return u"تعداد تغيير مسيرهاي سرور بيش از حد مجاز است"_s;
    case Outcome::ServerStatus:
        // The server's status is shown as Latin-1 text inside the message.
        return u"سرور فايل را نفرستاد (پاسخ %1)"_s.arg(QString::fromLatin1(serverStatus));
    case Outcome::Incomplete:
        return u"ارتباط پيش از پايان دانلود قطع شد؛ فايل ناقص ذخيره نشد"_s;
    case Outcome::ConnectionFailed:
        return u"ارتباط با سرور قطع شد"_s;
    case Outcome::WriteFailed:
        return u"خطا در نوشتن فايل"_s;
    case Outcome::ReplaceFailed:
        return u"خطا در بازنويسي فايل"_s;
    case Outcome::Complete:
    case Outcome::NotFound:
    case Outcome::BadNewAddress:
        break;
    }
    return {};
}

} // namespace

Download::Download(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Download"_s, u"دانلود نسخه جديد"_s);
    buildControls();
    // The Abort button appears only once the request has actually gone out, not when the path is
    // chosen.
    connect(&m_transfer, &HttpDownload::requestSent, this, [this] {
        cmd_Download->setVisible(false);
        cmd_Abort->setVisible(true);
    });
    connect(&m_transfer, &HttpDownload::bodyReceived, this, &Download::ProcessStatus);
    connect(&m_transfer, &HttpDownload::finished, this, &Download::transferEnded);
}

Download::~Download() = default;

void Download::buildControls()
{
    auto *urlRow = new QHBoxLayout;
    auto *urlCaption = new QLabel(u"Url:"_s, this);
    urlCaption->setObjectName(u"Label4"_s);
    txt_Url = new QLineEdit(this);
    txt_Url->setObjectName(u"txt_Url"_s);
    ShowLeftToRightValue(txt_Url);
    txt_Url->setMinimumWidth(360);
    urlRow->addWidget(txt_Url);
    urlRow->addWidget(urlCaption);

    auto *details = new QGroupBox(u" مشخصات "_s, this);
    details->setObjectName(u"Frame2"_s);
    auto *detailsGrid = new QGridLayout(details);
    // A placeholder name; cmd_Download_Click replaces it with the name taken from the address once
    // a transfer starts.
    lbl_File = valueLabel(details, u"lbl_File"_s, u"Korvel_v4.0.exe"_s);
    ShowLeftToRightValue(lbl_File);
    lbl_Loaded = valueLabel(details, u"lbl_Loaded"_s, DesignLoaded);
    detailsGrid->addWidget(MakeColonCaption(u":نام فايل"_s, details, u"lbl_CaptionFile"_s), 0, 0);
    detailsGrid->addWidget(lbl_File, 0, 1);
    detailsGrid->addWidget(MakeColonCaption(u":حجم دانلود شده"_s, details, u"lbl_CaptionLoaded"_s), 1, 0);
    detailsGrid->addWidget(lbl_Loaded, 1, 1);
    detailsGrid->setColumnStretch(1, 1);

    auto *status = new QGroupBox(u" وضعيت "_s, this);
    status->setObjectName(u"Frame1"_s);
    auto *statusGrid = new QGridLayout(status);
    lbl_Speed = valueLabel(status, u"lbl_Speed"_s, DesignSpeed);
    lbl_Remain = valueLabel(status, u"lbl_Remain"_s, DesignRemain);
    lbl_Done = valueLabel(status, u"lbl_Done"_s, DesignDone);
    PB = new QProgressBar(status);
    PB->setObjectName(u"PB"_s);
    PB->setRange(0, 100);
    PB->setValue(0);
    // The percentage is shown by lbl_Done beside the bar instead.
    PB->setTextVisible(false);
    statusGrid->addWidget(MakeColonCaption(u":سرعت دانلود"_s, status, u"lbl_CaptionRate"_s), 0, 0);
    statusGrid->addWidget(lbl_Speed, 0, 1);
    statusGrid->addWidget(MakeColonCaption(u":زمان باقيمانده"_s, status, u"lbl_CaptionRemain"_s), 1, 0);
    statusGrid->addWidget(lbl_Remain, 1, 1);
    statusGrid->addWidget(PB, 2, 0, 1, 2);
    statusGrid->addWidget(lbl_Done, 2, 2);
    statusGrid->setColumnStretch(1, 1);

    Check1 = new QCheckBox(u"بستن پنجره بعد از اتمام دانلود"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setChecked(true);
    cmd_Download = MakeButton(this, u"cmd_Download"_s, u"انتخاب محل ذخيره فايل"_s);
    cmd_Download->setFixedSize(170, 30);
    OnClick(cmd_Download, this, [this] { cmd_Download_Click(); });
    cmd_Abort = MakeButton(this, u"cmd_Abort"_s, u"انصراف"_s);
    cmd_Abort->setFixedSize(90, 30);
    // Shown only while a download runs; hidden from the start, so the window has its final size
    // when it is centred on its owner.
    cmd_Abort->setVisible(false);
    OnClick(cmd_Abort, this, [this] { cmd_Abort_Click(); });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Check1);
    buttonRow->addStretch();
    buttonRow->addWidget(cmd_Abort);
    buttonRow->addWidget(cmd_Download);

    auto *layout = new QVBoxLayout(this);
    // The window takes the size of its contents and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(urlRow);
    layout->addWidget(details);
    layout->addWidget(status);
    layout->addLayout(buttonRow);

    // The design's 1 ms timer fired at the system timer's pace, about every 16 ms.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(16);
    connect(Timer1, &QTimer::timeout, this, &Download::Timer1_Timer);
    // Runs for the dialog's whole life until done stops it, even while no download is under way.
    Timer1->start();
}

void Download::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent comes on every showing; the flag limits Form_Activate to the first one.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void Download::Form_Activate()
{
    // Without UpdateFlag the box is left as it is, empty or as the user types it.
    if (UpdateFlag)
        txt_Url->setText(InstallerAddress());
    cmd_Abort->setVisible(false);
}

QString Download::chooseLocalPath(const QString &proposedName)
{
    QFileDialog dialog(this, u"Korvel"_s);
    dialog.setObjectName(u"CMD"_s);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"Korvel (*.*)"_s);
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(proposedName);
    // An empty result is taken by the caller as a cancelled choice.
    return RunSaveDialog(dialog);
}

void Download::cmd_Download_Click()
{
    const QString address = txt_Url->text();
    const QString proposedName = FileNameFromUrl(address);
    const QString chosen = chooseLocalPath(proposedName);
    // Choosing is cancelled: nothing changes and any earlier state stays on screen.
    if (chosen.isEmpty())
        return;
    // The address is checked before anything is made on disk.
    const UrlParts parts = SplitUrl(address);
    if (!parts.isUsable())
        return refuse(u"خطا در آدرس فايل وارد شده"_s);
    // LocalPath is set only for an address that passed the check, so it always names the target of
    // the run being started.
    LocalPath = chosen;
    returnToIdle();
    // Invalidated so the first body chunk of this run restarts the clock and decides whether the
    // bar goes into busy mode.
    m_lastStatus.invalidate();
    // Cleared so a new run does not inherit the self-closing of an earlier NotFound or bad-address
    // end.
    m_closeAtHundred = false;
    QString cause;
    if (!m_transfer.start(parts, LocalPath, &cause)) {
        // The user agreed to replace the file there; a read-only one is kept all the same.
        const QString what =
            QFileInfo::exists(LocalPath) ? u"خطا در بازنويسي فايل"_s : u"در اين پوشه نمي توان فايل ساخت"_s;
        return refuse(what + u": "_s + cause);
    }
    lbl_File->setText(proposedName);
}

void Download::ProcessStatus()
{
    if (!m_lastStatus.isValid()) {
        m_lastStatus.start();
        if (m_transfer.totalBytes() < 0)
            PB->setRange(0, 0); // busy: the length is not known
    }
    // The clock restarts at the first chunk, so the first figures appear a second after data
    // begins. For example, chunks at 200 ms and 900 ms update nothing, and one at 1050 ms updates
    // the display.
    if (m_lastStatus.elapsed() < 1000)
        return;
    m_lastStatus.start();
    showStatus(DownloadStatus::during(m_transfer.loadedBytes(), m_transfer.totalBytes(),
                                      m_transfer.msecsSinceConnected()));
}

void Download::FinishStatus()
{
    // Leaves busy mode (range 0 to 0), so the finished figures can fill the bar and Timer1 sees a
    // maximum of 100.
    PB->setRange(0, 100);
    // The loaded size is taken from the file now on disk, not from the transfer's count.
    showStatus(DownloadStatus::finished(QFileInfo(LocalPath).size(), m_transfer.totalBytes()));
}

void Download::showStatus(const DownloadStatus &status)
{
    // Only the parts the status carries are updated; the others keep their last text.
    if (status.loaded)
        lbl_Loaded->setText(*status.loaded);
    if (status.speed)
        lbl_Speed->setText(*status.speed);
    if (status.remain)
        lbl_Remain->setText(*status.remain);
    if (status.done)
        lbl_Done->setText(*status.done);
    if (status.progress)
        PB->setValue(*status.progress);
}

void Download::transferEnded(HttpDownload::Outcome outcome)
{
    using Outcome = HttpDownload::Outcome;
    cmd_Abort->setVisible(false);
    switch (outcome) {
    case Outcome::Complete:
        // If the finished status brings the bar to 100 and Check1 is ticked, Timer1 closes the
        // window on its next tick.
        FinishStatus();
        cmd_Download->setVisible(true);
        return;
    case Outcome::NotFound:
        // Filling the bar with m_closeAtHundred set makes Timer1 close the window whatever Check1
        // says, and no message is shown.
        m_closeAtHundred = true;
        PB->setRange(0, 100);
        PB->setValue(100);
        return;
    case Outcome::BadNewAddress:
        // Told first; the window closes itself once the message is read.
        refuse(u"خطا در آدرس جديد"_s);
        m_closeAtHundred = true;
        PB->setRange(0, 100);
        PB->setValue(100);
        return;
    default:
        // Reset before the message, so the window already shows the idle state while the cause is
        // read.
        returnToIdle();
        refuse(causeOf(outcome, m_transfer.serverStatus()));
        return;
    }
}

void Download::returnToIdle()
{
    PB->setRange(0, 100);
    PB->setValue(0);
    lbl_Loaded->setText(DesignLoaded);
    lbl_Speed->setText(DesignSpeed);
    lbl_Remain->setText(DesignRemain);
    lbl_Done->setText(DesignDone);
    cmd_Abort->setVisible(false);
    cmd_Download->setVisible(true);
}

void Download::refuse(const QString &text)
{
    Msg::refusalLeft(this, text, ErrorTitle);
}

void Download::Timer1_Timer()
{
    // The maximum check excludes busy mode, where the maximum is 0, so only a bar truly at 100 out
    // of 100 closes the window.
    if (PB->maximum() == 100 && PB->value() == 100 && (Check1->isChecked() || m_closeAtHundred)) {
        cmd_Abort->setVisible(false);
        close();
    }
}

void Download::cmd_Abort_Click()
{
    m_transfer.abort();
    // close reaches done as well, so the transfer is aborted there once more.
    close();
}

void Download::done(int result)
{
    // However the window closes, a download under way ends and leaves no file behind.
    Timer1->stop();
    m_transfer.abort();
    QDialog::done(result);
}
