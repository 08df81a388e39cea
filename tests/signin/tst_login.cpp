// korvel-test: threads
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "Typing.h"
#include "UrlRecorder.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "settings/SecretStore.h"
#include "settings/SettingsStore.h"
#include "signin/Login.h"
#include "signin/SignInCheck.h"
#include "ui/ReadingOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

// The sign-in window driven as a user would: typing, clicking, answering its boxes.
class LoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Owned by the test; cleanup destroys it after the main window it may have opened.
    std::unique_ptr<Login> m_login;
    // A QPointer turns null if the widget is deleted elsewhere; tests read !isNull() as "the main
    // window opened", and cleanup's delete does nothing when it is null.
    QPointer<QWidget> m_opened;
    // Made in init with the test as parent and deleted in cleanup once its count of unexpected
    // boxes is checked.
    ModalAnswerer *m_answers = nullptr;

    // Replaces any earlier Login; the factory it installs makes a plain QWidget named Main_Page
    // and records it in m_opened, so a test sees whether and when sign-in opened the main window.
    Login *startLogin()
    {
        m_login = std::make_unique<Login>();
        m_login->setMainWindowFactory([this] {
            m_opened = new QWidget;
            m_opened->setObjectName(u"Main_Page"_s);
            return m_opened.data();
        });
        return m_login.get();
    }

    // Shows the window as the program does and waits until it has the keyboard.
    void showLogin()
    {
        m_login->show();
        // The window is made active explicitly before waiting, so the focus checks that follow see
        // its focus widget.
        QApplication::setActiveWindow(m_login.get());
        QVERIFY(QTest::qWaitForWindowActive(m_login.get(), PatienceMs));
    }

    QLineEdit *passwordBox() const { return m_login->findChild<QLineEdit *>(u"Text1"_s); }
    QWidget *child(const QString &name) const { return m_login->findChild<QWidget *>(name); }

    void typeAndSignIn(const QString &password)
    {
        // Cleared first so a remembered or earlier password is not typed onto.
        passwordBox()->clear();
        typeText(passwordBox(), password);
        QTest::mouseClick(child(u"Button_Login"_s), Qt::LeftButton);
        // The password is checked on a worker; its outcome comes through the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!m_login->isSigningIn(), PatienceMs);
    }

    // Writes the given text into the Password field of Table_User's current row after a refresh,
    // so signIn can compare against any stored value.
    static void setUserPassword(const QString &password)
    {
        DataControl users(u"Table_User"_s);
        QVERIFY(users.refresh());
        QVERIFY(users.recordset().setField(u"Password"_s, password));
        QVERIFY(users.recordset().update());
    }

private slots:
    // Each test gets a new folder and answerer. LC_ALL is set to a Persian locale because without
    // Persian support Form_Load fails, and the emptied CheckNet setting leaves the remember box
    // unticked.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(m_folder->isValid());
        m_answers = new ModalAnswerer(this);
        qputenv("LC_ALL", "fa_IR.UTF-8");
        WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, QString());
    }

    // Unexpected boxes are counted before the answerer goes; the opened main window and the login
    // go before the folder they were made in.
    void cleanup()
    {
        QCOMPARE(m_answers->unexpectedCount(), 0);
        delete m_answers;
        m_answers = nullptr;
        delete m_opened;
        m_login.reset();
        m_folder.reset();
    }

    void startsWithTheFocusInThePasswordBox()
    {
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        QCOMPARE(m_login->focusWidget(), passwordBox());
        QCOMPARE(passwordBox()->echoMode(), QLineEdit::Password);
        QVERIFY(!login->mask().isEmpty());
        QVERIFY(!login->mask().contains(QPoint(0, 0)));
        QVERIFY(login->mask().contains(QPoint(login->width() / 2, login->height() / 2)));
        QCOMPARE(login->findChild<QComboBox *>(u"Combo1"_s)->currentText(), u"admin"_s);
        QVERIFY(!login->findChild<QComboBox *>(u"Combo1"_s)->isVisible());
    }

    // The copies that a backup or restore cut off by a crash left in the data folder go at the
    // next start; every other file stays.
    void theStartRemovesTheDatabaseCopiesOfAnInterruptedRun()
    {
        // Removed names end in .part right after a .mdb database name; kept holds a .part after
        // another name and a database copy without .part, so only that pair counts.
        const QStringList left = {u"KVDB.mdb.Ab12Cd.part"_s, u"KVDB-2024-03-01-101500.mdb.x9Y8z7.part"_s};
        const QStringList kept = {u"rss.htm"_s, u"saved.dbb.Ab12Cd.part"_s, u"KVDB-2024-03-01-101500.mdb"_s};
        for (const QString &name : left + kept) {
            QFile file(m_folder->file(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        }
        // The removal happens in Form_Load, before the window is ever shown.
        QVERIFY(startLogin()->Form_Load());
        for (const QString &name : left)
            QVERIFY2(!QFile::exists(m_folder->file(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(m_folder->file(name)), qPrintable(name));
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("refused");
        // An empty box starts no check: no box, no main window, focus back in the password box.
        QTest::newRow("empty password only returns the focus") << u"1"_s << QString() << false << false;
        QTest::newRow("wrong password") << u"1"_s << u"2"_s << false << true;
        QTest::newRow("letter case counts") << u"Secret"_s << u"secret"_s << false << true;
        QTest::newRow("exact") << u"Secret"_s << u"Secret"_s << true << false;
        QTest::newRow("blanks around are trimmed") << u"1"_s << u"  1 "_s << true << false;
        // A lone blank is compared and refused, not handled like the empty box.
        QTest::newRow("single blank is compared, not refused") << u"1"_s << u" "_s << false << true;
        QTest::newRow("Persian password") << u"رمز من"_s << u"رمز من"_s << true << false;
    }

    void signIn()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(bool, refused);
        setUserPassword(stored);
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        // Queued before typing, because the refusal box is modal and must be answered inside the
        // click.
        if (refused)
            m_answers->answer(QMessageBox::Ok);
        typeAndSignIn(typed);

        QCOMPARE(!m_opened.isNull(), opens);
        QCOMPARE(login->isVisible(), !opens);
        QCOMPARE(m_answers->seen().size(), refused ? 1 : 0);
        if (refused) {
            const auto box = m_answers->seen().first();
            QCOMPARE(box.text, u"رمز عبور اشتباه است "_s);
            QCOMPARE(box.title, QString());
            QCOMPARE(box.icon, QMessageBox::Warning);
            QVERIFY(box.textAlignment & Qt::AlignRight);
            // After a refusal the password box is emptied and, per the check below, keeps the
            // focus.
            QCOMPARE(passwordBox()->text(), QString());
        }
        if (!opens)
            QCOMPARE(m_login->focusWidget(), passwordBox());
    }

    void enterInThePasswordBoxSignsIn()
    {
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        QTest::keyClicks(passwordBox(), InitialPassword());
        QTest::keyClick(passwordBox(), Qt::Key_Return);
        // QTRY because the check runs on a worker and the main window opens only when its outcome
        // arrives.
        QTRY_VERIFY(m_opened);
        QVERIFY(!login->isVisible());
    }

    // The slow check of the password runs off the window's thread: the click returns at once,
    // and until the outcome comes the form takes no second sign-in.
    void theCheckRunsWhileTheFormWaits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right password") << InitialPassword() << true;
        QTest::newRow("wrong password") << u"2"_s << false;
    }
    void theCheckRunsWhileTheFormWaits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        typeText(passwordBox(), typed);
        if (!opens)
            m_answers->answer(QMessageBox::Ok);
        // Called directly so the state right after the click is checked before the event loop
        // delivers the outcome: signing in, no main window, password box and CheckNet disabled.
        login->Button_Login_Click();
        QVERIFY(login->isSigningIn());
        QVERIFY(m_opened.isNull());
        QVERIFY(!passwordBox()->isEnabled());
        QVERIFY(!child(u"CheckNet"_s)->isEnabled());
        login->Button_Login_Click(); // a second click starts nothing
        QTRY_VERIFY_WITH_TIMEOUT(!login->isSigningIn(), PatienceMs);
        QCOMPARE(!m_opened.isNull(), opens);
        // For the wrong password exactly one box is seen, so the second click made no second
        // check.
        QCOMPARE(m_answers->seen().size(), opens ? 0 : 1);
        QCOMPARE(passwordBox()->isEnabled(), true);
        if (!opens)
            QCOMPARE(m_login->focusWidget(), passwordBox());
    }

    void questionMarkTellsTheShippedPassword()
    {
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        m_answers->answer(QMessageBox::Ok);
        QTest::mouseClick(child(u"Button_First"_s), Qt::LeftButton);
        QCOMPARE(m_answers->seen().size(), 1);
        const QString text = m_answers->seen().first().text;
        QCOMPARE(m_answers->seen().first().icon, QMessageBox::Information);
        QVERIFY(text.startsWith(u"رمز عبور اوليه:  "_s));
        QVERIFY(text.endsWith(u' '));
        // The password stands as a left-to-right value, which the box draws with the digit it
        // holds: the one to be typed.
        const QString shown = text.mid(17).trimmed();
        QVERIFY2(shown.size() == 3 && HoldsLeftToRightRun(shown), qPrintable(shown));
        const QString digit = shown.mid(1, 1);
        QVERIFY(digit.at(0).isDigit());

        // The told password opens the shipped database's first user.
        typeAndSignIn(digit);
        QVERIFY(m_opened);
    }

    // Each click on Picture1 flips the echo mode, and the focus stays in the password box.
    void eyeShowsThenMasksThePassword()
    {
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        QTest::mouseClick(child(u"Picture1"_s), Qt::LeftButton);
        QCOMPARE(passwordBox()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(child(u"Picture1"_s), Qt::LeftButton);
        QCOMPARE(passwordBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(m_login->focusWidget(), passwordBox());
    }

    void rememberBoxIsWrittenOnEveryClick()
    {
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        auto *box = login->findChild<QCheckBox *>(u"CheckNet"_s);
        QVERIFY(!box->isChecked());
        // Clicked 8 pixels in from the right edge at mid height; each click writes the setting at
        // once, "1" then "0".
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        QCOMPARE(ReadSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s), u"1"_s);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        QCOMPARE(ReadSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s), u"0"_s);
    }

    // SecretStore holds "stale" and CheckNet is "1", so Form_Load ticks the box and fills the
    // password from the store. " 1 " signs in because blanks are trimmed for the check, yet the
    // store then holds it untrimmed and the settings file's SavePass stays empty.
    void rememberedPasswordRoundTripThroughTheSecretService()
    {
        QCOMPARE(SecretStore::write(u"SavePass"_s, u"stale"_s), SecretStore::Status::Ok);
        WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, u"1"_s);
        {
            Login *login = startLogin();
            QVERIFY(login->Form_Load());
            QVERIFY(login->findChild<QCheckBox *>(u"CheckNet"_s)->isChecked());
            QCOMPARE(passwordBox()->text(), u"stale"_s);
            showLogin();
            typeAndSignIn(u" 1 "_s);
            QVERIFY(m_opened);
        }
        // The password is remembered as typed, blanks included, and never in the settings file.
        QString remembered;
        QCOMPARE(SecretStore::read(u"SavePass"_s, &remembered), SecretStore::Status::Ok);
        QCOMPARE(remembered, u" 1 "_s);
        QCOMPARE(ReadSetting(u"SavePass"_s, u"SettingForm"_s, u"SavePass"_s), QString());

        // The first window is destroyed before a second is built, which must load the newly stored
        // " 1 ".
        m_login.reset();
        Login *again = startLogin();
        QVERIFY(again->Form_Load());
        QCOMPARE(passwordBox()->text(), u" 1 "_s);
    }

    void rememberSettingOtherThanOneLeavesTheBoxEmpty_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("missing") << QString();
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("not a number") << u"yes"_s;
    }

    // Only "1" counts: a missing, zero or non-numeric CheckNet leaves the box unticked and the
    // password empty though the store holds one.
    void rememberSettingOtherThanOneLeavesTheBoxEmpty()
    {
        QFETCH(QString, setting);
        QCOMPARE(SecretStore::write(u"SavePass"_s, u"remembered"_s), SecretStore::Status::Ok);
        WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, setting);
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        QVERIFY(!login->findChild<QCheckBox *>(u"CheckNet"_s)->isChecked());
        QCOMPARE(passwordBox()->text(), QString());
    }

    void withoutPersianSupportTheProgramShowsHelpAndEnds_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("English system") << QByteArray("en_US.UTF-8");
        QTest::newRow("values cannot be read") << QByteArray("xx_YY.UTF-8");
    }

    // Form_Load fails before any show, one left-to-right English warning box appears, and its Ok
    // opens the installed help file through the recorded URL.
    void withoutPersianSupportTheProgramShowsHelpAndEnds()
    {
        QFETCH(QByteArray, locale);
        qputenv("LC_ALL", locale);
        UrlRecorder opened;
        m_answers->answer(QMessageBox::Ok);
        Login *login = startLogin();
        QVERIFY(!login->Form_Load());
        QVERIFY(!login->isVisible());

        QCOMPARE(m_answers->seen().size(), 1);
        const auto box = m_answers->seen().first();
        QCOMPARE(box.title, u"Error"_s);
        QCOMPARE(box.text, u"Not installed Persian language support\r\nClick OK to view help"_s);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.direction, Qt::LeftToRight);
        QCOMPARE(opened.urls(), QList<QUrl>{QUrl::fromLocalFile(m_folder->installedFile(u"farsi.pdf"_s))});
        QVERIFY(QFile::exists(m_folder->installedFile(u"farsi.pdf"_s)));
    }

    void aSecondCopyEndsAtOnceShowingNothing()
    {
        Login *first = startLogin();
        QVERIFY(first->Form_Load());
        // While the first window is loaded a second Form_Load fails with no box and nothing shown.
        Login second;
        QVERIFY(!second.Form_Load());
        QVERIFY(!second.isVisible());
        QCOMPARE(m_answers->seen().size(), 0);
    }

    void aDatabaseThatCannotBeOpenedIsToldByName()
    {
        QFile db(m_folder->databasePath());
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 2048 copies of a single byte leave a file that cannot be opened as a database; the box
        // must name the database file.
        db.write(QByteArray(2048, '\x5a'));
        db.close();
        m_answers->answer(QMessageBox::Ok);
        Login *login = startLogin();
        QVERIFY(!login->Form_Load());
        QCOMPARE(m_answers->seen().size(), 1);
        QVERIFY(m_answers->seen().first().text.contains(u"KVDB.mdb"_s));
    }

    void makersNameOpensTheHomePageOverHttps()
    {
        UrlRecorder opened;
        Login *login = startLogin();
        QVERIFY(login->Form_Load());
        showLogin();
        // Clicking Label6 opens one https URL and returns the focus to the password box.
        QTest::mouseClick(child(u"Label6"_s), Qt::LeftButton);
        QCOMPARE(opened.urls().size(), 1);
        QCOMPARE(opened.urls().first().scheme(), u"https"_s);
        QCOMPARE(m_login->focusWidget(), passwordBox());
    }
};

KORVEL_TEST_MAIN(LoginTest)
#include "tst_login.moc"
