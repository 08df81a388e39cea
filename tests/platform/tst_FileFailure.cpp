#include "FileModes.h"
#include "SmallDisk.h"
#include "TestEnvironment.h"
#include "files/FileFailure.h"
#include "files/PendingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Qt's own Persian texts, as Korvel loads them, while it lives.
class PersianQtTexts
{
public:
    PersianQtTexts()
    {
        m_loaded = m_translator.load(u"qtbase_fa"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(&m_translator);
    }
    ~PersianQtTexts() { QCoreApplication::removeTranslator(&m_translator); }
    PersianQtTexts(const PersianQtTexts &) = delete;
    PersianQtTexts &operator=(const PersianQtTexts &) = delete;
    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// While it lives, a process run by the administrator acts as an ordinary user (nobody), to
// whom the modes of files and folders apply; anyone else stays who they are.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        m_switched = ::geteuid() == 0;
        m_active = !m_switched || ::seteuid(65534) == 0;
        m_switched = m_switched && m_active;
    }
    ~OrdinaryUser()
    {
        if (m_switched)
            static_cast<void>(::seteuid(0));
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;
    bool isActive() const { return m_active; }

private:
    bool m_switched = false;
    bool m_active = false;
};

} // namespace

// Causes of failed file work as the user reads them: Persian, whatever the system said.
class FileFailureTest : public QObject
{
    Q_OBJECT

private slots:
    // Real failures of Qt's file class, told by the system's own description in its error text.
    void aFailedOpenIsToldInPersian_data()
    {
        QTest::addColumn<QString>("path"); // inside a folder holding "file.txt" and "folder"
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing folder")
            << u"gone/list.xlsx"_s << u"فايل يا پوشه اي در اين مسير وجود ندارد."_s;
        QTest::newRow("a file in the path") << u"file.txt/list.xlsx"_s << u"بخشي از مسير پوشه نيست."_s;
        QTest::newRow("a folder") << u"folder"_s << u"اين مسير يک پوشه است."_s;
        QTest::newRow("a name too long") << QString(300, u'a') << u"نام فايل يا مسير بيش از حد بلند است."_s;
    }
    void aFailedOpenIsToldInPersian()
    {
        QFETCH(QString, path);
        QFETCH(QString, cause);
        QTemporaryDir root;
        QFile file(root.filePath(u"file.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QDir(root.path()).mkdir(u"folder"_s));

        QFile target(root.filePath(path));
        QVERIFY(!target.open(QIODevice::WriteOnly));
        QCOMPARE(FileFailure::cause(target), cause);
    }

    // What the filesystem library and the system report by number.
    void aSystemErrorIsToldInPersian_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("cause");
        QTest::newRow("disk full") << int(std::errc::no_space_on_device) << u"جاي خالي ديسک تمام شده است."_s;
        QTest::newRow("read-only disk")
            << int(std::errc::read_only_file_system) << u"ديسک فقط خواندني است و نمي توان روي آن نوشت."_s;
        QTest::newRow("no permission")
            << int(std::errc::permission_denied) << u"اجازه اين کار در اين مسير را نداريد."_s;
        QTest::newRow("not permitted")
            << int(std::errc::operation_not_permitted) << u"اجازه اين کار در اين مسير را نداريد."_s;
        QTest::newRow("another disk")
            << int(std::errc::cross_device_link) << u"فايل را نمي توان به ديسک ديگري جابجا کرد."_s;
        QTest::newRow("anything else")
            << int(std::errc::protocol_error) << u"خطاي پيش بيني نشده اي در کار با فايل رخ داد."_s;
    }
    void aSystemErrorIsToldInPersian()
    {
        QFETCH(int, error);
        QFETCH(QString, cause);
        QCOMPARE(FileFailure::cause(std::error_code(error, std::generic_category())), cause);
        QCOMPARE(FileFailure::causeOfErrno(error), cause);
    }

    // Korvel speaks with Qt's Persian texts, so Qt's error texts are Persian: the cause of a
    // failure the user meets is decided by the system's error number, as the program's own
    // copies meet them (a restore or backup reading its source and writing beside its target).
    void theCauseIsToldUnderThePersianTranslation_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no permission") << u"read-only folder"_s << u"اجازه اين کار در اين مسير را نداريد."_s;
        QTest::newRow("unreadable source") << u"unreadable"_s << u"اجازه اين کار در اين مسير را نداريد."_s;
        QTest::newRow("no such file") << u"missing source"_s << u"فايل يا پوشه اي در اين مسير وجود ندارد."_s;
        QTest::newRow("no such folder")
            << u"missing folder"_s << u"فايل يا پوشه اي در اين مسير وجود ندارد."_s;
        QTest::newRow("disk full") << u"small disk"_s << u"جاي خالي ديسک تمام شده است."_s;
    }
    void theCauseIsToldUnderThePersianTranslation()
    {
        QFETCH(QString, situation);
        QFETCH(QString, cause);
        PersianQtTexts persian;
        QVERIFY(persian.isLoaded());
        QTemporaryDir root;
        QVERIFY(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
        const QString source = root.filePath(u"KVDB.dbb"_s);
        QVERIFY(WriteFileWithMode(source, QByteArray(256 * 1024, 'k'), 0644));
        QString from = source;
        QString target = root.filePath(u"copy.dbb"_s);
        std::optional<SmallDisk> disk;
        if (situation == u"read-only folder"_s) {
            QVERIFY(QDir(root.path()).mkdir(u"shut"_s));
            QVERIFY(QFile::setPermissions(root.filePath(u"shut"_s), QFile::Permissions(0x5555)));
            target = root.filePath(u"shut/copy.dbb"_s);
        } else if (situation == u"unreadable"_s) {
            QVERIFY(QFile::setPermissions(source, QFile::Permissions()));
        } else if (situation == u"missing source"_s) {
            from = root.filePath(u"gone.dbb"_s);
        } else if (situation == u"missing folder"_s) {
            target = root.filePath(u"gone/copy.dbb"_s);
        } else if (situation == u"small disk"_s) {
            QVERIFY(QDir(root.path()).mkdir(u"small"_s));
            disk.emplace(root.filePath(u"small"_s), 64 * 1024);
            if (!disk->isMounted())
                QSKIP("no small disk can be made here");
            target = root.filePath(u"small/copy.dbb"_s);
        }
        QString told;
        {
            // Whoever runs the tests, the folder and file modes hold as they do for a user.
            const OrdinaryUser user;
            QVERIFY(user.isActive());
            PendingFile copy(target);
            QVERIFY(!copy.copyFrom(from, &told));
        }
        QCOMPARE(told, cause);
    }

    // A write that stops part-way leaves no system description behind: the disk is full.
    void aWriteCutShortIsADiskFull()
    {
        QTemporaryDir root;
        QFile file(root.filePath(u"file.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(FileFailure::causeOfWrite(file), u"جاي خالي ديسک تمام شده است."_s);
        QCOMPARE(FileFailure::cause(file, 0), u"خطاي پيش بيني نشده اي در کار با فايل رخ داد."_s);
    }
};

KORVEL_TEST_MAIN(FileFailureTest)
#include "tst_FileFailure.moc"
