/*
 * Tests SideFiles::create, which opens a file in the target's folder named after the target plus
 * "." and a suffix, and SideFiles::removeStaleOfDatabase. With AsTarget, the file takes an
 * existing target's mode, or for a new target the mode the umask allows; with Private it is 0600
 * in every row shown. Creating a side file also deletes leftovers named after the same target with
 * a six-character alphanumeric part before ".part". removeStaleOfDatabase deletes such leftovers
 * of the database and its dated side copies, and deletes a dated side copy only when it is byte
 * for byte the database.
 */
#include "FileModes.h"
#include "TestEnvironment.h"
#include "files/SideFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// The files Korvel writes beside a target before they take its place: their mode, and what
// is left of them after an interrupted run.
class SideFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // A new file gets 0666 minus the umask: 022 gives 0644, 002 gives 0664 and 077 gives 0600.
    // Replacing a file keeps that file's mode whatever the umask, even 0666 under 077. Private
    // gives 0600 even where the umask would allow more.
    void aSideFileHasTheModeOfWhatItBecomes_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // the target's mode; 0: no target yet
        QTest::addColumn<int>("expected");
        const int asTarget = int(SideFiles::Access::AsTarget);
        const int privately = int(SideFiles::Access::Private);
        QTest::newRow("new file, usual umask") << asTarget << 022 << 0 << 0644;
        QTest::newRow("new file, group may write") << asTarget << 002 << 0 << 0664;
        QTest::newRow("new file, strict umask") << asTarget << 077 << 0 << 0600;
        QTest::newRow("replacing keeps the file's mode") << asTarget << 022 << 0640 << 0640;
        QTest::newRow("replacing a file others may write") << asTarget << 077 << 0666 << 0666;
        QTest::newRow("private, new") << privately << 002 << 0 << 0600;
        QTest::newRow("private, replacing a readable file") << privately << 022 << 0644 << 0600;
    }
    void aSideFileHasTheModeOfWhatItBecomes()
    {
        QFETCH(int, access);
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, expected);
        QTemporaryDir folder;
        const QString target = folder.filePath(u"list.xlsx"_s);
        if (existing != 0)
            QVERIFY(WriteFileWithMode(target, "x", existing));
        // The umask is set after the existing target is written, so the target's own mode is not
        // affected by it; ScopedUmask restores the old umask at the end of scope.
        const ScopedUmask mask(umask);
        QString error;
        const auto file = SideFiles::create(target, SideFiles::Access(access), &error);
        QVERIFY2(file, qPrintable(error));
        QVERIFY(file->isOpen());
        // The side file's name starts with the target's path and a dot, so it lies in the same
        // folder.
        QVERIFY(file->fileName().startsWith(target + u'.'));
        QCOMPARE(QString::number(FileMode(file->fileName()), 8), QString::number(expected, 8));
        // Creating the side file leaves the target's mode unchanged.
        if (existing != 0)
            QCOMPARE(QString::number(FileMode(target), 8), QString::number(existing, 8));
    }

    // A missing folder gives no file, and the error is set to the exact message compared below.
    void aSideFileIsNeverMadeInAFolderThatIsNotThere()
    {
        QTemporaryDir folder;
        QString error;
        QVERIFY(
            !SideFiles::create(folder.filePath(u"gone/list.xlsx"_s), SideFiles::Access::AsTarget, &error));
        QCOMPARE(error, u"فايل يا پوشه اي در اين مسير وجود ندارد."_s);
    }

    // What an interrupted write of the target left goes; files of other names stay.
    void leftoversOfTheSameTargetGo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("kept");
        // Removed names have exactly six letters or digits between the target and ".part",
        // optionally followed by "-journal", "-wal", "-shm" or a nested part. Kept names have no
        // such part, five or seven characters, a hyphen, text after the suffix, or another prefix.
        QTest::newRow("a backup target")
            << u"saved.dbb"_s
            << QStringList{u"saved.dbb.Ab12Cd.part"_s,         u"saved.dbb.zzzzzz.part"_s,
                           u"saved.dbb.Ab12Cd.part-journal"_s, u"saved.dbb.Ab12Cd.part-wal"_s,
                           u"saved.dbb.Ab12Cd.part-shm"_s,     u"saved.dbb.Ab12Cd.part.Zz9Yy8.part"_s}
            << QStringList{u"saved.dbb"_s,
                           u"saved.dbb.part"_s,
                           u"saved.dbb.Ab12C.part"_s,
                           u"saved.dbb.Ab12Cde.part"_s,
                           u"saved.dbb.Ab-2Cd.part"_s,
                           u"saved.dbb.Ab12Cd.part.old"_s,
                           u"saved.dbb.Ab12Cd.part-journalx"_s,
                           u"xsaved.dbb.Ab12Cd.part"_s,
                           u"other.dbb.Ab12Cd.part"_s};
        // '+', parentheses and '.' in the target match only themselves; read as pattern characters
        // they would match "aab" and "axlsx".
        QTest::newRow("a name with pattern characters")
            << u"a+b (1).xlsx"_s << QStringList{u"a+b (1).xlsx.q1W2e3.part"_s}
            << QStringList{u"aab (1).xlsx.q1W2e3.part"_s, u"a+b (1)axlsx.q1W2e3.part"_s};
    }
    void leftoversOfTheSameTargetGo()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, kept);
        QTemporaryDir folder;
        for (const QString &name : removed + kept)
            QVERIFY(WriteFileWithMode(folder.filePath(name), "x", 0644));
        QString error;
        // create itself sweeps the leftovers; the new file is removed at once so only the prepared
        // names are checked.
        auto file = SideFiles::create(folder.filePath(target), SideFiles::Access::Private, &error);
        QVERIFY2(file, qPrintable(error));
        const QString made = QFileInfo(file->fileName()).fileName();
        file->remove();
        for (const QString &name : removed)
            QVERIFY2(!QFile::exists(folder.filePath(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
        // Had the new file taken a prepared name, removing it would make that name look swept, so
        // this rules out a false pass.
        QVERIFY(!removed.contains(made));
    }

    void leftoversOfTheDatabaseAndItsSideCopiesGo()
    {
        QTemporaryDir folder;
        // Both leftovers end in a six-character part and ".part". The kept names cover the
        // database and its copy themselves, other middle names, another target and ".partial".
        const QStringList removed = {u"KVDB.mdb.Ab12Cd.part"_s, u"KVDB-2024-03-01-101500.mdb.x9Y8z7.part"_s};
        const QStringList kept = {u"KVDB.mdb"_s,
                                  u"KVDB-2024-03-01-101500.mdb"_s,
                                  u"KVDB-notes.mdb.Ab12Cd.part"_s,
                                  u"KVDB-2024-03-01.mdb.Ab12Cd.part"_s,
                                  u"saved.dbb.Ab12Cd.part"_s,
                                  u"KVDB.mdb.partial"_s,
                                  u"rss.htm"_s};
        for (const QString &name : removed + kept)
            QVERIFY(WriteFileWithMode(folder.filePath(name), name.toUtf8(), 0644));
        SideFiles::removeStaleOfDatabase(folder.filePath(u"KVDB.mdb"_s));
        QStringList left = QDir(folder.path()).entryList(QDir::Files);
        QStringList expected = kept;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A restore cut off after it set the database aside and before it replaced it leaves a
    // dated side copy that is the database byte for byte: it goes. Any other side copy (the
    // database a restore did replace) stays.
    void aSideCopyOfARestoreThatReplacedNothingGoes_data()
    {
        QTest::addColumn<QByteArray>("sideCopy");
        QTest::addColumn<bool>("kept");
        // A copy of the same size but with other bytes stays, so the comparison is by content and
        // not by size alone.
        QTest::newRow("the database's bytes") << QByteArray("the database") << false;
        QTest::newRow("other bytes of the same size") << QByteArray("the restored") << true;
        QTest::newRow("another size") << QByteArray("the database as it was") << true;
    }
    void aSideCopyOfARestoreThatReplacedNothingGoes()
    {
        QFETCH(QByteArray, sideCopy);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        QVERIFY(WriteFileWithMode(folder.filePath(u"KVDB.mdb"_s), "the database", 0600));
        const QString side = folder.filePath(u"KVDB-2024-03-01-101500.mdb"_s);
        QVERIFY(WriteFileWithMode(side, sideCopy, 0600));
        SideFiles::removeStaleOfDatabase(folder.filePath(u"KVDB.mdb"_s));
        QCOMPARE(QFile::exists(side), kept);
        // The database itself is never removed.
        QVERIFY(QFile::exists(folder.filePath(u"KVDB.mdb"_s)));
    }
};

KORVEL_TEST_MAIN(SideFilesTest)
#include "tst_SideFiles.moc"
