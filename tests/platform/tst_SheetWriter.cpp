#include "DocumentText.h"
#include "FileContent.h"
#include "FileModes.h"
#include "SmallDisk.h"
#include "TestEnvironment.h"
#include "sheet/SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <optional>
#include <sys/mount.h>

using namespace Qt::StringLiterals;

namespace {

QStringList filesIn(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

// A cell's text as a spreadsheet program reads it: "_xHHHH_" stands for the character HHHH.
QString unescaped(const QString &stored)
{
    static const QRegularExpression escape(u"_x([0-9A-Fa-f]{4})_"_s);
    QString text;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(stored); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += stored.mid(from, match.capturedStart() - from);
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    return text + stored.mid(from);
}

// The texts of the worksheet's cells, row after row, as a reader of the workbook sees them.
QList<QStringList> cellTexts(const QString &workbook)
{
    QXmlStreamReader xml(DocumentText::zipMember(workbook, u"xl/worksheets/sheet1.xml"_s));
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row"_s)
            rows.append(QStringList());
        else if (xml.name() == u"t"_s && !rows.isEmpty())
            rows.last().append(unescaped(xml.readElementText()));
    }
    return rows;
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

    // A cell holds 32,767 characters; a longer text is cut before the first that does not fit,
    // never inside a character, and counted.
    void textsLongerThanACellAreCutAtACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString persian(20000, QChar(0x0628));
        const QString emoji = u"\U0001F600"_s;
        QTest::newRow("20,000 Persian letters fit") << persian << persian;
        QTest::newRow("exactly a cell") << QString(32767, u'a') << QString(32767, u'a');
        QTest::newRow("one letter more") << QString(32768, u'a') << QString(32767, u'a');
        QTest::newRow("40,000 Persian letters")
            << QString(40000, QChar(0x0628)) << QString(32767, QChar(0x0628));
        QTest::newRow("a pair of surrogates across the end")
            << QString(32766, u'a') + emoji + u"b"_s << QString(32766, u'a');
        QTest::newRow("a pair of surrogates just inside")
            << QString(32765, u'a') + emoji + u"b"_s << QString(32765, u'a') + emoji;
        // The limit is the reader's, counted on the text it shows, not on its escaped form.
        QTest::newRow("escape look-alikes beyond the library's limit")
            << u"_x0041_"_s.repeated(3000) << u"_x0041_"_s.repeated(3000);
        QTest::newRow("5,000 escape look-alikes")
            << u"_x0041_"_s.repeated(5000) << u"_x0041_"_s.repeated(4681);
    }
    void textsLongerThanACellAreCutAtACharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QTemporaryDir folder;
        const QString target = folder.filePath(u"long.xlsx"_s);
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        QVERIFY2(sheet.writeRow({text, u"next"_s}), qPrintable(sheet.errorText()));
        QCOMPARE(qint64(sheet.cellsCut()), qint64(text == kept ? 0 : 1));
        QVERIFY2(sheet.finish(), qPrintable(sheet.errorText()));
        const QList<QStringList> cells = cellTexts(target);
        QCOMPARE(cells.size(), 1);
        QCOMPARE(cells.first().size(), 2);
        QCOMPARE(cells.first().first().size(), kept.size());
        QVERIFY(cells.first().first() == kept);
        QCOMPARE(cells.first().last(), u"next"_s);
    }

    void everyCutCellIsCounted()
    {
        QTemporaryDir folder;
        SheetWriter sheet(folder.filePath(u"long.xlsx"_s));
        QVERIFY(sheet.begin());
        const QString longText(33000, u'a');
        QVERIFY(sheet.writeRow({longText, u"short"_s, longText}));
        QVERIFY(sheet.writeRow({u"short"_s, longText}));
        QCOMPARE(qint64(sheet.cellsCut()), qint64(3));
        QVERIFY(sheet.finish());
    }

    // Texts that look like the format's escape of a character read back as they were written.
    void textsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an escape look-alike") << u"_x0041_"_s;
        QTest::newRow("the underscore's own escape") << u"_x005F_"_s;
        QTest::newRow("small hexadecimal letters") << u"a_x00e9_b"_s;
        QTest::newRow("two in a row") << u"_x0041__x0042_"_s;
        QTest::newRow("three digits only") << u"_x004_"_s;
        QTest::newRow("a capital X") << u"_X0041_"_s;
        QTest::newRow("a control character") << u"a\u0001b"_s;
        QTest::newRow("a formula stays text") << u"=1+1"_s;
    }
    void textsReadBackAsWritten()
    {
        QFETCH(QString, text);
        QTemporaryDir folder;
        const QString target = folder.filePath(u"list.xlsx"_s);
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        QVERIFY2(sheet.writeRow({text}), qPrintable(sheet.errorText()));
        QVERIFY2(sheet.finish(), qPrintable(sheet.errorText()));
        QCOMPARE(cellTexts(target), QList<QStringList>{{text}});
    }

    // A target the user may not write is refused, also for a user whom the system would let
    // write anything; the target and its folder stay as they were.
    void aTargetThatCannotBeWrittenIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only file") << u"list.xlsx"_s << u"فقط خواندني است"_s;
        QTest::newRow("a file in the path") << u"notes.txt/list.xlsx"_s << u"بخشي از مسير پوشه نيست."_s;
    }
    void aTargetThatCannotBeWrittenIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, cause);
        QTemporaryDir folder;
        QVERIFY(WriteFileWithMode(folder.filePath(u"list.xlsx"_s), "kept", 0444));
        QVERIFY(WriteFileWithMode(folder.filePath(u"notes.txt"_s), "notes", 0644));
        SheetWriter sheet(folder.filePath(name));
        const bool written = sheet.begin() && sheet.writeRow({u"a"_s}) && sheet.finish();
        QVERIFY(!written);
        QVERIFY2(sheet.errorText().contains(cause), qPrintable(sheet.errorText()));
        QCOMPARE(filesIn(folder), (QStringList{u"list.xlsx"_s, u"notes.txt"_s}));
        QFile kept(folder.filePath(u"list.xlsx"_s));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    // A disk that fills up while the workbook is written is told in Persian, not in the words
    // of the workbook library ("Zip generic error ZIP_ERRNO"); nothing is left behind.
    void aFullDiskIsToldInPersian()
    {
        QTemporaryDir folder;
        // A small disk of its own for the target (the library's scratch files stay elsewhere).
        if (::mount("tmpfs", QFile::encodeName(folder.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no small disk can be made here");
        const auto unmount =
            qScopeGuard([&] { ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH); });
        const QString target = folder.filePath(u"list.xlsx"_s);
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        // Texts that do not compress, so that the workbook outgrows the disk.
        QRandomGenerator random(34);
        for (int row = 0; row < 5000; ++row) {
            QString text;
            for (int i = 0; i < 40; ++i)
                text += QChar(u'a' + random.bounded(26));
            QVERIFY(sheet.writeRow({text}));
        }
        QVERIFY(!sheet.finish());
        QCOMPARE(sheet.errorText(), u"جاي خالي ديسک تمام شده است."_s);
        QCOMPARE(filesIn(folder), QStringList());
    }

    // The workbook library writes its rows to scratch files without checking those writes:
    // on a disk that fills up under them it finishes "successfully" with rows missing. The
    // finished workbook is read back, so that is told as a full disk and nothing is left; an
    // earlier file stays as it was.
    void rowsLostInTheScratchFilesAreTold()
    {
        QTemporaryDir folder;
        const SmallDisk disk(folder.path(), 256 * 1024);
        if (!disk.isMounted())
            QSKIP("no small disk can be made here");
        const QString target = folder.filePath(u"list.xlsx"_s);
        QVERIFY(WriteFileWithMode(target, "older", 0644));
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        for (int row = 0; row < 2000; ++row)
            QVERIFY(sheet.writeRow({u"row %1 of a list long enough to fill the disk"_s.arg(row)}));
        QVERIFY(!sheet.finish());
        QVERIFY2(sheet.errorText().contains(u"جاي خالي ديسک تمام شده است."_s), qPrintable(sheet.errorText()));
        QCOMPARE(filesIn(folder), QStringList{u"list.xlsx"_s});
        QCOMPARE(FileContent(target), QByteArray("older"));
    }

    // The system's temporary folder may be full while the target's disk has room: the
    // workbook is written whole all the same.
    void aFullTemporaryFolderDoesNotMatter()
    {
        QTemporaryDir temporary;
        const SmallDisk disk(temporary.path(), 16 * 1024);
        if (!disk.isMounted())
            QSKIP("no small disk can be made here");
        QTemporaryDir folder;
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previous); });
        const QString target = folder.filePath(u"list.xlsx"_s);
        SheetWriter sheet(target);
        QVERIFY(sheet.begin());
        for (int row = 0; row < 2000; ++row)
            QVERIFY(sheet.writeRow({u"row %1"_s.arg(row)}));
        QVERIFY2(sheet.finish(), qPrintable(sheet.errorText()));
        QCOMPARE(cellTexts(target).size(), 2000);
        QCOMPARE(cellTexts(target).last(), QStringList{u"row 1999"_s});
    }

    // A new workbook gets the user's usual mode; one that replaces a file keeps that file's.
    void theWorkbookHasTheModeOfTheFileItIs()
    {
        QTemporaryDir folder;
        std::optional<ScopedUmask> mask(std::in_place, 022);
        const QString fresh = folder.filePath(u"new.xlsx"_s);
        const QString replaced = folder.filePath(u"shared.xlsx"_s);
        QVERIFY(WriteFileWithMode(replaced, "older", 0664));
        for (const QString &target : {fresh, replaced}) {
            SheetWriter sheet(target);
            QVERIFY2(sheet.begin() && sheet.writeRow({u"a"_s}) && sheet.finish(),
                     qPrintable(sheet.errorText()));
        }
        mask.reset();
        QCOMPARE(QString::number(FileMode(fresh), 8), u"644"_s);
        QCOMPARE(QString::number(FileMode(replaced), 8), u"664"_s);
    }
};

KORVEL_TEST_MAIN(SheetWriterTest)
#include "tst_SheetWriter.moc"
