/*
 * Tests how SeedProgramFolder fills a user's program folder from an installation folder. On the
 * first run it creates KVDB.mdb from the database template and copies nothing else. It never
 * overwrites an existing database, and it reports a missing template through its problem string.
 * Before each test, init wipes both temporary folders and builds a fake installation. The
 * environment variables KORVEL_INSTALLATION_FOLDER and KORVEL_PROGRAM_FOLDER redirect
 * InstalledFile, ProgramFolder and DatabaseFilePath, and each test unsets them at its end so later
 * tests fall back to the application directory.
 */
#include "TestEnvironment.h"
#include "files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Creates any missing parent folders first, so nested names such as images/none.jpg can be
// written. Returns false if the file cannot be opened or takes fewer bytes than given, and adds
// owner-execute only after the content is closed.
bool writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    return true;
}

// A missing or unreadable file yields an empty array, so a comparison against expected content
// fails instead of aborting the test.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The user's program folder outside the installation: its database made from the shipped
// template on the first start, never overwritten afterwards; nothing else is copied into it.
class ProgramFolderTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_installation;
    // Stands for the user's home; the program folder under test is its Korvel subfolder, reached
    // through data().
    QTemporaryDir m_home;

    QString shipped(const QString &name) const { return m_installation.filePath(name); }
    QString data(const QString &name) const { return m_home.filePath(u"Korvel/"_s + name); }

private slots:
    void init()
    {
        QVERIFY(m_installation.isValid() && m_home.isValid());
        // removeRecursively deletes the folders themselves, so every test starts with no home
        // folder at all; the writeFile calls below recreate the installation through mkpath.
        QDir(m_installation.path()).removeRecursively();
        QDir(m_home.path()).removeRecursively();
        QVERIFY(writeFile(shipped(DatabaseTemplateName()), "shipped database"));
        QVERIFY(writeFile(shipped(u"farsi.pdf"_s), "help"));
        QVERIFY(writeFile(shipped(u"images/none.jpg"_s), "picture"));
        QVERIFY(writeFile(shipped(u"Korvel"_s), "program", /*executable=*/true));
        QVERIFY(writeFile(shipped(u"libTulbutton.so.2"_s), "library"));
    }

    void theFirstStartMakesTheDatabaseAndNothingElse()
    {
        QString problem;
        // On failure the problem text becomes the test's failure message.
        QVERIFY2(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s), &problem),
                 qPrintable(problem));
        QCOMPARE(contentOf(data(u"KVDB.mdb"_s)), QByteArray("shipped database"));
        // Only the database may appear; the help file, image, program and library must stay in the
        // installation.
        QCOMPARE(QDir(m_home.filePath(u"Korvel"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{u"KVDB.mdb"_s});
        // The copy must carry exactly owner and user read/write, with no execute bit.
        QCOMPARE(QFile::permissions(data(u"KVDB.mdb"_s)),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // Copies of shipped files that earlier versions put into the data folder stay there
    // untouched; what ships is read from the installation.
    void laterStartsLeaveTheUsersFilesAlone()
    {
        QVERIFY(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s)));
        QVERIFY(writeFile(data(u"KVDB.mdb"_s), "the user's accounts"));
        QVERIFY(writeFile(data(u"farsi.pdf"_s), "an older version's copy"));
        // A new build ships a new template and a new help document.
        QVERIFY(writeFile(shipped(DatabaseTemplateName()), "a newer shipped database"));
        QVERIFY(writeFile(shipped(u"farsi.pdf"_s), "newer help"));

        QVERIFY(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s)));
        QCOMPARE(contentOf(data(u"KVDB.mdb"_s)), QByteArray("the user's accounts"));
        QCOMPARE(contentOf(data(u"farsi.pdf"_s)), QByteArray("an older version's copy"));
        // InstalledFile resolves through these variables, so it must see the newer help in the
        // installation rather than the older copy in the program folder.
        qputenv("KORVEL_INSTALLATION_FOLDER", QFile::encodeName(m_installation.path()));
        qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_home.filePath(u"Korvel"_s)));
        QCOMPARE(contentOf(InstalledFile(u"farsi.pdf"_s)), QByteArray("newer help"));
        qunsetenv("KORVEL_INSTALLATION_FOLDER");
        qunsetenv("KORVEL_PROGRAM_FOLDER");
    }

    void aMissingTemplateIsToldAndNothingIsMade()
    {
        QVERIFY(QFile::remove(shipped(DatabaseTemplateName())));
        QString problem;
        QVERIFY(!SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s), &problem));
        // The message must name both the template that was missing and the database that could not
        // be made.
        QVERIFY2(problem.contains(DatabaseTemplateName()), qPrintable(problem));
        QVERIFY2(problem.contains(u"KVDB.mdb"_s), qPrintable(problem));
        QVERIFY(!QFile::exists(data(u"KVDB.mdb"_s)));
    }

    void aMissingTemplateDoesNotMatterOnceTheDatabaseExists()
    {
        QVERIFY(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s)));
        QVERIFY(QFile::remove(shipped(DatabaseTemplateName())));
        // With KVDB.mdb already present the template is not needed, so seeding still succeeds and
        // keeps the existing content.
        QVERIFY(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s)));
        QCOMPARE(contentOf(data(u"KVDB.mdb"_s)), QByteArray("shipped database"));
    }

    void aPortableFolderMakesItsDatabaseFromTheTemplateInPlace()
    {
        // Installation and program folder are the same path here, as in a portable setup.
        QVERIFY(SeedProgramFolder(m_installation.path(), m_installation.path()));
        QCOMPARE(contentOf(shipped(u"KVDB.mdb"_s)), QByteArray("shipped database"));
        QVERIFY(writeFile(shipped(u"KVDB.mdb"_s), "the user's accounts"));
        QVERIFY(SeedProgramFolder(m_installation.path(), m_installation.path()));
        QCOMPARE(contentOf(shipped(u"KVDB.mdb"_s)), QByteArray("the user's accounts"));
    }

    void theDataOfEarlierPortableRunsMovesWithTheUser()
    {
        QVERIFY(writeFile(shipped(u"KVDB.mdb"_s), "accounts kept beside the program"));
        // A KVDB.mdb already beside the program is taken in place of the template, and the one in
        // the installation stays as it was.
        QVERIFY(SeedProgramFolder(m_installation.path(), m_home.filePath(u"Korvel"_s)));
        QCOMPARE(contentOf(data(u"KVDB.mdb"_s)), QByteArray("accounts kept beside the program"));
        QCOMPARE(contentOf(shipped(u"KVDB.mdb"_s)), QByteArray("accounts kept beside the program"));
    }

    void theEnvironmentMovesEitherFolder()
    {
        qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_home.filePath(u"Korvel"_s)));
        QCOMPARE(ProgramFolder(), m_home.filePath(u"Korvel"_s));
        QCOMPARE(DatabaseFilePath(), data(u"KVDB.mdb"_s));
        // Setting only the program folder leaves the installation at the application directory.
        QCOMPARE(InstallationFolder(), QCoreApplication::applicationDirPath());
        qputenv("KORVEL_INSTALLATION_FOLDER", QFile::encodeName(m_installation.path()));
        // rss.xsl was never written, so InstalledFile builds the path without checking that the
        // file exists.
        QCOMPARE(InstalledFile(u"rss.xsl"_s), shipped(u"rss.xsl"_s));
        qunsetenv("KORVEL_INSTALLATION_FOLDER");
        qunsetenv("KORVEL_PROGRAM_FOLDER");
        // With both variables unset, both folders fall back to the application directory.
        QCOMPARE(ProgramFolder(), QCoreApplication::applicationDirPath());
        QCOMPARE(InstallationFolder(), QCoreApplication::applicationDirPath());
    }
};

KORVEL_TEST_MAIN(ProgramFolderTest)
#include "tst_ProgramFolder.moc"
