/*
 * Drives Login::Form_Load against a test program folder whose database is broken, locked or in an
 * older format, answering each message box through a ModalAnswerer and recording what the boxes
 * said. init builds a fresh folder and answerer before every test, and cleanup checks the
 * answerer, deletes any window Login opened and releases connections before the folder goes away.
 * A final test starts the shipped program as a separate process while this process holds the
 * single-instance claim.
 */
#include "FileDigest.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/OlderFormatMigration.h"
#include "db/TableLayout.h"
#include "settings/AppSettings.h"
#include "signin/Login.h"
#include "ui/SingleInstance.h"

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString WrongPasswordText = u"رمز بانک اطلاعات اشتباه است"_s;

} // namespace

// The start of the program over broken databases: each tells its real cause in Persian and the
// program ends with a failure status; a lock can be waited out and an older format converted.
class DatabaseStartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Made anew in init and deleted in cleanup; tests queue answers on it before calling Form_Load
    // and read back the boxes it saw.
    ModalAnswerer *m_answers = nullptr;
    // Set by the window factory in newLogin; QPointer turns null if the window is deleted
    // elsewhere, and deleting null in cleanup does nothing.
    QPointer<QWidget> m_opened;

    // Builds a Login whose main window is a plain QWidget, so a successful start opens nothing of
    // the real program and the test can delete what was opened.
    std::unique_ptr<Login> newLogin()
    {
        auto login = std::make_unique<Login>();
        login->setMainWindowFactory([this] { return m_opened = new QWidget; });
        return login;
    }

    // Changes the test's database with `sql`, then lets go of it.
    static bool change(const QString &sql)
    {
        {
            // Kept in its own block so the TestDatabase is gone before releaseUnused runs; on
            // failure the function returns before that call.
            TestDatabase db;
            if (!db.connection() || !db.connection()->exec(sql))
                return false;
        }
        Connection::releaseUnused();
        return true;
    }

private slots:
    void init()
    {
        // Each test gets a new program folder, so a breakage made by one test never reaches the
        // next.
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(m_folder->isValid());
        m_answers = new ModalAnswerer(this);
        // Sets the Persian locale in the environment before any Login is built in the test.
        qputenv("LC_ALL", "fa_IR.UTF-8");
    }

    void cleanup()
    {
        // Checked before the answerer is deleted; a nonzero count fails the test that just ran.
        QCOMPARE(m_answers->unexpectedCount(), 0);
        delete m_answers;
        delete m_opened;
        // Releases unused connections before the folder is removed, so none is still open on a
        // file inside it.
        Connection::releaseUnused();
        m_folder.reset();
    }

    void aBrokenDatabaseIsToldInPersianAndEndsTheProgram_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QStringList>("told");
        // One row per table of the current layout: dropping it must give a box naming the table
        // and the Persian word for table.
        for (const TableLayout &table : TableLayout::current())
            QTest::addRow("%s missing", qPrintable(table.name))
                << u"DROP TABLE \"%1\""_s.arg(table.name) << QStringList{table.name, u"جدول"_s};
        QTest::newRow("password column missing") << u"ALTER TABLE Table_User DROP COLUMN Password"_s
                                                 << QStringList{u"Table_User"_s, u"Password"_s, u"ستون"_s};
        QTest::newRow("site column missing") << u"ALTER TABLE Table_Site DROP COLUMN Pass"_s
                                             << QStringList{u"Table_Site"_s, u"Pass"_s, u"ستون"_s};
        // These rows carry a token that the test body acts on itself instead of running it as SQL;
        // any other breakage text is passed to change().
        QTest::newRow("zero bytes") << u"empty"_s << QStringList{u"آسيب ديده"_s};
        QTest::newRow("not a database") << u"garbage"_s << QStringList{WrongPasswordText};
        QTest::newRow("wrong password") << u"password"_s << QStringList{WrongPasswordText};
        QTest::newRow("missing file") << u"remove"_s << QStringList{u"KVDB.template.mdb"_s};
        QTest::newRow("read-only") << u"read-only"_s << QStringList{u"فقط خواندني"_s};
    }

    void aBrokenDatabaseIsToldInPersianAndEndsTheProgram()
    {
        QFETCH(QString, breakage);
        QFETCH(QStringList, told);
        const QString path = m_folder->databasePath();
        if (breakage == u"empty"_s) {
            QVERIFY(QFile::resize(path, 0));
        } else if (breakage == u"garbage"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 8192 bytes of 'x' replace the file; the row expects this to be reported with the
            // same wrong-password text as a bad password.
            file.write(QByteArray(8192, 'x'));
        } else if (breakage == u"password"_s) {
            // A wrong stored password; the empty value stored at the end of the test undoes it.
            QVERIFY(AppSettings::setValue(AppSettings::DatabasePassword, u"not the password"_s));
        } else if (breakage == u"remove"_s) {
            // Neither the database nor the template to make it from.
            QVERIFY(QFile::remove(path));
            // The template is removed from the folder's own installation, so neither the database
            // nor a file to make it from can be found; the result of removing KVDB.mdb there is
            // not checked.
            QVERIFY(m_folder->useOwnInstallation());
            QVERIFY(QFile::remove(m_folder->installedFile(TestProgramFolder::templateName())));
            QFile::remove(m_folder->installedFile(u"KVDB.mdb"_s));
        } else if (breakage == u"read-only"_s) {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
            // The permissions are set first and the superuser check comes after; running as root
            // skips the row because root can still write the file.
            if (::geteuid() == 0)
                QSKIP("the superuser writes to read-only files, so the file cannot be made read-only here");
        } else {
            QVERIFY(change(breakage));
        }
        // Taken after breaking the file and compared after Form_Load, so startup must leave the
        // broken file byte for byte as it found it.
        const QByteArray before = FileDigest(path);

        // Exactly one box is expected; Ok dismisses it.
        m_answers->answer(QMessageBox::Ok);
        auto login = newLogin();
        QVERIFY(!login->Form_Load());
        QCOMPARE(login->exitStatus(), int(Login::DatabaseUnusable));
        QVERIFY(!login->isVisible());
        QCOMPARE(m_answers->seen().size(), 1);
        const auto box = m_answers->seen().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(u"KVDB.mdb"_s), qPrintable(box.text));
        // Every part listed in the row must appear somewhere in the one box's text, which is
        // printed on failure.
        for (const QString &part : told)
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        // No English words of the engine reach the user.
        for (const char *english : {"no such", "database", "locked", "readonly", "disk"})
            QVERIFY2(!box.text.contains(QLatin1String(english)), qPrintable(box.text));
        QCOMPARE(FileDigest(path), before);
        // Stores an empty password again, undoing the wrong-password row for the tests that
        // follow.
        QVERIFY(AppSettings::setValue(AppSettings::DatabasePassword, QString()));
    }

    void aLockedDatabaseIsToldAsLockedAndCanBeTriedAgain()
    {
        // A separate private connection takes an exclusive transaction, so the database is locked
        // while Login tries to open it.
        auto holder = Connection::openPrivate(m_folder->databasePath(), AppSettings::databasePassword());
        QVERIFY(holder);
        QVERIFY(holder->exec(u"BEGIN EXCLUSIVE"_s));

        // First asked while still locked: try again; the other program then lets go, and the
        // second try succeeds.
        m_answers->answer(QMessageBox::Yes);
        // The handler runs while the box is open, so the rollback happens before Yes is clicked
        // and the retry that follows finds the database free.
        m_answers->handle([&](QWidget *box) {
            QVERIFY(holder->exec(u"ROLLBACK"_s));
            static_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
        });
        auto login = newLogin();
        QVERIFY(login->Form_Load());
        QCOMPARE(login->exitStatus(), int(Login::StartedNormally));
        QCOMPARE(m_answers->seen().size(), 2);
        // Both boxes must speak of the lock and neither may fall back to the wrong-password text.
        for (const auto &box : m_answers->seen()) {
            QVERIFY2(box.text.contains(u"قفل"_s), qPrintable(box.text));
            QVERIFY2(!box.text.contains(WrongPasswordText), qPrintable(box.text));
        }
    }

    void aLockedDatabaseEndsTheProgramWhenTheUserGivesUp()
    {
        auto holder = Connection::openPrivate(m_folder->databasePath(), AppSettings::databasePassword());
        QVERIFY(holder);
        QVERIFY(holder->exec(u"BEGIN EXCLUSIVE"_s));
        // No at the lock box gives up: the start fails with DatabaseUnusable after a single box.
        m_answers->answer(QMessageBox::No);
        auto login = newLogin();
        QVERIFY(!login->Form_Load());
        QCOMPARE(login->exitStatus(), int(Login::DatabaseUnusable));
        QCOMPARE(m_answers->seen().size(), 1);
        QVERIFY(m_answers->seen().first().text.contains(u"قفل"_s));
        // Ends the holder's transaction so the lock is gone before cleanup releases connections
        // and removes the folder.
        QVERIFY(holder->exec(u"ROLLBACK"_s));
    }

    void anOlderFormatIsLeftAloneWhenTheUserDeclines()
    {
        {
            // The scoped TestDatabase exports the older-format copy and closes before connections
            // are released and the copy is renamed over the database path.
            TestDatabase db;
            QVERIFY(db.exportInOlderFormat(m_folder->file(u"older.mdb"_s)));
        }
        Connection::releaseUnused();
        QVERIFY(QFile::remove(m_folder->databasePath()));
        QVERIFY(QFile::rename(m_folder->file(u"older.mdb"_s), m_folder->databasePath()));
        const QByteArray before = FileDigest(m_folder->databasePath());

        // Answers are used in order: No declines the conversion, then Ok dismisses the second box,
        // which must not blame the password.
        m_answers->answer(QMessageBox::No).answer(QMessageBox::Ok);
        auto login = newLogin();
        QVERIFY(!login->Form_Load());
        QCOMPARE(login->exitStatus(), int(Login::DatabaseUnusable));
        QCOMPARE(m_answers->seen().size(), 2);
        QVERIFY(m_answers->seen().first().text.contains(u"قالب"_s));
        QVERIFY(!m_answers->seen().at(1).text.contains(WrongPasswordText));
        // Declining leaves the file unchanged and leaves no side copy next to it.
        QCOMPARE(FileDigest(m_folder->databasePath()), before);
        QVERIFY(!QFile::exists(OlderFormatMigration::sideCopyPath(m_folder->databasePath())));
    }

    void anOlderFormatIsConvertedWithConsentKeepingItsRows()
    {
        {
            TestDatabase db;
            // One site row is written before export so the conversion can be checked for keeping
            // it.
            QVERIFY(db.addTitled(u"سايت قديمي"_s) > 0);
            QVERIFY(db.exportInOlderFormat(m_folder->file(u"older.mdb"_s)));
        }
        Connection::releaseUnused();
        QVERIFY(QFile::remove(m_folder->databasePath()));
        QVERIFY(QFile::rename(m_folder->file(u"older.mdb"_s), m_folder->databasePath()));

        // Yes accepts the conversion; the second box, answered with Ok, is expected to be
        // informational.
        m_answers->answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        auto login = newLogin();
        QVERIFY(login->Form_Load());
        QCOMPARE(m_answers->seen().size(), 2);
        QCOMPARE(m_answers->seen().at(1).icon, QMessageBox::Information);
        // The Login and its connections are dropped before DatabaseCheck and a new TestDatabase
        // open the converted file.
        login.reset();
        Connection::releaseUnused();

        const DatabaseProblem problem =
            DatabaseCheck::file(m_folder->databasePath(), AppSettings::databasePassword());
        QVERIFY2(problem.isNone(), qPrintable(problem.detail()));
        TestDatabase db;
        // The site row survives with its title, and Table_User holds one row after conversion.
        QCOMPARE(db.rows(u"SELECT Onvan FROM Table_Site"_s), (QList<QStringList>{{u"سايت قديمي"_s}}));
        QCOMPARE(db.count(u"Table_User"_s), qint64(1));
        // Neither the side copy nor the .migrating working file may remain after success.
        QVERIFY(!QFile::exists(OlderFormatMigration::sideCopyPath(m_folder->databasePath())));
        QVERIFY(!QFile::exists(m_folder->databasePath() + u".migrating"_s));
    }

    void aFailedConversionLeavesTheFileAsItWas()
    {
        // A file that is of neither format: the conversion fails and changes nothing.
        const QString path = m_folder->file(u"other.mdb"_s);
        // 8192 'z' bytes in a separate file of the folder, passed straight to migrate rather than
        // through Login.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'z'));
        file.close();
        const QByteArray before = FileDigest(path);
        QVERIFY(OlderFormatMigration::migrate(path, AppSettings::databasePassword()));
        QCOMPARE(FileDigest(path), before);
        // No .migrating working file is left behind.
        QVERIFY(!QFile::exists(path + u".migrating"_s));
    }

    void theProgramEndsWithAFailureStatusWhenAnotherCopyRuns()
    {
        // This process takes the single-instance claim, so the shipped program started below finds
        // another copy running.
        SingleInstance running;
        QVERIFY(running.acquire());
        QProcess korvel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child start without a display.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        korvel.setProcessEnvironment(environment);
        korvel.start(TestProgramFolder::shippedFolder() + u"/Korvel"_s, QStringList());
        // The child must exit on its own within PatienceMs, normally, with AnotherCopyRuns as its
        // exit code.
        QVERIFY(korvel.waitForFinished(PatienceMs));
        QCOMPARE(korvel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(korvel.exitCode(), int(Login::AnotherCopyRuns));
    }
};

KORVEL_TEST_MAIN(DatabaseStartupTest)
#include "tst_DatabaseStartup.moc"
