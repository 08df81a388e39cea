// korvel-test: threads
#include "DatabaseHolder.h"
#include "DecryptedPages.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "core/OnlineState.h"
#include "core/SharedFlags.h"
#include "credentials/SignInRecord.h"
#include "credentials/SignedInVault.h"
#include "credentials/SitePasswords.h"
#include "credentials/VaultKey.h"
#include "files/ProgramFolder.h"
#include "report/ReportRecords.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "signin/Login.h"
#include "signin/Pass.h"
#include "signin/Restore.h"
#include "signin/SecurityQuestions.h"
#include "sites/Main_Page.h"
#include "sites/Site.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"
#include "sites/SiteReports.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString ChangeFailedPrefix = u"رمز عبور تغيير نيافت"_s;
constexpr int Question = 4;
const QString Answer = u"قورمه سبزي"_s;

QWidget *child(QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

QLineEdit *box(QWidget &window, const QString &name)
{
    return window.findChild<QLineEdit *>(name);
}

// Signs in through the sign-in window, as the user does; true when it let the user in.
bool signIn(const QString &password)
{
    Login login;
    bool opened = false;
    login.setMainWindowFactory([&opened]() -> QWidget * {
        opened = true;
        return nullptr;
    });
    if (!login.Form_Load())
        return false;
    login.show();
    box(login, u"Text1"_s)->setText(password);
    QTest::mouseClick(child(login, u"Button_Login"_s), Qt::LeftButton);
    if (!QTest::qWaitFor([&login] { return !login.isSigningIn(); }, PatienceMs))
        return false;
    return opened;
}

// Sets a new sign-in password, question and answer through the password-change window.
void changeSignInPassword(ModalAnswerer &answerer, const QString &password)
{
    Pass window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
    window.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(Question);
    box(window, u"Text1"_s)->setText(Answer);
    box(window, u"Text2"_s)->setText(password);
    box(window, u"Text3"_s)->setText(password);
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(child(window, u"Button_Change"_s), Qt::LeftButton);
    // The change runs on a worker; the window closes once it has succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), PatienceMs);
}

// Adds (id 0) or changes a website through the editor, typing its title and password.
void saveSite(ModalAnswerer &answerer, qint64 id, const QString &title, const QString &password)
{
    EditFlag = id != 0;
    EditID = id;
    Site window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
    if (id == 0) {
        box(window, u"Text1"_s)->setText(title);
        box(window, u"Text2"_s)->setText(u"http://"_s + title + u".example"_s);
        window.findChild<QComboBox *>(u"Text3"_s)->setCurrentText(u"Sport"_s);
    }
    box(window, u"Text8"_s)->setText(password);
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(child(window, u"Button_Save"_s), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// The stored Pass values, by ID.
QMap<qint64, QString> storedPasswords(TestDatabase &db)
{
    QMap<qint64, QString> stored;
    for (const QStringList &row : db.rows(u"SELECT ID, Pass FROM Table_Site"_s))
        stored.insert(row.at(0).toLongLong(), row.at(1));
    return stored;
}

qint64 addRow(TestDatabase &db, const QString &title, const QVariant &pass)
{
    db.run(u"INSERT INTO Table_Site (Onvan, Address, Mozoo, Pass) VALUES (?, ?, 'Sport', ?)"_s,
           QVariantList{title, QString(u"http://"_s + title + u".example"_s), pass});
    return db.rows(u"SELECT max(ID) FROM Table_Site"_s).first().first().toLongLong();
}

// The main window, offline, showing the password column.
std::unique_ptr<Main_Page> openMainWindowWithPasswords()
{
    ForceOnlineState(false);
    WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"1"_s);
    auto window = std::make_unique<Main_Page>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return window;
}

// The text of the password cell of the list's row of `id`.
QString listedPassword(Main_Page &window, qint64 id)
{
    const int row = window.siteListModel()->rowOfId(id);
    return window.VSG->model()->index(row, SiteColumnIndex::Pass).data().toString();
}

// Opens the editor on the website `id` as the list does.
std::unique_ptr<Site> openEditor(qint64 id)
{
    EditFlag = true;
    EditID = id;
    auto editor = std::make_unique<Site>();
    editor->show();
    return editor;
}

QString storedUserPassword()
{
    return OpenUserTable()->recordset().text(u"Password"_s);
}

} // namespace

// The website passwords sealed under the sign-in password: what the file holds, how the
// windows show them, and how sign-in, password change and recovery keep them readable.
class tst_SitePasswordVault : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        SignedInVault::close();
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"0"_s);
    }
    void fileHoldsNoPasswordTypedOrBroughtIn();
    void olderDatabaseIsSealedAtTheFirstSignIn();
    void plainValuesBroughtInLaterAreSealedAtTheNextSignIn();
    void sealingAtSignInRunsBehindTheProgressWindow_data();
    void sealingAtSignInRunsBehindTheProgressWindow();
    void failedResealChangesNothing();
    void recoveryThenSignInReadsThePasswords();
    void valueFromAnotherDatabaseShowsAsUnreadable();
    void passwordIsNotSavedWithoutTheKey();
    void passwordHeaderKeepsTheListOrder();
    void theWholeListForAWorkerKeepsItsOwnKey();
};

void tst_SitePasswordVault::fileHoldsNoPasswordTypedOrBroughtIn()
{
    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    // An older database: plain sign-in row and a plain website password.
    QVERIFY(WritePlainUserRow(u"1"_s, QVariant(), QVariant()));
    const QString broughtIn = u"brought-in-Pa55"_s;
    const qint64 older = addRow(db, u"OlderSite"_s, broughtIn);

    QVERIFY(signIn(u"1"_s));
    saveSite(answerer, 0, u"FirstSite"_s, u"typed-first-Pa55"_s);
    const qint64 first = db.rows(u"SELECT max(ID) FROM Table_Site"_s).first().first().toLongLong();
    saveSite(answerer, 0, u"SecondSite"_s, u"typed-second-Pa55"_s);
    saveSite(answerer, first, QString(), u"edited-first-Pa55"_s);
    saveSite(answerer, older, QString(), u"edited-older-Pa55"_s);
    changeSignInPassword(answerer, u"new sign-in"_s);
    QCOMPARE(answerer.unexpectedCount(), 0);
    for (const ModalAnswerer::SeenBox &seen : answerer.seen())
        QCOMPARE(seen.icon, QMessageBox::Information);

    QString error;
    const QByteArray pages = DecryptedPages(DatabaseFilePath(), AppSettings::databasePassword(), &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    QVERIFY(pages.contains("SecondSite")); // the pages are read as they are
    for (const QString &password : {broughtIn, u"typed-first-Pa55"_s, u"typed-second-Pa55"_s,
                                    u"edited-first-Pa55"_s, u"edited-older-Pa55"_s})
        QVERIFY2(!pages.contains(password.toUtf8()), qPrintable(password));

    // And the user still reads them, after signing in with the new password.
    SignedInVault::close();
    QVERIFY(signIn(u"new sign-in"_s));
    QStringList shown;
    for (const QString &stored : storedPasswords(db))
        shown << SitePasswords::shownText(stored);
    QCOMPARE(shown, QStringList({u"edited-older-Pa55"_s, u"edited-first-Pa55"_s, u"typed-second-Pa55"_s}));
}

void tst_SitePasswordVault::olderDatabaseIsSealedAtTheFirstSignIn()
{
    TestProgramFolder folder;
    TestDatabase db;
    QVERIFY(WritePlainUserRow(u"1"_s, QVariant(), QVariant()));
    const qint64 plain = addRow(db, u"Plain"_s, u"plain-pass"_s);
    const qint64 empty = addRow(db, u"Empty"_s, QString());
    const qint64 missing = addRow(db, u"Missing"_s, QVariant());

    // Before anyone signs in, a plain value is shown as it is.
    QCOMPARE(SitePasswords::shownText(u"plain-pass"_s), u"plain-pass"_s);
    QVERIFY(signIn(u"1"_s));
    QVERIFY(!SignInRecord::vaultSalt(OpenUserTable()->recordset()).isEmpty());
    const QMap<qint64, QString> sealed = storedPasswords(db);
    QVERIFY(VaultKey::isSealed(sealed.value(plain)));
    QCOMPARE(sealed.value(empty), QString());
    QCOMPARE(sealed.value(missing), u"<null>"_s);

    // The list and the editor show the plain value; the next sign-in seals nothing again.
    {
        const auto window = openMainWindowWithPasswords();
        QVERIFY(!window->VSG->isColumnHidden(SiteColumnIndex::Pass));
        QCOMPARE(listedPassword(*window, plain), u"plain-pass"_s);
        const auto editor = openEditor(plain);
        QCOMPARE(box(*editor, u"Text8"_s)->text(), u"plain-pass"_s);
    }

    SignedInVault::close();
    QVERIFY(signIn(u"1"_s));
    QCOMPARE(storedPasswords(db), sealed);
    QCOMPARE(SitePasswords::shownText(sealed.value(plain)), u"plain-pass"_s);
}

// Plain values that reach a database whose vault exists (another tool, an older backup) are
// sealed at the next sign-in, all in one transaction.
void tst_SitePasswordVault::plainValuesBroughtInLaterAreSealedAtTheNextSignIn()
{
    TestProgramFolder folder;
    TestDatabase db;
    QVERIFY(signIn(u"1"_s));
    const qint64 sealedBefore = addRow(db, u"Sealed"_s, SignedInVault::key()->seal(u"sealed-pass"_s));
    SignedInVault::close();
    const qint64 first = addRow(db, u"First"_s, u"first-pass"_s);
    const qint64 second = addRow(db, u"Second"_s, u"second-pass"_s);
    const QMap<qint64, QString> before = storedPasswords(db);

    // A write the database refuses leaves both plain, and the user signs in all the same.
    QVERIFY(db.run(u"CREATE TRIGGER refuse_second BEFORE UPDATE OF Pass ON Table_Site WHEN OLD.ID = %1 "
                   u"BEGIN SELECT RAISE(ABORT, 'the database refused the write'); END"_s.arg(second)));
    QVERIFY(signIn(u"1"_s));
    QVERIFY(SignedInVault::key());
    QCOMPARE(storedPasswords(db), before);
    SignedInVault::close();

    QVERIFY(db.run(u"DROP TRIGGER refuse_second"_s));
    QVERIFY(signIn(u"1"_s));
    const QMap<qint64, QString> after = storedPasswords(db);
    QCOMPARE(after.value(sealedBefore), before.value(sealedBefore));
    for (const auto &[id, plain] : {std::pair{first, u"first-pass"_s}, std::pair{second, u"second-pass"_s}}) {
        QVERIFY(VaultKey::isSealed(after.value(id)));
        QCOMPARE(SitePasswords::shownText(after.value(id)), plain);
    }
}

void tst_SitePasswordVault::sealingAtSignInRunsBehindTheProgressWindow_data()
{
    QTest::addColumn<bool>("olderDatabase");
    QTest::newRow("plain values in a sealed database") << false;
    QTest::newRow("older database") << true;
}

// The sealing at sign-in runs on a worker behind the progress window, while the sign-in
// window waits with its form disabled. Here another program holds the database's write lock
// until the sealing gives up: the user is signed in all the same, and nothing was written.
void tst_SitePasswordVault::sealingAtSignInRunsBehindTheProgressWindow()
{
    QFETCH(bool, olderDatabase);
    TestProgramFolder folder;
    TestDatabase db;
    if (olderDatabase)
        QVERIFY(WritePlainUserRow(u"1"_s, QVariant(), QVariant()));
    const qint64 plain = addRow(db, u"Plain"_s, u"plain-pass"_s);
    const QString userBefore = storedUserPassword();

    ModalAnswerer answerer;
    if (olderDatabase)
        answerer.answer(QMessageBox::Ok); // the key could not be made
    Login login;
    QPointer<QWidget> opened;
    login.setMainWindowFactory([&opened] { return opened = new QWidget; });
    QVERIFY(login.Form_Load());
    login.show();
    DatabaseHolder other(folder.databasePath(), DatabaseHolder::Mode::Hold);
    QVERIFY(other.isReady());
    box(login, u"Text1"_s)->setText(u"1"_s);
    QTest::mouseClick(child(login, u"Button_Login"_s), Qt::LeftButton);

    // The lock is waited for, on the worker: the progress window shows over the waiting form.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()), PatienceMs);
    QVERIFY(login.isSigningIn());
    QVERIFY(!box(login, u"Text1"_s)->isEnabled());
    QVERIFY(!opened);

    QTRY_VERIFY_WITH_TIMEOUT(!login.isSigningIn(), PatienceMs);
    QVERIFY(opened);
    QCOMPARE(SignedInVault::key() != nullptr, !olderDatabase);
    QCOMPARE(answerer.seen().size(), olderDatabase ? 1 : 0);
    if (olderDatabase)
        QVERIFY(answerer.seen().constFirst().text.startsWith(u"رمزهاي سايت ها باز نشد."_s));
    QCOMPARE(storedPasswords(db).value(plain), u"plain-pass"_s);
    QCOMPARE(storedUserPassword(), userBefore);
    delete opened;
}

void tst_SitePasswordVault::failedResealChangesNothing()
{
    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    QVERIFY(signIn(u"1"_s));
    QList<qint64> ids;
    for (int k = 0; k < 5; ++k)
        ids << addRow(db, u"Site"_s + QString::number(k),
                      SignedInVault::key()->seal(u"pass "_s + QString::number(k)));
    const QMap<qint64, QString> before = storedPasswords(db);
    const QString userBefore = storedUserPassword();
    // The database refuses the rewrite of the fourth password, after three have been written.
    QVERIFY(db.run(u"CREATE TRIGGER refuse_one BEFORE UPDATE OF Pass ON Table_Site WHEN OLD.ID = %1 "
                   u"BEGIN SELECT RAISE(ABORT, 'the database refused the write'); END"_s.arg(ids.at(3))));

    {
        Pass window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
        window.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(Question);
        box(window, u"Text1"_s)->setText(Answer);
        box(window, u"Text2"_s)->setText(u"new"_s);
        box(window, u"Text3"_s)->setText(u"new"_s);
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(child(window, u"Button_Change"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, PatienceMs);
        QVERIFY(answerer.seen().first().text.startsWith(ChangeFailedPrefix));
        QVERIFY(window.isVisible());
    }
    QCOMPARE(storedUserPassword(), userBefore);
    QCOMPARE(storedPasswords(db), before);
    // The open key still reads them, and the old password still signs in and reads them.
    QCOMPARE(SitePasswords::shownText(before.value(ids.at(0))), u"pass 0"_s);
    SignedInVault::close();
    answerer.answer(QMessageBox::Ok); // "wrong password"
    QVERIFY(!signIn(u"new"_s));
    QVERIFY(signIn(u"1"_s));
    QCOMPARE(answerer.unexpectedCount(), 0);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(SitePasswords::shownText(before.value(ids.at(k))), u"pass "_s + QString::number(k));
}

void tst_SitePasswordVault::recoveryThenSignInReadsThePasswords()
{
    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    QVERIFY(signIn(u"1"_s));
    changeSignInPassword(answerer, u"forgotten one"_s);
    saveSite(answerer, 0, u"Kept"_s, u"kept-pass"_s);
    SignedInVault::close(); // the program ends; the password is forgotten

    QString recovered;
    {
        Restore window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
        window.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(Question);
        box(window, u"Text1"_s)->setText(Answer);
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(child(window, u"Button_Restore"_s), Qt::LeftButton);
        recovered = box(window, u"Text3"_s)->text();
    }
    QCOMPARE(recovered, u"forgotten one"_s);
    QVERIFY(signIn(recovered));
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(SitePasswords::shownText(storedPasswords(db).first()), u"kept-pass"_s);
}

void tst_SitePasswordVault::valueFromAnotherDatabaseShowsAsUnreadable()
{
    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    QVERIFY(signIn(u"1"_s));
    const QString foreign = VaultKey::derive(u"1"_s, VaultKey::newSalt())->seal(u"elsewhere"_s);
    const qint64 id = addRow(db, u"Foreign"_s, foreign);
    const QString mark = SitePasswords::unreadableMark();

    // The list cell and the printed record show the mark, never the sealed text.
    QCOMPARE(listedPassword(*openMainWindowWithPasswords(), id), mark);
    const ReportRecords report = SiteReportRecords(id);
    QCOMPARE(report.count(), 1);
    QCOMPARE(report.value(0, u"Pass"_s), mark);

    // The editor marks the box and saves the row without touching the stored value ...
    {
        const auto editor = openEditor(id);
        QCOMPARE(box(*editor, u"Text8"_s)->text(), QString());
        QCOMPARE(box(*editor, u"Text8"_s)->placeholderText(), mark);
        box(*editor, u"Text5"_s)->setText(u"manager"_s);
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(child(*editor, u"Button_Save"_s), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
    }
    QCOMPARE(storedPasswords(db).value(id), foreign);
    QCOMPARE(db.rows(u"SELECT Modir FROM Table_Site WHERE ID = ?"_s, {id}).first().first(), u"manager"_s);
    // ... until the user types a new password for it.
    saveSite(answerer, id, QString(), u"typed anew"_s);
    QCOMPARE(SitePasswords::shownText(storedPasswords(db).value(id)), u"typed anew"_s);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void tst_SitePasswordVault::passwordIsNotSavedWithoutTheKey()
{
    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    QVERIFY(!SignedInVault::key());
    EditFlag = false;
    Site window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
    box(window, u"Text1"_s)->setText(u"Locked"_s);
    window.findChild<QComboBox *>(u"Text3"_s)->setCurrentText(u"Sport"_s);
    box(window, u"Text8"_s)->setText(u"would be plain"_s);
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(child(window, u"Button_Save"_s), Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
    QVERIFY(window.isVisible());
    QCOMPARE(db.count(u"Table_Site"_s), 0);
}

void tst_SitePasswordVault::passwordHeaderKeepsTheListOrder()
{
    TestProgramFolder folder;
    TestDatabase db;
    QVERIFY(signIn(u"1"_s));
    QList<qint64> ids;
    for (const QString &plain : {u"b"_s, u"c"_s, u"a"_s})
        ids << addRow(db, u"Site "_s + plain, SignedInVault::key()->seal(plain));
    const auto window = openMainWindowWithPasswords();
    QHeaderView *header = window->VSG->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(SiteColumnIndex::Pass) +
                                 header->sectionSize(SiteColumnIndex::Pass) / 2,
                             header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), int(SiteColumnIndex::ID));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    for (int row = 0; row < ids.size(); ++row)
        QCOMPARE(window->siteListModel()->idAt(row), ids.at(ids.size() - 1 - row)); // newest first
    QCOMPARE(listedPassword(*window, ids.at(2)), u"a"_s);
}

// The list handed to a worker (a report, an export) opens the passwords with a key of its
// own: the window's thread may close or replace the signed-in key meanwhile.
void tst_SitePasswordVault::theWholeListForAWorkerKeepsItsOwnKey()
{
    TestProgramFolder folder;
    TestDatabase db;
    QVERIFY(signIn(u"1"_s));
    const qint64 id = addRow(db, u"Kept"_s, SignedInVault::key()->seal(u"kept-pass"_s));
    const auto window = openMainWindowWithPasswords();
    const ListedRows rows = window->wholeList({SiteColumnIndex::ID, SiteColumnIndex::Pass});
    SignedInVault::close(); // the main window closes, say, while the worker reads

    QStringList read;
    std::thread worker([&rows, &read] {
        rows.read([&read](const QStringList &cells) {
            read << cells.join(u' ');
            return true;
        });
    });
    worker.join();
    QCOMPARE(read, QStringList{QString::number(id) + u" kept-pass"_s});
}

KORVEL_TEST_MAIN(tst_SitePasswordVault)
#include "tst_SitePasswordVault.moc"
