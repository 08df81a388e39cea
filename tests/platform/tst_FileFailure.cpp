#include "TestEnvironment.h"
#include "files/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

using namespace Qt::StringLiterals;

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
        // Qt's error texts carry the system's description.
        QCOMPARE(FileFailure::causeOfSystemText(u"Cannot open x: "_s +
                                                QString::fromLocal8Bit(std::strerror(error))),
                 cause);
    }

    // A write that stops part-way leaves no system description behind: the disk is full.
    void aWriteCutShortIsADiskFull()
    {
        QTemporaryDir root;
        QFile file(root.filePath(u"file.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(FileFailure::causeOfWrite(file), u"جاي خالي ديسک تمام شده است."_s);
        QCOMPARE(FileFailure::cause(file), u"خطاي پيش بيني نشده اي در کار با فايل رخ داد."_s);
    }
};

KORVEL_TEST_MAIN(FileFailureTest)
#include "tst_FileFailure.moc"
