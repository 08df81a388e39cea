/*
 * Runs the program's start-up and sign-in from a frameless window of fixed size. Build the
 * controls in the constructor, then call Form_Load before showing the window. Form_Load claims the
 * single running copy, prepares the program folder, opens the database, fills the hidden Combo1
 * with user names and checks the system's language settings; any refusal goes through refuseStart,
 * which records the exit status. A sign-in checks the password off the window's thread with
 * FindSignIn, then finishSignIn opens the vault key, installs it, may remember the password and
 * opens the main window. While a check runs, m_signingIn blocks a second one.
 */
#include "Login.h"

#include "Restore.h"
#include "SignInCheck.h"
#include "core/Buttons.h"
#include "core/DatabaseStartup.h"
#include "credentials/SignInVault.h"
#include "credentials/SignedInVault.h"
#include "credentials/VaultKey.h"
#include "db/DataControl.h"
#include "files/Leftovers.h"
#include "files/ProgramFolder.h"
#include "files/SideFiles.h"
#include "registry/Registry.h"
#include "settings/AppSettings.h"
#include "settings/SecretStore.h"
#include "settings/SettingsStore.h"
#include "shell/Shell.h"
#include "threads/OffThread.h"
#include "ui/ClickableLabel.h"
#include "ui/ColonCaption.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Pictures.h"
#include "ui/ReadingOrder.h"
#include "ui/ScreenPlacement.h"
#include "ui/WindowDragHandle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The settings section for the remember-password choice, which CheckNet_Click writes and Form_Load
// reads back.
const QString SettingSection = u"SettingForm"_s;
// Registry paths read by languageSupported; the three values read there are compared with the
// preset texts of Text5 to Text7.
const QString CodePageKey = u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage"_s;
const QString LanguageKey = u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\Language"_s;

// Makes a named line edit that no one sees, because callers parent it to the hidden Frame1; it is
// used only to hold text.
QLineEdit *hiddenBox(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

Login::Login(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(u"Login"_s);
    setWindowTitle(u"Korvel"_s);
    setFont(PersianDigitsFont());
    // The size fits the fixed geometry below: the top band spans 0 to 56 and the bottom band 250
    // to 280, both 420 wide.
    setFixedSize(420, 280);
    buildControls();
}

Login::~Login() = default;

void Login::buildControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(0, 0, 420, 56);
    Image2 = new QLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setGeometry(0, 250, 420, 30);
    // With no title bar, the window is dragged by its two coloured bands.
    auto *drag = new WindowDragHandle(this);
    drag->addHandle(Image1);
    drag->addHandle(Image2);

    Label3 = new QLabel(u"ورود به ناحيه کاربري"_s, this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setGeometry(20, 14, 380, 30);
    Label3->setAlignment(Qt::AlignCenter);
    // Clicks on the title pass through to Image1 beneath it, so the title area still drags the
    // window.
    Label3->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont titleFont = font();
    titleFont.setPointSize(13);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label3->setStyleSheet(u"color: white;"_s);

    Label2 = new QLabel(u":رمز عبور"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(300, 84, 90, 26);
    Label2->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(Label2);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(80, 84, 214, 26);
    Text1->setEchoMode(QLineEdit::Password);
    ShowStoredDigits(Text1); // the password can be shown
    // Enter in the password box signs in, just as the button does.
    connect(Text1, &QLineEdit::returnPressed, this, &Login::Button_Login_Click);

    Picture1 = new ClickableLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setPixmap(EyePicture());
    Picture1->setGeometry(48, 89, 26, 18);
    connect(Picture1, &ClickableLabel::clicked, this, &Login::Picture1_Click);

    CheckNet = new QCheckBox(u" ذخيره رمز"_s, this);
    CheckNet->setObjectName(u"CheckNet"_s);
    CheckNet->setGeometry(194, 118, 100, 24);
    // The remember choice is saved the moment it is clicked, whether or not a sign-in follows.
    connect(CheckNet, &QCheckBox::clicked, this, &Login::CheckNet_Click);

    Button_Login = MakeButton(this, u"Button_Login"_s, u"ورود"_s);
    Button_Login->setGeometry(214, 152, 80, 30);
    OnClick(Button_Login, this, [this] { Button_Login_Click(); });

    Button_Exit = MakeButton(this, u"Button_Exit"_s, u"خروج"_s);
    Button_Exit->setGeometry(124, 152, 80, 30);
    OnClick(Button_Exit, this, [this] { Button_Exit_Click(); });

    Button_First = MakeButton(this, u"Button_First"_s, u"؟"_s);
    Button_First->setGeometry(80, 152, 34, 30);
    OnClick(Button_First, this, [this] { Button_First_Click(); });

    Button_Restore = new ClickableLabel(u"رمز عبور خود را فراموش کرده ايد؟"_s, this);
    Button_Restore->setObjectName(u"Button_Restore"_s);
    Button_Restore->setGeometry(80, 194, 214, 24);
    Button_Restore->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Button_Restore->setStyleSheet(u"color: #1f4f9f;"_s);
    connect(Button_Restore, &ClickableLabel::clicked, this, &Login::Button_Restore_Click);

    Label6 = new ClickableLabel(u"Korvel Team"_s, this);
    Label6->setObjectName(u"Label6"_s);
    Label6->setGeometry(10, 254, 140, 22);
    Label6->setLayoutDirection(Qt::LeftToRight);
    Label6->setStyleSheet(u"color: white;"_s);
    connect(Label6, &ClickableLabel::clicked, this, &Login::Label6_Click);

    // State holders, never shown.
    Combo1 = new QComboBox(this);
    // Editable because its edit text, not a list selection, supplies the user name that
    // Button_Login_Click uses.
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setEditable(true);
    Combo1->setGeometry(-500, -500, 100, 20);
    Combo1->hide();
    // Holds whether the password is shown; Picture1_Click toggles it.
    Check1 = new QCheckBox(this);
    Check1->setObjectName(u"Check1"_s);
    Check1->hide();
    Frame1 = new QWidget(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->hide();
    Text2 = hiddenBox(Frame1, u"Text2"_s);
    Text3 = hiddenBox(Frame1, u"Text3"_s);
    Text4 = hiddenBox(Frame1, u"Text4"_s);
    // Text5 to Text7 hold the values that languageSupported expects.
    Text5 = hiddenBox(Frame1, u"Text5"_s, u"720"_s);
    Text6 = hiddenBox(Frame1, u"Text6"_s, u"1256"_s);
    Text7 = hiddenBox(Frame1, u"Text7"_s, u"0429"_s);

    d1 = new DataControl(u"Table_User"_s, this);
    d1->setObjectName(u"d1"_s);

    setTabOrder(Text1, CheckNet);
    setTabOrder(CheckNet, Button_Login);
    setTabOrder(Button_Login, Button_Exit);
    setTabOrder(Button_Exit, Button_First);
}

// Stores the status and returns false, so each failing step can end Form_Load with one return
// statement.
bool Login::refuseStart(ExitStatus status)
{
    m_exitStatus = status;
    return false;
}

bool Login::Form_Load()
{
    // Checked first, so a second copy touches neither the program folder nor the database.
    if (!m_instance.acquire())
        return refuseStart(AnotherCopyRuns);

    applyRoundedRegion();
    CentreOnScreen(this);

    // A program folder of its own (the user's data folder) gets the shipped database and files
    // on the first start; what it holds is never replaced.
    QString seedProblem;
    if (!SeedProgramFolder(&seedProblem)) {
        Msg::refusal(this, seedProblem);
        return refuseStart(DatabaseUnusable);
    }
    // Copies of the database that a backup or restore cut off by a crash left behind; this is
    // the only copy of the program running, so none of them is still being written.
    SideFiles::removeStaleOfDatabase(DatabaseFilePath());
    if (!DatabaseStartup::open(this, *d1))
        return refuseStart(DatabaseUnusable);
    // The families' own files that a run cut off left (a photo whose contact was never
    // written), settled against the database before any window writes.
    Leftovers::settleAll();
    // This loop leaves the cursor at the end of the table; the code further down moves it back to
    // the first row.
    RecordSet &users = d1->recordset();
    for (users.moveFirst(); !users.isEof(); users.moveNext())
        Combo1->addItem(users.text(u"UserName"_s));

    bool numeric = false;
    // A missing or non-numeric setting leaves numeric false, and the box stays unchecked; only the
    // value 1 checks it, so "0" and "" both leave it clear.
    const int remember = ReadSetting(u"CheckNet"_s, SettingSection, u"CheckNet"_s).toInt(&numeric);
    CheckNet->setChecked(numeric && remember == 1);
    if (CheckNet->isChecked())
        restoreRememberedPassword();

    // Runs after the database work; on failure the message is shown, farsi.pdf is opened and
    // start-up ends with NoPersianSupport.
    if (!languageSupported()) {
        Msg::noPersianSupport(this);
        OpenDocument(InstalledFile(u"farsi.pdf"_s));
        return refuseStart(NoPersianSupport);
    }

    // On an empty table the cursor is already at the end, so the user name stays empty; otherwise
    // column 0 of the first row fills it.
    users.moveFirst();
    Combo1->setEditText(users.isEof() ? QString() : users.text(0));
    Text1->setFocus();
    return true;
}

bool Login::languageSupported()
{
    // Each registry value is copied into a hidden box, and the result is true only when all three
    // match their preset counterparts exactly.
    Text2->setText(RegReadString(CodePageKey, u"OEMCP"_s));
    Text3->setText(RegReadString(CodePageKey, u"ACP"_s));
    Text4->setText(RegReadString(LanguageKey, u"Default"_s));
    return Text2->text() == Text5->text() && Text3->text() == Text6->text() && Text4->text() == Text7->text();
}

void Login::applyRoundedRegion()
{
    QPainterPath outline;
    // The corner radius is 6.5; the fill polygon is rounded to integer points, because a QRegion
    // holds whole pixels.
    outline.addRoundedRect(QRectF(0, 0, width(), height()), 6.5, 6.5);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void Login::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask is empty until Form_Load first applies it, so a resize before that leaves the
    // window rectangular.
    if (!mask().isEmpty())
        applyRoundedRegion();
}

void Login::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
    background.setColorAt(1.0, QColor(0xdc, 0xe6, 0xf2));
    painter.fillRect(rect(), background);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0.0, QColor(0x1f, 0x3f, 0x73));
    band.setColorAt(1.0, QColor(0x2f, 0x6f, 0xb3));
    // The bands are painted over the label rectangles; the labels carry no picture of their own.
    painter.fillRect(Image1->geometry(), band);
    painter.fillRect(Image2->geometry(), band);
}

void Login::restoreRememberedPassword()
{
    QString remembered;
    // The saved password fills Text1 only on Ok. NotFound leaves the box empty without a word, and
    // Unavailable warns once.
    switch (SecretStore::read(u"SavePass"_s, &remembered)) {
    case SecretStore::Status::Ok:
        Text1->setText(remembered);
        break;
    case SecretStore::Status::NotFound:
        break;
    case SecretStore::Status::Unavailable:
        tellSecretStoreUnavailable(SecretUse::Reading);
        break;
    }
}

void Login::rememberPassword(const QString &password)
{
    // Only Unavailable is reported; any other status from the write passes silently.
    if (SecretStore::write(u"SavePass"_s, password) == SecretStore::Status::Unavailable)
        tellSecretStoreUnavailable(SecretUse::Writing);
}

void Login::tellSecretStoreUnavailable(SecretUse use)
{
    // One flag serves reading and writing, so at most one secret-store warning appears per window:
    // a failed read at start-up silences a later failed write.
    if (m_secretStoreWarned)
        return;
    m_secretStoreWarned = true;
    const QString what =
        use == SecretUse::Reading ? u"رمز عبور ذخيره شده خوانده نشد"_s : u"رمز عبور ذخيره نشد"_s;
    Msg::failure(this, what + u'.', u"سرويس نگهداري رمزهاي سيستم در دسترس نيست."_s);
}

void Login::setSigningIn(bool signingIn)
{
    m_signingIn = signingIn;
    // Button_Exit is left out, so the program can still be quit while a check runs.
    for (QWidget *control : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(CheckNet),
                             static_cast<QWidget *>(Picture1), static_cast<QWidget *>(Button_Restore)})
        control->setEnabled(!signingIn);
    SetButtonEnabled(Button_Login, !signingIn);
    SetButtonEnabled(Button_First, !signingIn);
}

void Login::Button_Login_Click()
{
    // Ignores a second click or Enter while a check is still running.
    if (m_signingIn)
        return;
    // An empty password only moves focus back to the box; no message is shown.
    if (Text1->text().isEmpty()) {
        Text1->setFocus();
        return;
    }
    const QString userName = Combo1->currentText().trimmed();
    const QString password = Text1->text().trimmed();
    setSigningIn(true);
    // The search gets its own RecordSet copy, made by the init-capture, together with the trimmed
    // name and password. Its result comes back as a row and a key, which are handed to
    // finishSignIn.
    RunOffThread(
        this, [users = d1->recordset(), userName, password] { return FindSignIn(users, userName, password); },
        [this, password](SignInFound found) { finishSignIn(password, found.row, std::move(found.key)); });
}

void Login::finishSignIn(const QString &password, int row, std::unique_ptr<VaultKey> key)
{
    // Both outcomes re-enable the form before anything else happens.
    setSigningIn(false);
    // A negative row means no match: the box is cleared so the password can be typed again.
    if (row < 0) {
        Msg::refusal(this, u"رمز عبور اشتباه است "_s);
        Text1->clear();
        Text1->setFocus();
        return;
    }
    RecordSet &users = d1->recordset();
    users.moveFirst();
    // Moves the shared cursor to the matched row before d1 is handed to SignInVault::open; a row
    // of 2, for example, means two moveNext steps from the first row.
    for (int i = 0; i < row; ++i)
        users.moveNext();
    QString vaultProblem;
    // The key found by the search is passed on. A null result is still installed, and the sign-in
    // goes ahead.
    std::unique_ptr<VaultKey> vault = SignInVault::open(*d1, password, &vaultProblem, std::move(key));
    if (!vault) {
        // Signed in all the same: plain passwords still show; saving a password is refused
        // until a sign-in opens the key.
        Msg::failure(this, u"رمزهاي سايت ها باز نشد."_s, vaultProblem);
    }
    SignedInVault::install(std::move(vault));
    if (CheckNet->isChecked())
        rememberPassword(Text1->text());
    // With no factory, or when the factory returns null, the window only hides. The QPointer
    // clears itself if the main window is deleted.
    m_mainWindow = m_mainWindowFactory ? m_mainWindowFactory() : nullptr;
    if (m_mainWindow)
        m_mainWindow->show();
    // Hidden rather than closed, so this object stays alive after sign-in.
    hide();
}

void Login::Button_Exit_Click()
{
    QCoreApplication::exit(0);
}

void Login::CheckNet_Click()
{
    WriteSetting(u"CheckNet"_s, SettingSection, u"CheckNet"_s, CheckNet->isChecked() ? u"1"_s : u"0"_s);
}

void Login::Button_First_Click()
{
    // The password is shown with the digit it holds, the one to be typed.
    Msg::success(this, u"رمز عبور اوليه:  "_s + LeftToRightRun(InitialPassword()) + u' ');
    Text1->setFocus();
}

void Login::Button_Restore_Click()
{
    Restore window(this);
    // Modal: the sign-in window waits until the recovery window closes.
    window.exec();
}

void Login::Picture1_Click()
{
    // Check1 records the current state: the first click shows the password, the next hides it
    // again.
    if (!Check1->isChecked()) {
        Text1->setEchoMode(QLineEdit::Normal);
        Check1->setChecked(true);
    } else {
        Text1->setEchoMode(QLineEdit::Password);
        Check1->setChecked(false);
    }
    Text1->setFocus();
}

void Login::Label6_Click()
{
    // Opens the maker's address with the https scheme.
    Link(AppSettings::makerUrl(u"https"_s));
    Text1->setFocus();
}
