// A contact's save cut off (the program killed, the machine off) between its photo file and its
// row, settled at the next start.
#include "ContactTestHelpers.h"
#include "FileContent.h"
#include "TestEnvironment.h"
#include "contacts/ContactPhoto.h"
#include "contacts/ContactRecords.h"
#include "contacts/StagedFile.h"

#include <QFile>

class PhotoLeftoversTest : public QObject
{
    Q_OBJECT

private slots:
    // The photo file was put in place and the run ended before it settled: the file stays
    // when the contact's row was written with it; otherwise it gets back what it held (or
    // goes), so no contact is left with a photo file it never had. The user's own files stay.
    void aSaveCutOffBetweenPhotoAndRowIsSettled_data()
    {
        QTest::addColumn<bool>("hadFile");
        QTest::addColumn<bool>("rowWritten");
        QTest::addColumn<QByteArray>("left"); // the file's bytes afterwards; empty: no file
        QTest::newRow("a new photo, the contact never written") << false << false << QByteArray();
        QTest::newRow("a replaced photo, the change never written")
            << true << false << QByteArray("old photo");
        QTest::newRow("a new photo, the contact written") << false << true << QByteArray("new photo");
        QTest::newRow("a replaced photo, the change written") << true << true << QByteArray("new photo");
    }
    void aSaveCutOffBetweenPhotoAndRowIsSettled()
    {
        QFETCH(bool, hadFile);
        QFETCH(bool, rowWritten);
        QFETCH(QByteArray, left);
        TestProgramFolder folder;
        TestDatabase database;
        ContactTable contacts(database);
        const QString mobile = u"09121234567"_s;
        const QString photo = ContactPhoto::filePathFor(mobile);
        QVERIFY(QDir().mkpath(ContactPhoto::folderPath()));
        // The user's own files, one named as the record of a file that is no photo of a number.
        const QStringList usersOwn = {u"family.jpg"_s, u"family.jpg.new-save"_s, u"notes.txt"_s};
        for (const QString &name : usersOwn) {
            QFile file(QDir(ContactPhoto::folderPath()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the user's") == 10);
        }
        if (hadFile) {
            QFile earlier(photo);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("old photo") == 9);
        }
        if (rowWritten)
            QVERIFY(contacts.add({u"Ali"_s, {}, mobile}, 0, "new photo") > 0);
        {
            StagedFile file(photo);
            QVERIFY(file.stage("new photo"));
            QVERIFY(file.commit());
        } // cut off: neither settled nor undone

        ContactRecords::settleInterruptedSaves();
        QCOMPARE(QFile::exists(photo), !left.isEmpty());
        if (!left.isEmpty())
            QCOMPARE(FileContent(photo), left);
        for (const QString &name : usersOwn)
            QCOMPARE(FileContent(QDir(ContactPhoto::folderPath()).filePath(name)), QByteArray("the user's"));
        // Nothing of the save is left behind.
        const QStringList records =
            QDir(ContactPhoto::folderPath())
                .entryList({u"0*.before-save"_s, u"0*.new-save"_s}, QDir::Files | QDir::Hidden);
        QCOMPARE(records, QStringList());
    }
};

KORVEL_TEST_MAIN(PhotoLeftoversTest)
#include "tst_PhotoLeftovers.moc"
