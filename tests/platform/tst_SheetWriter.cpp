#include "DocumentText.h"
#include "TestEnvironment.h"
#include "sheet/SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QStringList filesIn(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class SheetWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void anUnfinishedWorkbookLeavesTheTargetAsItWas()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(u"list.xlsx"_s);
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older");
        }
        {
            SheetWriter sheet(target);
            QVERIFY(sheet.begin());
            QVERIFY(sheet.writeRow({u"a"_s, u"b"_s}));
            QCOMPARE(filesIn(folder).size(), 2); // the target and the workbook being written
        }                                        // abandoned without finish()
        QCOMPARE(filesIn(folder), QStringList{u"list.xlsx"_s});
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
    }

    void textsLongerThanACellAreCutAtACharacter()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(u"long.xlsx"_s);
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        // 20,000 two-byte letters: 40,000 bytes, more than the 32,767 a cell holds.
        QVERIFY2(sheet.writeRow({QString(20000, QChar(0x0628)), u"next"_s}), qPrintable(sheet.errorText()));
        QVERIFY2(sheet.finish(), qPrintable(sheet.errorText()));
        const QString xml = QString::fromUtf8(DocumentText::zipMember(target, u"xl/worksheets/sheet1.xml"_s));
        QVERIFY(xml.contains(QString(16383, QChar(0x0628)) + u"</t>"_s));
        QVERIFY(xml.contains(u">next</t>"_s));
    }
};

KORVEL_TEST_MAIN(SheetWriterTest)
#include "tst_SheetWriter.moc"
