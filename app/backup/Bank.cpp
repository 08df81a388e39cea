/*
 * Builds the database window: one tab page to back up and one to restore, both laid out by
 * pathRows around a read-only path box, a browse button and an action button. openOn picks a page
 * and disables the other. On Show and on each activation, Form_Activate fixes the tab and window
 * heights for that page and focuses its path box. A backup runs BackUpDatabase through the
 * m_backup job while the window is disabled, and reject refuses to close until that job ends. A
 * restore runs DatabaseRestore's prepare and then swap on the calling thread; after a swap it
 * closes the window and emits programEndRequested.
 */
#include "Bank.h"

#include "DatabaseBackup.h"
#include "core/Buttons.h"
#include "core/PersianDate.h"
#include "files/ProgramFolder.h"
#include "shell/Shell.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/FileChoice.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadingOrder.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int WindowWidth = 480;
// Heights of the design for each page.
struct PageHeights
{
    int tab;
    int window;
};
// Sizes are given in twips and converted at compile time. On both pages the window is 675 twips
// taller than the tab: 4410 minus 3735, and 6930 minus 6255.
constexpr PageHeights BackupHeights{TwipsToPixels(3735), TwipsToPixels(4410)};
constexpr PageHeights RestoreHeights{TwipsToPixels(6255), TwipsToPixels(6930)};

// The backup page saves through Mode::Save and the restore page opens through Mode::Open; both
// choices use a .dbb filter.
const FileChoice Saves{u"Saves"_s, FileChoice::Mode::Save, u"پشتيبان گيري"_s, u"KVDB"_s,
                       u"Backup Database|*.dbb"_s};
const FileChoice Opens{u"Opens"_s, FileChoice::Mode::Open, u"بازگرداني بانک"_s, u"KVDB.dbb"_s,
                       u"Restore Database|*.dbb"_s};

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *pathBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true); // only the file dialog fills it
    ShowLeftToRightValue(box);
    return box;
}

QLabel *picture(QWidget *parent, const QString &name, QStyle::StandardPixmap kind)
{
    auto *image = label(parent, name, QString());
    // The picture is a standard icon from the widget's style, drawn at 48 by 48 pixels.
    image->setPixmap(parent->style()->standardIcon(kind).pixmap(48, 48));
    return image;
}

// A page's rows: the bank's name, the path box with its "..." button, and the action button.
QGridLayout *pathRows(QWidget *page, const QStringList &labelNames, const QString &bankName, QLineEdit *box,
                      QWidget *browse, QWidget *action, QLabel *image)
{
    auto *grid = new QGridLayout;
    // labelNames must hold at least three names, since indexes 0 to 2 are read. Row 0 holds the
    // bank name across columns 1 and 2, row 1 holds the path box and its browse button, row 2
    // holds the action button, and the picture spans all three rows in column 3.
    grid->addWidget(MakeColonCaption(u": نام بانک"_s, page, labelNames.at(0)), 0, 0);
    grid->addWidget(label(page, labelNames.at(1), bankName), 0, 1, 1, 2);
    grid->addWidget(MakeColonCaption(u":آدرس"_s, page, labelNames.at(2)), 1, 0);
    grid->addWidget(box, 1, 1);
    browse->setFixedSize(34, 26);
    grid->addWidget(browse, 1, 2);
    action->setFixedSize(130, 30);
    grid->addWidget(action, 2, 1, Qt::AlignLeft | Qt::AlignAbsolute);
    grid->addWidget(image, 0, 3, 3, 1, Qt::AlignCenter);
    // Column 1 stretches, so the path box takes whatever width the captions, the button and the
    // picture leave.
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

QString ConverterProgramPath()
{
    // A program of the installation: the program folder may be the user's data folder, which
    // holds no programs.
#ifdef Q_OS_WIN
    return InstalledFile(u"KVDC.exe"_s);
#else
    return InstalledFile(u"KVDC"_s);
#endif
}

Bank::Bank(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Bank"_s, u"بانک اطلاعات"_s);
    buildControls();
}

Bank::~Bank() = default;

void Bank::buildControls()
{
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(u"XTab1"_s);
    // The tabs are added in the order of the Page enum, backup at 0 and restore at 1. openOn and
    // Form_Activate use the enum values as tab indexes.
    XTab1->addTab(buildBackupPage(), u" پشتيبان گيري "_s);
    XTab1->addTab(buildRestorePage(), u" بازگرداني "_s);
    auto *layout = new QVBoxLayout(this);
    // The tab is pinned to the top, and the trailing stretch takes any extra height once
    // Form_Activate fixes the tab's height.
    layout->addWidget(XTab1, 0, Qt::AlignTop);
    layout->addStretch();
}

QWidget *Bank::buildBackupPage()
{
    auto *page = new QWidget;
    Text1 = pathBox(page, u"Text1"_s);
    QWidget *add = MakeButton(page, u"Button_Add1"_s, u"..."_s);
    QWidget *backup = MakeButton(page, u"Button_Backup"_s, u"تهيه پشتيبان"_s);
    OnClick(add, this, [this] { Button_Add1_Click(); });
    OnClick(backup, this, [this] { Button_Backup_Click(); });
    auto *rows = new QVBoxLayout(page);
    rows->addLayout(pathRows(page, {u"Label1"_s, u"Label2"_s, u"Label5"_s}, u"KVDB"_s, Text1, add, backup,
                             picture(page, u"Image2"_s, QStyle::SP_DriveHDIcon)));
    rows->addStretch();
    return page;
}

QWidget *Bank::buildRestorePage()
{
    auto *page = new QWidget;
    Text2 = pathBox(page, u"Text2"_s);
    QWidget *add = MakeButton(page, u"Button_Add2"_s, u"..."_s);
    QWidget *restore = MakeButton(page, u"Button_Restore"_s, u"بازگرداني بانک"_s);
    OnClick(add, this, [this] { Button_Add2_Click(); });
    OnClick(restore, this, [this] { Button_Restore_Click(); });

    auto *note = new QGroupBox(u" نکته مهم "_s, page);
    note->setObjectName(u"AeroGroupBox1"_s);
    auto *text =
        label(note, u"Label7"_s,
              u"اگر از نسخه هاي 1 و يا 2 استفاده کرده ايد و قصد انتقال اطلاعات خود به نسخه 3 را داريد، "
              u"حتماً ابتدا مي بايست اطلاعات خود را به نسخه جديد تبديل کنيد و سپس بانک تبديل شده را به "
              u"نرم افزار کورول وارد کنيد تا بتوانيد از اطلاعات قبلي خود استفاده کنيد."_s);
    // Word wrap lets the long notice fill several lines inside the group box.
    text->setWordWrap(true);
    QWidget *convert = MakeButton(note, u"Button_Convert"_s, u"تبديل اطلاعات به نسخه جديد"_s);
    convert->setFixedSize(190, 30);
    OnClick(convert, this, [this] { Button_Convert_Click(); });
    auto *noteRows = new QVBoxLayout(note);
    noteRows->addWidget(text);
    noteRows->addWidget(convert, 0, Qt::AlignHCenter);

    auto *rows = new QVBoxLayout(page);
    rows->addLayout(pathRows(page, {u"Label6"_s, u"Label4"_s, u"Label8"_s}, u"KVDB.dbb"_s, Text2, add,
                             restore, picture(page, u"Image1"_s, QStyle::SP_DialogOpenButton)));
    rows->addWidget(note);
    rows->addStretch();
    return page;
}

void Bank::openOn(Page page)
{
    // Nothing in this file enables the other tab again, so each window serves one page.
    XTab1->setCurrentIndex(page);
    XTab1->setTabEnabled(page == BackupPage ? RestorePage : BackupPage, false);
    setWindowTitle(page == BackupPage ? u"پشتيبان گيري از اطلاعات"_s : u"بازگرداني اطلاعات"_s);
}

bool Bank::event(QEvent *event)
{
    // On showing, the page sets the window's height first, so the window is centred on its
    // owner at its final size.
    if (event->type() == QEvent::Show)
        Form_Activate();
    // Activation is handled after the base class, so heights and focus are applied again every
    // time the window becomes active.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void Bank::Form_Activate()
{
    const int page = XTab1->currentIndex();
    // currentIndex is -1 when no tab exists, and any index other than the two pages leaves the
    // window unchanged.
    if (page != BackupPage && page != RestorePage)
        return;
    // For example, on the restore page the tab gets 6255 twips and the window 480 pixels by 6930
    // twips.
    const PageHeights heights = page == RestorePage ? RestoreHeights : BackupHeights;
    XTab1->setFixedHeight(heights.tab);
    setFixedSize(WindowWidth, heights.window);
    (page == RestorePage ? Text2 : Text1)->setFocus();
}

void Bank::Button_Add1_Click()
{
    // The current path is given as the starting point. An empty result leaves the box as it was.
    const QString chosen = ChooseFile(this, Saves, Text1->text());
    if (!chosen.isEmpty())
        Text1->setText(chosen);
    Text1->setFocus();
}

void Bank::Button_Add2_Click()
{
    const QString chosen = ChooseFile(this, Opens, Text2->text());
    if (!chosen.isEmpty())
        Text2->setText(chosen);
    Text2->setFocus();
}

void Bank::Button_Backup_Click()
{
    // With no path, the refusal is shown and the chooser opens at once. The backup itself waits
    // for another click.
    if (Text1->text().isEmpty()) {
        Msg::refusal(this, u"لطفاً مسير تهيه نسخه پشتيبان را وارد کنيد"_s);
        Button_Add1_Click();
        return;
    }
    // A second click while a backup is running starts nothing.
    if (m_backup.isBusy())
        return;
    // The copy and its checks run on a worker; the window takes no input until they end.
    struct Outcome
    {
        bool written = false;
        QString error;
    };
    setEnabled(false);
    // The first lambda captures the database path and the target by value, so it reads no widget
    // while it runs. The second receives its Outcome.
    m_backup.start(
        [database = DatabaseFilePath(), target = Text1->text()] {
            Outcome outcome;
            outcome.written = BackUpDatabase(database, target, &outcome.error);
            return outcome;
        },
        [this](const Outcome &outcome) {
            // The window is enabled again before any message, so the message and the accept work
            // on a usable window.
            setEnabled(true);
            if (!outcome.written) {
                Msg::backupFailure(this, outcome.error);
                return;
            }
            // Only the first ten characters of the formatted date are shown.
            Msg::success(this, u"پشتيباني در تاريخ "_s + PersianDate(QDate::currentDate(), true).left(10) +
                                   u" انجام گرديد"_s);
            accept();
        });
}

void Bank::reject()
{
    // While a backup runs, Escape and the close button do nothing.
    if (!m_backup.isBusy())
        QDialog::reject();
}

void Bank::Button_Restore_Click()
{
    if (Text2->text().isEmpty()) {
        Msg::refusal(this, u"لطفاً مسير فايل پشتيبان را انتخاب کنيد"_s);
        Button_Add2_Click();
        return;
    }
    // isFile turns away both missing paths and folders before any copy is made.
    if (!QFileInfo(Text2->text()).isFile()) {
        Msg::restorePathMissing(this);
        return;
    }
    DatabaseRestore restore(DatabaseFilePath());
    QString cause;
    // prepare only writes a pending copy beside the database and checks it, so a failure here
    // leaves the database unchanged.
    if (!restore.prepare(Text2->text(), &cause)) {
        Msg::failure(this, u"اين فايل بازگرداني نشد و بانک اطلاعات تغييري نکرد."_s, cause);
        return;
    }
    // swap's own error text already says whether the database changed.
    if (!restore.swap(&cause)) {
        Msg::restoreFailure(this, cause);
        return;
    }
    Msg::success(this, u"بازيابي اطلاعات انجام شد"_s);
    Text2->clear();
    Msg::refusal(this, u"جهت يکپارچه سازي، نرم افزار را مجدداً اجرا نماييد"_s);
    // The window is closed first, and only then is the end of the program requested, because the
    // restored database is not taken up until the next start.
    accept();
    emit programEndRequested();
}

void Bank::Button_Convert_Click()
{
    // The converter is started as a separate program from the installation folder; this window
    // does not wait for it.
    StartProgram(ConverterProgramPath());
}
