// korvel-test: threads
// korvel-test: timeout 300
#include "DatabaseHolder.h"
#include "FileDialogs.h"
#include "FileModes.h"
#include "FileSizeLimit.h"
#include "LayoutDatabase.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "backup/Bank.h"
#include "backup/DatabaseBackup.h"
#include "core/PersianDate.h"
#include "db/DataControl.h"
#include "db/DatabaseCheck.h"
#include "db/Statement.h"
#include "files/ProgramFolder.h"
#include "shell/Shell.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The exact message texts the windows show; the checks compare against them whole or as parts.
const QString RestoreDone = u"بازيابي اطلاعات انجام شد"_s;
const QString StartAgain = u"جهت يکپارچه سازي، نرم افزار را مجدداً اجرا نماييد"_s;
const QString NothingChanged = u"بانک اطلاعات تغييري نکرد."_s;
const QString DiskFull = u"جاي خالي ديسک تمام شده است."_s;

QByteArray digest(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    // SHA-256 of the whole file, to tell whether a file changed byte for byte.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The files of a folder, apart from the ones every program folder has.
QStringList extraFiles(const QString &folder)
{
    // Plain files only; folders inside are not counted.
    QStringList files = QDir(folder).entryList(QDir::Files);
    // The shipped files, and the database the folder makes from the shipped template.
    QStringList expected = QDir(TestProgramFolder::shippedFolder()).entryList(QDir::Files);
    // DatabaseFilePath() names the working database, which is not among the shipped files.
    expected << QFileInfo(DatabaseFilePath()).fileName();
    // Leaves side copies, partial copies and any other leftovers, so an empty result means a
    // window left nothing behind.
    files.removeIf([&](const QString &name) { return expected.contains(name); });
    return files;
}

// Spoils a page in the middle of an encrypted database, as a bad sector or a cut copy does.
void spoil(const QString &file)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file must reach past two 4096-byte blocks, so that the damage lies wholly inside the
    // second one.
    QVERIFY(f.size() > 8192);
    f.seek(4096 + 900);
    // 64 bytes of 0x5a from offset 4996, inside the second 4096-byte block; the first block is
    // left as it was.
    f.write(QByteArray(64, '\x5a'));
}

struct Fixture
{
    // The program folder the windows use; files is a separate temporary folder for backups and
    // chosen files.
    TestProgramFolder folder;
    QTemporaryDir files;
    // Members are destroyed in reverse order, so the window goes first, before the folders it
    // points at.
    std::unique_ptr<Bank> window;

    Bank &open(Bank::Page page)
    {
        // A fresh window each time; the old one, if any, is deleted here.
        window = std::make_unique<Bank>();
        // The page is chosen before show, since it decides the tab and the window's height.
        window->openOn(page);
        window->show();
        return *window;
    }
    QLineEdit *box(const QString &name) { return window->findChild<QLineEdit *>(name); }
    void click(const QString &name) { QTest::mouseClick(window->findChild<QWidget *>(name), Qt::LeftButton); }
    QString path(const QString &name) const { return files.filePath(name); }

    // A backup of the shipped database holding one website more than it.
    QString backupWithSite(const QString &title)
    {
        // Named as the restore dialog's preset file name.
        const QString file = path(u"KVDB.dbb"_s);
        // QFile::copy does not overwrite, so this is meant for one call per fixture.
        QFile::copy(folder.databasePath(), file);
        TestDatabase backup(file);
        // One titled row more than the shipped database, so a restored database can be told from
        // the one it replaced.
        backup.addTitled(title);
        return file;
    }
};

} // namespace

class tst_Bank : public QObject
{
    Q_OBJECT

private slots:
    void openingChoosesThePageAndItsSize_data();
    void openingChoosesThePageAndItsSize();
    void anEmptyPathIsRefusedThenTheDialogOpens_data();
    void anEmptyPathIsRefusedThenTheDialogOpens();
    void aBackupTakenWhileTheDatabaseIsOpenMatchesIt();
    void aBackupWorksWhileTheListIsBeingRead();
    void aBackupHoldsTheCommitsOfAWriteAheadLog();
    void aBackupReplacesAnExistingFileOnlyWhenComplete();
    void aBackupOntoTheDatabaseItselfIsRefused();
    void aRefusedRestoreChangesNothing_data();
    void aRefusedRestoreChangesNothing();
    void aRestoreAcceptsExactlyTheSignInRowsThatSignIn_data();
    void aRestoreAcceptsExactlyTheSignInRowsThatSignIn();
    void aMissingRestoreFileIsTold();
    void aRestoreWhileAnotherProgramIsAtWorkChangesNothing_data();
    void aRestoreWhileAnotherProgramIsAtWorkChangesNothing();
    void aCopyCutShortByAFullDiskIsTold_data();
    void aCopyCutShortByAFullDiskIsTold();
    void aGoodRestoreSwapsTheDatabaseKeepsASideCopyAndEnds();
    void aRestoreReplacesADatabaseThatNoLongerOpens();
    void aFileOfTheOlderFormatIsRestoredThroughAMigratedCopy_data();
    void aFileOfTheOlderFormatIsRestoredThroughAMigratedCopy();
    void convertStartsTheConverterWithoutWaiting();
    void escapeClosesTheWindowFromAnyControl();
};

void tst_Bank::openingChoosesThePageAndItsSize_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tabHeight");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<QString>("focus");
    // The window is 45 pixels taller than its tab on both pages: 249 + 45 = 294 and 417 + 45 =
    // 462.
    QTest::newRow("backup") << int(Bank::BackupPage) << u"پشتيبان گيري از اطلاعات"_s << 249 << 294
                            << u"Text1"_s;
    QTest::newRow("restore") << int(Bank::RestorePage) << u"بازگرداني اطلاعات"_s << 417 << 462 << u"Text2"_s;
}

void tst_Bank::openingChoosesThePageAndItsSize()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(int, tabHeight);
    QFETCH(int, windowHeight);
    QFETCH(QString, focus);
    Fixture f;
    Bank &window = f.open(Bank::Page(page));
    QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
    auto *tabs = window.findChild<QTabWidget *>(u"XTab1"_s);
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(tabs->currentIndex(), page);
    QVERIFY(tabs->isTabEnabled(page));
    // Pages are tab indices 0 and 1, so 1 - page is the other tab, which must be disabled.
    QVERIFY(!tabs->isTabEnabled(1 - page));
    QCOMPARE(tabs->height(), tabHeight);
    QCOMPARE(window.height(), windowHeight);
    // Focus starts on the shown page's path box.
    QCOMPARE(QApplication::focusWidget(), f.box(focus));
    // Both path boxes are read-only, so a path comes from the dialog; the tests set it directly.
    QVERIFY(f.box(u"Text1"_s)->isReadOnly());
    QVERIFY(f.box(u"Text2"_s)->isReadOnly());
}

void tst_Bank::anEmptyPathIsRefusedThenTheDialogOpens_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("presetName");
    QTest::newRow("backup") << int(Bank::BackupPage) << u"Button_Backup"_s
                            << u"لطفاً مسير تهيه نسخه پشتيبان را وارد کنيد"_s << u"پشتيبان گيري"_s
                            << u"KVDB"_s;
    QTest::newRow("restore") << int(Bank::RestorePage) << u"Button_Restore"_s
                             << u"لطفاً مسير فايل پشتيبان را انتخاب کنيد"_s << u"بازگرداني بانک"_s
                             << u"KVDB.dbb"_s;
}

void tst_Bank::anEmptyPathIsRefusedThenTheDialogOpens()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, refusal);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, presetName);
    Fixture f;
    f.open(Bank::Page(page));
    const QByteArray database = digest(f.folder.databasePath());
    ModalAnswerer answers;
    QString offered;
    // answer() takes the warning about the empty path; handle() takes the file dialog that follows
    // it, reads the file it offers and cancels.
    answers.answer(QMessageBox::Ok).handle([&](QWidget *dialog) {
        offered = qobject_cast<QFileDialog *>(dialog)->selectedFiles().value(0);
        CancelFileDialog()(dialog);
    });
    f.click(button);
    // Two modal windows, in order: the refusal, then the dialog.
    QCOMPARE(answers.seen().size(), 2);
    QCOMPARE(answers.seen().at(0).text, refusal);
    QCOMPARE(answers.seen().at(0).icon, QMessageBox::Warning);
    QCOMPARE(answers.seen().at(1).title, dialogTitle);
    // The dialog starts in the home folder with the design's preset name.
    QCOMPARE(offered, QDir::home().filePath(presetName));
    // A cancelled dialog is no choice.
    QCOMPARE(f.box(page == Bank::BackupPage ? u"Text1"_s : u"Text2"_s)->text(), QString());
    // The window stays open after a cancelled dialog.
    QVERIFY(f.window->isVisible());
    // Nothing was written: the database is unchanged and the program folder holds no extra file.
    QCOMPARE(digest(f.folder.databasePath()), database);
    QCOMPARE(extraFiles(f.folder.path()), QStringList());
}

void tst_Bank::aBackupTakenWhileTheDatabaseIsOpenMatchesIt()
{
    Fixture f;
    TestDatabase live; // the main window's connection stays open all along
    // 50 rows, so the backup has something to compare.
    QVERIFY(live.addMany(50));
    f.open(Bank::BackupPage);
    const QString target = f.path(u"saved.dbb"_s);
    ModalAnswerer answers;
    // Button_Add1 opens a file dialog, the handler chooses target in it, and the path lands in
    // Text1.
    answers.handle(ChooseFileInDialog(target));
    f.click(u"Button_Add1"_s);
    QCOMPARE(f.box(u"Text1"_s)->text(), target);

    // From here on the answerer also takes the success message.
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Backup"_s);
    QCOMPARE(answers.seen().size(), 2);
    // The date is the first ten characters of today's Persian date.
    QCOMPARE(answers.seen().last().text,
             u"پشتيباني در تاريخ "_s + PersianDate(QDate::currentDate(), true).left(10) + u" انجام گرديد"_s);
    QCOMPARE(answers.seen().last().icon, QMessageBox::Information);
    // A successful backup closes the window.
    QVERIFY(!f.window->isVisible());

    TestDatabase backup(target);
    QVERIFY2(backup.isOpen(), qPrintable(backup.error()));
    const QString everySite = u"SELECT * FROM \"Table_Site\" ORDER BY ID"_s;
    QCOMPARE(backup.rows(everySite).size(), 50);
    // The same rows in the same order as the live database, users included.
    QCOMPARE(backup.rows(everySite), live.rows(everySite));
    QCOMPARE(backup.rows(u"SELECT * FROM \"Table_User\""_s), live.rows(u"SELECT * FROM \"Table_User\""_s));
    // Only the backup is in the target folder, with no temporary or partial file beside it.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{u"saved.dbb"_s});
    // Private, as the database itself.
    QCOMPARE(FileMode(target), 0600);
}

// The windows' shared connection is in the middle of reading the list (as right after the
// sign-in at 100,000 sites): a backup works all the same, and leaves nothing on that
// connection to stand in the way of the next one.
void tst_Bank::aBackupWorksWhileTheListIsBeingRead()
{
    Fixture f;
    TestDatabase live;
    QVERIFY(live.addMany(50));
    // A second connection on the database, standing for the windows' shared one.
    const auto shared = Connection::open(f.folder.databasePath(), AppSettings::databasePassword());
    QVERIFY(shared);
    // Stepped once and left open, so a read is still under way on that connection through both
    // backups.
    Statement reading(shared, u"SELECT * FROM \"Table_Site\""_s);
    QCOMPARE(reading.step(), Statement::Step::Row);
    const QString everySite = u"SELECT * FROM \"Table_Site\" ORDER BY ID"_s;
    // Two backups in a row: the second works only if the first left the connection as it found it.
    for (const QString &name : {u"first.dbb"_s, u"second.dbb"_s}) {
        QString error;
        QVERIFY2(BackUpDatabase(f.folder.databasePath(), f.path(name), &error), qPrintable(error));
        QCOMPARE(TestDatabase(f.path(name)).rows(everySite).size(), 50);
    }
    // database_list has exactly one row, main, so the backups left no other database attached to
    // the shared connection.
    Statement attached(shared, u"PRAGMA database_list"_s);
    QCOMPARE(attached.step(), Statement::Step::Row);
    QCOMPARE(attached.text(1), u"main"_s);
    QCOMPARE(attached.step(), Statement::Step::Done);
}

// Another program put the database in write-ahead-log mode, committed a row and stays open:
// the row is only in the log beside the file, and the backup holds it all the same; the backup
// stands alone, without a log of its own.
void tst_Bank::aBackupHoldsTheCommitsOfAWriteAheadLog()
{
    Fixture f;
    QVERIFY(TestDatabase().addMany(20));
    Connection::releaseUnused();
    const auto other = Connection::openPrivate(f.folder.databasePath(), AppSettings::databasePassword());
    QVERIFY(other);
    QVERIFY(other->exec(u"PRAGMA journal_mode = WAL"_s));
    // With automatic checkpoints off, the committed row stays in the -wal file and does not reach
    // the database file.
    QVERIFY(other->exec(u"PRAGMA wal_autocheckpoint = 0"_s));
    QVERIFY(other->exec(u"INSERT INTO \"Table_Site\" (\"Onvan\") VALUES ('only in the log')"_s));
    // Proves the log is not empty before the backup.
    QVERIFY(QFileInfo(f.folder.databasePath() + u"-wal"_s).size() > 0);

    const QString target = f.path(u"saved.dbb"_s);
    QString error;
    QVERIFY2(BackUpDatabase(f.folder.databasePath(), target, &error), qPrintable(error));
    // The backup leaves no -wal or -shm file beside it.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{u"saved.dbb"_s});
    QCOMPARE(FileMode(target), 0600);
    // Read from a folder of its own, as a backup carried elsewhere is.
    const QString carried = f.path(u"elsewhere/saved.dbb"_s);
    QVERIFY(QDir().mkpath(f.path(u"elsewhere"_s)) && QFile::copy(target, carried));
    const QString everySite = u"SELECT * FROM \"Table_Site\" ORDER BY ID"_s;
    TestDatabase backup(carried);
    QVERIFY2(backup.isOpen(), qPrintable(backup.error()));
    // 21 rows: the 20 in the file and the one only in the log.
    QCOMPARE(backup.rows(everySite).size(), 21);
    QCOMPARE(backup.rows(everySite), TestDatabase().rows(everySite));
    // Rollback journal mode (delete), so the backup needs no log to be read.
    QCOMPARE(backup.rows(u"PRAGMA journal_mode"_s), QList<QStringList>{{u"delete"_s}});
}

void tst_Bank::aBackupReplacesAnExistingFileOnlyWhenComplete()
{
    Fixture f;
    const QString target = f.path(u"saved.dbb"_s);
    QFile existing(target);
    // 17 bytes, the length of the text, so its size shows whether it was replaced.
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("an earlier backup") == 17);
    existing.close();
    // A sound copy of the database, put back for the second half.
    const QString sound = f.path(u"sound.mdb"_s);
    QVERIFY(QFile::copy(f.folder.databasePath(), sound));
    // Spoiling the live database makes the backup fail.
    spoil(f.folder.databasePath());

    f.open(Bank::BackupPage);
    f.box(u"Text1"_s)->setText(target);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Backup"_s);
    QCOMPARE(answers.seen().size(), 1);
    // The failure is told in an information box with the program's name as its title.
    const ModalAnswerer::SeenBox &failure = answers.seen().first();
    QVERIFY2(failure.text.startsWith(u"خطا در اجراي برنامه:   "_s), qPrintable(failure.text));
    QCOMPARE(failure.icon, QMessageBox::Information);
    QCOMPARE(failure.title, u"Korvel"_s);
    QVERIFY(f.window->isVisible());
    // The earlier backup is still there, 17 bytes long.
    QCOMPARE(QFile(target).size(), 17);
    // Only the two files the test made: the failed copy left no partial file in the target folder.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), (QStringList{u"saved.dbb"_s, u"sound.mdb"_s}));

    // The spoilt file is removed first, since QFile::copy would not overwrite it.
    QFile::remove(f.folder.databasePath());
    QVERIFY(QFile::copy(sound, f.folder.databasePath()));
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Backup"_s);
    QCOMPARE(answers.seen().last().icon, QMessageBox::Information);
    // The success box has an empty title.
    QCOMPARE(answers.seen().last().title, QString());
    // The new backup replaced the old file and equals the database byte for byte.
    QCOMPARE(digest(target), digest(f.folder.databasePath()));
}

void tst_Bank::aBackupOntoTheDatabaseItselfIsRefused()
{
    Fixture f;
    const QByteArray database = digest(f.folder.databasePath());
    f.open(Bank::BackupPage);
    // The same file reached through /./, which must be refused though the text differs from the
    // database path.
    f.box(u"Text1"_s)->setText(f.folder.path() + u"/./KVDB.mdb"_s);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Backup"_s);
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY(answers.seen().first().text.startsWith(u"خطا در اجراي برنامه:"_s));
    // Refused before any write, so the database is unchanged.
    QCOMPARE(digest(f.folder.databasePath()), database);
    QVERIFY(f.window->isVisible());
}

void tst_Bank::aRefusedRestoreChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    // Each row turns the chosen file into one kind of unacceptable backup; cause is a part that
    // the warning must contain to name the reason.
    QTest::newRow("random bytes") << u"random"_s << u"اين فايل بانک اطلاعات نيست."_s;
    QTest::newRow("wrong password") << u"password"_s << u"رمز اين بانک اطلاعات"_s;
    QTest::newRow("a version-2 database") << u"layout2"_s << u"ستون «Telegram» در جدول «Table_Site»"_s;
    QTest::newRow("missing table") << u"no news"_s << u"جدول «Table_News»"_s;
    QTest::newRow("a trigger") << u"trigger"_s << u"«refuse_insert»"_s;
    QTest::newRow("a view") << u"view"_s << u"«all_sites»"_s;
    QTest::newRow("damaged") << u"damaged"_s << u"آسيب ديده"_s;
    QTest::newRow("a free page spoilt") << u"free page"_s << u"آسيب ديده"_s;
    // The working database itself, chosen as the backup.
    QTest::newRow("the database itself") << u"itself"_s << u"خود بانک اطلاعات برنامه"_s;
    // Nobody could sign in after such a restore.
    QTest::newRow("a converter template") << u"template"_s << u"کاربري با رمز ورود نيست"_s;
    QTest::newRow("a user without password") << u"no password"_s << u"کاربري با رمز ورود نيست"_s;
    // A newer layout: an extra table, an extra column and user_version 4.
    QTest::newRow("a later version's layout") << u"newer"_s << u"نسخه جديدتري از کورول"_s;
}

void tst_Bank::aRefusedRestoreChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    Fixture f;
    QString chosen = f.backupWithSite(u"from the backup"_s);
    // Opens the chosen file on a connection of its own for one statement; the connection is
    // dropped at the end of the lambda.
    auto change = [&](const QString &sql) {
        auto db = Connection::openPrivate(chosen, AppSettings::databasePassword());
        QVERIFY(db && db->exec(sql));
    };
    if (kind == u"random"_s) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise(10000, Qt::Uninitialized);
        // A fixed seed of 11 gives the same 10000 bytes each run, as 2500 random 32-bit words;
        // WriteOnly truncates, so nothing of the database is left.
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        file.write(noise);
    } else if (kind == u"password"_s) {
        chosen = f.path(u"other.dbb"_s);
        // A version-3 layout under a different password.
        QVERIFY(MakeLayoutDatabase(chosen, 3, u"someone else's password"_s));
    } else if (kind == u"layout2"_s) {
        chosen = f.path(u"v2.dbb"_s);
        // A version-2 layout under the right password, lacking a column the current version needs.
        QVERIFY(MakeLayoutDatabase(chosen, 2, AppSettings::databasePassword()));
    } else if (kind == u"no news"_s) {
        change(u"DROP TABLE \"Table_News\""_s);
    } else if (kind == u"trigger"_s) {
        TestDatabase(chosen).refuseWrites(u"\"Table_Site\""_s);
    } else if (kind == u"view"_s) {
        change(u"CREATE VIEW all_sites AS SELECT * FROM \"Table_Site\""_s);
    } else if (kind == u"damaged"_s) {
        spoil(chosen);
    } else if (kind == u"free page"_s) {
        // Rows added and deleted again leave pages that no table uses at the end of the file; a
        // spoilt one escapes the structural check, but not the check of every page.
        {
            TestDatabase backup(chosen);
            // 2000 rows are added and all but the first deleted, so the end of the file holds
            // pages no table uses.
            QVERIFY(backup.addMany(2000) && backup.run(u"DELETE FROM \"Table_Site\" WHERE ID > 1"_s));
        }
        Connection::releaseUnused();
        QFile file(chosen);
        // Writes from offset 100 of the last 4096-byte block of the file.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(file.size() - 4096 + 100));
        QVERIFY(file.write(QByteArray(64, '\x5a')) == 64);
        file.close();
        auto spoilt = Connection::openPrivate(chosen, AppSettings::databasePassword());
        QVERIFY(spoilt);
        // Both checks are run here, so the row tests the page check rather than the structural
        // one.
        QVERIFY(DatabaseCheck::structure(spoilt).isNone());
        QVERIFY(DatabaseCheck::pages(spoilt));
    } else if (kind == u"itself"_s) {
        chosen = f.folder.databasePath();
    } else if (kind == u"template"_s) {
        chosen = f.path(u"template.dbb"_s);
        // The shipped template, which has no user to sign in with.
        QVERIFY(QFile::copy(TestProgramFolder::shippedFile(u"KVDB23.mdb"_s), chosen));
    } else if (kind == u"no password"_s) {
        change(u"UPDATE \"Table_User\" SET \"Password\" = NULL"_s);
    } else if (kind == u"newer"_s) {
        change(u"CREATE TABLE \"Table_Note\" (\"ID\" INTEGER PRIMARY KEY, \"Note\" TEXT)"_s);
        change(u"ALTER TABLE \"Table_Site\" ADD COLUMN \"Rating\" TEXT"_s);
        change(u"PRAGMA user_version = 4"_s);
    }
    Connection::releaseUnused();
    // The baseline is taken after the setup's connections are done with.
    const QByteArray database = digest(f.folder.databasePath());

    f.open(Bank::RestorePage);
    // Counts requests to end the program; a refused restore must send none.
    QSignalSpy end(f.window.get(), &Bank::programEndRequested);
    f.box(u"Text2"_s)->setText(chosen);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Restore"_s);
    // Exactly one box, the warning with its cause, and no later step.
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY2(answers.seen().first().text.contains(cause), qPrintable(answers.seen().first().text));
    QCOMPARE(answers.seen().first().icon, QMessageBox::Warning);
    // The database is unchanged, no side copy is left, no end is asked for, and the window stays
    // open.
    QCOMPARE(digest(f.folder.databasePath()), database);
    QCOMPARE(extraFiles(f.folder.path()), QStringList());
    QCOMPARE(end.count(), 0);
    QVERIFY(f.window->isVisible());
}

void tst_Bank::aRestoreAcceptsExactlyTheSignInRowsThatSignIn_data()
{
    QTest::addColumn<QString>("userName"); // SQL values of the first row of Table_User
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // Each pair goes into the first user row as SQL literals, so NULL is a null and '' an empty
    // text.
    QTest::newRow("no user name") << u"NULL"_s << u"'1'"_s << false;
    QTest::newRow("a blank before the name") << u"' ali'"_s << u"'1'"_s << false;
    QTest::newRow("a blank after the name") << u"'ali '"_s << u"'1'"_s << false;
    QTest::newRow("an empty password") << u"'ali'"_s << u"''"_s << false;
    QTest::newRow("a password of blanks") << u"'ali'"_s << u"'   '"_s << false;
    // Blanks around a name or a plain password are refused, as are empty or blank passwords.
    QTest::newRow("a plain password with blanks around") << u"'ali'"_s << u"' 1 '"_s << false;
    QTest::newRow("a name and a plain password") << u"'ali'"_s << u"'1'"_s << true;
    // The sign-in window offers an empty name as it is, and finds the row by it.
    QTest::newRow("an empty name") << u"''"_s << u"'1'"_s << true;
}

void tst_Bank::aRestoreAcceptsExactlyTheSignInRowsThatSignIn()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    Fixture f;
    const QString chosen = f.backupWithSite(u"from the backup"_s);
    {
        auto db = Connection::openPrivate(chosen, AppSettings::databasePassword());
        // The row with the lowest rowid is the one changed; %1 and %2 are placed as given.
        QVERIFY(db &&
                db->exec(u"UPDATE \"Table_User\" SET \"UserName\" = %1, \"Password\" = %2 WHERE rowid = "
                         u"(SELECT min(rowid) FROM \"Table_User\")"_s.arg(userName, password)));
    }
    Connection::releaseUnused();
    // DatabaseRestore is used directly: prepare judges the file without swapping anything.
    DatabaseRestore restore(f.folder.databasePath());
    QString cause;
    // prepare returns whether the file is accepted; a refusal's cause names the missing sign-in
    // user.
    QCOMPARE(restore.prepare(chosen, &cause), accepted);
    if (!accepted)
        QVERIFY2(cause.contains(u"کاربري با رمز ورود نيست"_s), qPrintable(cause));
}

void tst_Bank::aMissingRestoreFileIsTold()
{
    Fixture f;
    f.open(Bank::RestorePage);
    f.box(u"Text2"_s)->setText(f.path(u"gone.dbb"_s));
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Restore"_s);
    QCOMPARE(answers.seen().size(), 1);
    // A missing file gets the information box asking for a right path, not a warning.
    QCOMPARE(answers.seen().first().text, u"لطفا مسير درست را وارد كنيد"_s);
    QCOMPARE(answers.seen().first().icon, QMessageBox::Information);
    // The window stays, so the user can correct the path.
    QVERIFY(f.window->isVisible());
}

void tst_Bank::aRestoreWhileAnotherProgramIsAtWorkChangesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cause");
    // Hold keeps a write under way and Crash leaves a write cut off; each has its own cause.
    QTest::newRow("a write under way") << int(DatabaseHolder::Mode::Hold) << u"برنامه ديگري در حال کار"_s;
    QTest::newRow("a write cut off") << int(DatabaseHolder::Mode::Crash) << u"نيمه کاره رها کرده"_s;
}

void tst_Bank::aRestoreWhileAnotherProgramIsAtWorkChangesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, cause);
    Fixture f;
    const QString backup = f.backupWithSite(u"from the backup"_s);
    // 300 rows give the main window's list real data to compare afterwards.
    QVERIFY(TestDatabase().addMany(300));
    Connection::releaseUnused();
    DataControl list(u"Table_Site"_s); // the main window's
    QVERIFY(list.open());
    // The rows before the other program starts, the state they must return to.
    const QList<QStringList> rows = TestDatabase().rows(u"SELECT * FROM \"Table_Site\" ORDER BY ID"_s);
    Connection::releaseUnused();
    QCOMPARE(rows.size(), 300);
    auto other = std::make_unique<DatabaseHolder>(f.folder.databasePath(), DatabaseHolder::Mode(mode));
    QVERIFY(other->isReady());
    // The rollback journal beside the database shows that the other program's write is open or was
    // cut off.
    QVERIFY(QFileInfo::exists(f.folder.databasePath() + u"-journal"_s));
    const QByteArray database = digest(f.folder.databasePath());

    f.open(Bank::RestorePage);
    QSignalSpy end(f.window.get(), &Bank::programEndRequested);
    f.box(u"Text2"_s)->setText(backup);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    f.click(u"Button_Restore"_s);
    QCOMPARE(answers.seen().size(), 1);
    const QString text = answers.seen().first().text;
    // The message names the cause and says that the database did not change.
    QVERIFY2(text.contains(cause) && text.contains(NothingChanged), qPrintable(text));
    QCOMPARE(answers.seen().first().icon, QMessageBox::Critical);
    QCOMPARE(end.count(), 0);
    QVERIFY(f.window->isVisible());
    // The file is compared byte for byte only in Hold mode, not in Crash mode.
    if (mode == int(DatabaseHolder::Mode::Hold))
        QCOMPARE(digest(f.folder.databasePath()), database);
    // No side copy (KVDB-) and no partial copy (.part) is left in the program folder.
    QVERIFY(extraFiles(f.folder.path()).filter(u"KVDB-"_s).isEmpty());
    QVERIFY(extraFiles(f.folder.path()).filter(u".part"_s).isEmpty());

    // The window has the database again; once the other program is done (or its cut-off write
    // has been undone by the engine), it holds the rows it held.
    QVERIFY(list.isOpen());
    // Ending the other program lets its write finish or be undone; the rows must then match the
    // snapshot.
    other.reset();
    QCOMPARE(TestDatabase().rows(u"SELECT * FROM \"Table_Site\" ORDER BY ID"_s), rows);
}

void tst_Bank::aCopyCutShortByAFullDiskIsTold_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("backup") << int(Bank::BackupPage);
    QTest::newRow("restore") << int(Bank::RestorePage);
}

void tst_Bank::aCopyCutShortByAFullDiskIsTold()
{
    QFETCH(int, page);
    Fixture f;
    const QString backup = f.backupWithSite(u"from the backup"_s);
    // 2000 rows in each file, so the copies exceed 64 KiB and half the size is a real cut.
    QVERIFY(TestDatabase(backup).addMany(2000));
    QVERIFY(TestDatabase().addMany(2000));
    Connection::releaseUnused();
    // The database's size; the limit below is half of it.
    const qint64 size = QFileInfo(f.folder.databasePath()).size();
    QVERIFY(size > 64 * 1024);
    const QByteArray database = digest(f.folder.databasePath());
    const QString target = f.path(u"saved.dbb"_s);

    f.open(Bank::Page(page));
    f.box(page == Bank::BackupPage ? u"Text1"_s : u"Text2"_s)
        ->setText(page == Bank::BackupPage ? target : backup);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    {
        // Room for half of the copy.
        const FileSizeLimit disk(rlim_t(size / 2));
        // The limit holds only inside this block, so the checks after it write freely.
        QVERIFY(disk.isActive());
        f.click(page == Bank::BackupPage ? u"Button_Backup"_s : u"Button_Restore"_s);
    }
    QCOMPARE(answers.seen().size(), 1);
    const QString text = answers.seen().first().text;
    QVERIFY2(text.contains(DiskFull), qPrintable(text));
    // A restore also says that the database did not change.
    if (page == Bank::RestorePage)
        QVERIFY2(text.contains(u"تغييري نکرد"_s), qPrintable(text));
    QVERIFY(f.window->isVisible());
    QCOMPARE(digest(f.folder.databasePath()), database);
    QCOMPARE(extraFiles(f.folder.path()), QStringList());
    // Only the restore source is in the files folder, so a cut-short backup left no saved.dbb.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{u"KVDB.dbb"_s});
}

void tst_Bank::aGoodRestoreSwapsTheDatabaseKeepsASideCopyAndEnds()
{
    Fixture f;
    const QString backup = f.backupWithSite(u"from the backup"_s);
    QVERIFY(TestDatabase().addTitled(u"only in the database"_s) > 0);
    Connection::releaseUnused();
    DataControl list(u"Table_Site"_s); // held open as the main window holds it
    QVERIFY(list.open());
    // The list must let go of its connection exactly once when the restore swaps the file.
    QSignalSpy letGo(&list, &DataControl::connectionChanged);
    // The database before the restore, which the side copy must equal.
    const QByteArray before = digest(f.folder.databasePath());

    f.open(Bank::RestorePage);
    QSignalSpy end(f.window.get(), &Bank::programEndRequested);
    ModalAnswerer answers;
    answers.handle(ChooseFileInDialog(backup));
    // Button_Add2 opens the dialog, and ChooseFileInDialog picks the backup.
    f.click(u"Button_Add2"_s);
    QString boxWhileTold = u"unset"_s;
    // For the message boxes after the restore: records Text2 while the box is shown, then accepts
    // it.
    answers.answer(QMessageBox::Ok).handle([&](QWidget *box) {
        boxWhileTold = f.box(u"Text2"_s)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    f.click(u"Button_Restore"_s);

    // Three modal windows: the file dialog, the restore-done box and the start-again warning.
    QCOMPARE(answers.seen().size(), 3);
    QCOMPARE(answers.seen().at(1).text, RestoreDone);
    QCOMPARE(answers.seen().at(1).icon, QMessageBox::Information);
    QCOMPARE(answers.seen().at(2).text, StartAgain);
    QCOMPARE(answers.seen().at(2).icon, QMessageBox::Warning);
    // The path box was already empty when the first message showed.
    QCOMPARE(boxWhileTold, QString());
    // The window asks once for the program to end, and closes.
    QCOMPARE(end.count(), 1);
    QVERIFY(!f.window->isVisible());
    // The program's own connections were let go of before the file was replaced.
    QVERIFY(!list.isOpen());
    QCOMPARE(letGo.count(), 1);
    // No connection to the database file is open at all.
    QCOMPARE(Connection::openCount(f.folder.databasePath()), 0);

    // The database is now the backup, byte for byte.
    QCOMPARE(digest(f.folder.databasePath()), digest(backup));
    const QStringList sideCopies = extraFiles(f.folder.path());
    // Exactly one side copy, named KVDB- and .mdb, holding the old database and private like it.
    QCOMPARE(sideCopies.size(), 1);
    QVERIFY2(sideCopies.first().startsWith(u"KVDB-"_s) && sideCopies.first().endsWith(u".mdb"_s),
             qPrintable(sideCopies.first()));
    QCOMPARE(digest(f.folder.file(sideCopies.first())), before);
    QCOMPARE(FileMode(f.folder.file(sideCopies.first())), 0600);
    TestDatabase restored;
    // Only the row from the backup remains; the row added only to the database is gone.
    QCOMPARE(restored.rows(u"SELECT Onvan FROM \"Table_Site\""_s),
             QList<QStringList>{{u"from the backup"_s}});
}

void tst_Bank::aRestoreReplacesADatabaseThatNoLongerOpens()
{
    Fixture f;
    const QString backup = f.backupWithSite(u"from the backup"_s);
    // The live database is damaged before the restore.
    spoil(f.folder.databasePath());
    const QByteArray damaged = digest(f.folder.databasePath());

    DatabaseRestore restore(f.folder.databasePath());
    QString error;
    // prepare and swap succeed though the file they replace is damaged, and the side copy keeps
    // the damaged bytes.
    QVERIFY2(restore.prepare(backup, &error), qPrintable(error));
    QVERIFY2(restore.swap(&error), qPrintable(error));
    QCOMPARE(digest(f.folder.databasePath()), digest(backup));
    QCOMPARE(digest(restore.sideCopy()), damaged);
}

void tst_Bank::aFileOfTheOlderFormatIsRestoredThroughAMigratedCopy_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound") << false;
    QTest::newRow("a page spoilt") << true;
}

void tst_Bank::aFileOfTheOlderFormatIsRestoredThroughAMigratedCopy()
{
    QFETCH(bool, damaged);
    Fixture f;
    const QString older = f.path(u"older.dbb"_s);
    {
        // The backup with one site is exported in the older format into older.dbb.
        TestDatabase backup(f.backupWithSite(u"from the older backup"_s));
        QVERIFY2(backup.exportInOlderFormat(older), qPrintable(backup.error()));
    }
    Connection::releaseUnused();
    // The check sees the older format, so the restore must migrate it.
    QCOMPARE(DatabaseCheck::file(older, AppSettings::databasePassword()).kind(),
             DatabaseProblem::Kind::OlderFormat);
    if (damaged)
        spoil(older);
    // The chosen file's bytes, which neither prepare nor swap may change.
    const QByteArray chosen = digest(older);
    const QByteArray database = digest(f.folder.databasePath());

    DatabaseRestore restore(f.folder.databasePath());
    QString error;
    const bool prepared = restore.prepare(older, &error);
    QCOMPARE(digest(older), chosen);
    if (damaged) {
        // A damaged older file is refused as damaged, with the database and the folder left as
        // they were.
        QVERIFY(!prepared);
        QVERIFY2(error.contains(u"آسيب ديده"_s), qPrintable(error));
        QCOMPARE(digest(f.folder.databasePath()), database);
        QCOMPARE(extraFiles(f.folder.path()), QStringList());
        return;
    }
    QVERIFY2(prepared, qPrintable(error));
    QVERIFY2(restore.swap(&error), qPrintable(error));
    // The migration works on a copy, so the chosen file is still untouched after the swap.
    QCOMPARE(digest(older), chosen);
    // The database is now in the current format, and only the side copy of the old one is left.
    const DatabaseProblem problem =
        DatabaseCheck::file(f.folder.databasePath(), AppSettings::databasePassword());
    QVERIFY2(problem.isNone(), qPrintable(problem.detail()));
    // No migrated copy is left over; the only extra file is the side copy.
    QCOMPARE(extraFiles(f.folder.path()), QStringList{QFileInfo(restore.sideCopy()).fileName()});
    TestDatabase restored;
    QCOMPARE(restored.rows(u"SELECT Onvan FROM \"Table_Site\""_s),
             QList<QStringList>{{u"from the older backup"_s}});
}

void tst_Bank::convertStartsTheConverterWithoutWaiting()
{
    Fixture f;
    QStringList started;
    // Records the program to start instead of starting it, and reports success.
    SetProgramStarter([&started](const QString &program) {
        started << program;
        return true;
    });
    f.open(Bank::RestorePage);
    f.click(u"Button_Convert"_s);
    // Cleared right after the click, so the lambda, which refers to started, is not kept.
    SetProgramStarter({});
    // The program of the installation, not a file of the program folder (the user's data).
    QCOMPARE(started, QStringList{f.folder.installedFile(u"KVDC"_s)});
    QVERIFY(!started.first().startsWith(f.folder.path()));
    // Starting the converter leaves the window open; the click returns without waiting for it.
    QVERIFY(f.window->isVisible());
}

void tst_Bank::escapeClosesTheWindowFromAnyControl()
{
    for (const QString &control : {u"Text2"_s, u"Button_Restore"_s, u"Button_Convert"_s}) {
        // A new fixture and window for each control, since Escape closes the window.
        Fixture f;
        f.open(Bank::RestorePage);
        QWidget *from = f.window->findChild<QWidget *>(control);
        // Focus is put on the control, so the key event starts there.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY2(!f.window->isVisible(), qPrintable(control));
    }
}

KORVEL_TEST_MAIN(tst_Bank)
#include "tst_Bank.moc"
