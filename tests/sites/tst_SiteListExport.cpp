// korvel-test: threads
// korvel-test: timeout 300
#include "DocumentText.h"
#include "FileContent.h"
#include "MainPageFixture.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "ProgressCanceller.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"
#include "db/ListedRows.h"
#include "settings/SettingsStore.h"
#include "sites/MainCommandIds.h"
#include "sites/MainCommands.h"
#include "sites/SiteListExport.h"
#include "ui/ReadingOrder.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Each fixture exports to a file in its own temporary folder and turns opening the file off; tests
// change either setting before the export command runs.
struct Fixture : MainPageFixture
{
    QTemporaryDir output;

    Fixture()
    {
        exportTo(target());
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"runexcel"_s, u"0"_s);
    }
    QString target() const { return output.filePath(u"Korvel-List.xlsx"_s); }
    // Writes the path the export command reads, so it takes effect only for exports run
    // afterwards.
    void exportTo(const QString &path) { WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"addexcel"_s, path); }
};

// A worksheet as read back from the file: its rows of cells by column letter, whether the
// sheet reads right to left, and how every cell is stored.
struct Sheet
{
    bool rightToLeft = false;
    QList<QMap<QString, QString>> rows;
    QList<QMap<QString, QString>> styles; // the style index of each cell
    QStringList cellTypes;                // every cell's type
    // Counts <f> elements, so any formula anywhere in the sheet raises it.
    int formulas = 0;
};

// Streams sheet1.xml out of the workbook's zip. Each <row> opens a new map in rows and in styles.
// Each <c> records its column letters from the r reference (e.g. "B12" gives "B"), its t type and
// its s style, and the next <t> stores its text under that column. Only inline-string text is
// read, so a cell holding a <v> value appears in cellTypes but not in rows.
Sheet readSheet(const QString &path)
{
    Sheet sheet;
    QXmlStreamReader xml(DocumentText::zipMember(path, u"xl/worksheets/sheet1.xml"_s));
    QString column;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"sheetView") {
            sheet.rightToLeft = xml.attributes().value(u"rightToLeft"_s) == u"1";
        } else if (name == u"row") {
            sheet.rows.append(QMap<QString, QString>());
            sheet.styles.append(QMap<QString, QString>());
        } else if (name == u"c") {
            // Cells are keyed by letter, not by position, so a cell left out for an empty field
            // leaves a gap instead of shifting later values.
            column = xml.attributes().value(u"r"_s).toString().remove(QRegularExpression(u"[0-9]"_s));
            sheet.cellTypes << xml.attributes().value(u"t"_s).toString();
            sheet.styles.last().insert(column, xml.attributes().value(u"s"_s).toString());
        } else if (name == u"t") {
            sheet.rows.last().insert(column, xml.readElementText());
        } else if (name == u"f") {
            ++sheet.formulas;
        }
    }
    return sheet;
}

// Columns A to G are the seven exported fields; a missing cell reads as an empty string.
QStringList rowValues(const QMap<QString, QString> &row)
{
    QStringList values;
    for (const QString &column : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s})
        values << row.value(column);
    return values;
}

} // namespace

class tst_SiteListExport : public QObject
{
    Q_OBJECT

private slots:
    // Only rows that match the filter are exported, newest first, in columns A to G, under the
    // captions row; the password is not among them. Texts that start with =, @ or + and the text
    // 0012 stay inline strings with no formula, so they read back exactly as stored.
    void exportWritesTheListAsTheWindowShowsIt()
    {
        Fixture f;
        f.rows.add({{u"Onvan"_s, u"Ali's shop"_s},
                    {u"Address"_s, u"ali.example"_s},
                    {u"Mozoo"_s, u"خريد"_s},
                    {u"Email"_s, u"ali@ali.example"_s},
                    {u"Modir"_s, u"=1+1"_s},
                    {u"Mobile"_s, u"+98 21 555"_s},
                    {u"Tozihat"_s, u"0012"_s},
                    {u"Pass"_s, u"never-exported"_s}});
        f.rows.add({{u"Onvan"_s, u"no match"_s}, {u"Address"_s, u"other.example"_s}});
        f.rows.add({{u"Onvan"_s, u"Kali"_s}, {u"Address"_s, u"k.example"_s}, {u"Mobile"_s, u"@SUM(A1)"_s}});
        Main_Page &window = f.open();
        // The filter matches "Ali's shop" and "Kali" but not "no match", so letter case is
        // ignored.
        window.Text1->setText(u"ali"_s);
        // Selects the second row so the test can check that the list ends on its first row after
        // the export.
        window.VSG->setCurrentIndex(window.siteListModel()->index(1, SiteColumnIndex::Onvan));
        UrlRecorder urls;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().size(), 1);
        // Read from the right: what was made, where, then that it was saved.
        QCOMPARE(boxes.seen().at(0).text,
                 u"خروجي اکسل ايجاد و در آدرس "_s + LeftToRightRun(f.target()) + u" ذخيره شد "_s);
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QVERIFY(urls.urls().isEmpty()); // not opened when the option is off

        const Sheet sheet = readSheet(f.target());
        QVERIFY(sheet.rightToLeft);
        QCOMPARE(sheet.rows.size(), 3);
        QCOMPARE(rowValues(sheet.rows.at(0)), SiteListExport::captions());
        QCOMPARE(rowValues(sheet.rows.at(1)),
                 (QStringList{u"Kali"_s, u"k.example"_s, {}, {}, {}, u"@SUM(A1)"_s, {}})); // newest first
        QCOMPARE(rowValues(sheet.rows.at(2)),
                 (QStringList{u"Ali's shop"_s, u"ali.example"_s, u"خريد"_s, u"ali@ali.example"_s, u"=1+1"_s,
                              u"+98 21 555"_s, u"0012"_s}));
        QCOMPARE(sheet.rows.at(1).size(), 3); // empty fields leave empty cells
        QCOMPARE(sheet.formulas, 0);
        QCOMPARE(sheet.cellTypes, QStringList(sheet.cellTypes.size(), u"inlineStr"_s));

        // The header is bold: its cells carry a style whose font is bold, the data cells none.
        const QString headerStyle = sheet.styles.at(0).value(u"A"_s);
        QVERIFY(!headerStyle.isEmpty());
        // All header cells share one style index.
        QCOMPARE(QSet<QString>(sheet.styles.at(0).cbegin(), sheet.styles.at(0).cend()).size(), 1);
        QVERIFY(sheet.styles.at(1).value(u"A"_s).isEmpty());
        const QByteArray styles = DocumentText::zipMember(f.target(), u"xl/styles.xml"_s);
        // Checks only that a bold font exists in styles.xml; headerStyle's index is not followed
        // to it.
        QVERIFY(styles.contains("<b/>"));

        // The list is unchanged and stands on its first row.
        QCOMPARE(shownTitles(window), (QStringList{u"Kali"_s, u"Ali's shop"_s}));
        QCOMPARE(window.VSG->currentIndex().row(), 0);
    }

    // With the option on, the finished file is passed to the URL opener as a local file URL.
    void exportOpensTheFileWhenTheOptionsSaySo()
    {
        Fixture f;
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"runexcel"_s, u"1"_s);
        Main_Page &window = f.open(); // an empty list exports its header row alone
        UrlRecorder urls;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QCOMPARE(urls.urls(), QList<QUrl>{QUrl::fromLocalFile(f.target())});
        const Sheet sheet = readSheet(f.target());
        QCOMPARE(sheet.rows.size(), 1);
        QCOMPARE(rowValues(sheet.rows.at(0)), SiteListExport::captions());
    }

    // 40000 rows are more than the window has loaded, yet all of them are exported: 40001 sheet
    // rows with the header. Newest first puts site 40000 on row 1 and site 1 on the last row. Row
    // 20000 holds site 40000 − 20000 + 1 = 20001.
    void everyRowOfALongListIsWritten()
    {
        Fixture f;
        QVERIFY(f.rows.addMany(40000));
        Main_Page &window = f.open();
        QVERIFY(window.listRowCount() < 40000); // the window has read only its first pages
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().size(), 1);
        const Sheet sheet = readSheet(f.target());
        QCOMPARE(sheet.rows.size(), 40001);
        QCOMPARE(sheet.rows.at(1).value(u"A"_s), u"site 40000"_s);
        QCOMPARE(sheet.rows.at(20000).value(u"B"_s), u"www.site20001.example"_s);
        QCOMPARE(sheet.rows.at(40000).value(u"A"_s), u"site 1"_s);
    }

    // Three targets that cannot be written: a path inside a missing folder, a folder standing at
    // the path, and a read-only file. The message must contain each one's cause.
    void aFailureIsToldAndLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("relativeTarget");
        QTest::addColumn<QString>("kind"); // what stands at the target
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing folder")
            << u"no-such-folder/list.xlsx"_s << QString() << u"فايل يا پوشه اي در اين مسير وجود ندارد."_s;
        QTest::newRow("a folder in the way") << u"list.xlsx"_s << u"folder"_s << u"اين مسير يک پوشه است."_s;
        // Refused also when the user's rights would let the system replace it.
        QTest::newRow("a read-only file") << u"list.xlsx"_s << u"read-only"_s << u"فقط خواندني است"_s;
    }

    void aFailureIsToldAndLeavesTheTargetAlone()
    {
        QFETCH(QString, relativeTarget);
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        Fixture f;
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"runexcel"_s, u"1"_s);
        const QString target = f.output.filePath(relativeTarget);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(target));
        if (kind == u"read-only"_s) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept") == 4);
            old.close();
            // Read permission only, for owner, group and others, so the existing file cannot be
            // opened for writing.
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        f.exportTo(target);
        f.rows.addTitled(u"one"_s);
        Main_Page &window = f.open();
        UrlRecorder urls;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Warning);
        QVERIFY(boxes.seen().at(0).text.startsWith(u"خروجي اکسل ايجاد نشد."_s));
        QVERIFY2(boxes.seen().at(0).text.contains(cause), qPrintable(boxes.seen().at(0).text));
        QVERIFY(urls.urls().isEmpty());
        // A folder at the target stays a folder. Only the read-only file remains among the output
        // folder's files, with its old content, so no partial or side file is left behind.
        QCOMPARE(QFileInfo(target).isDir(), kind == u"folder"_s);
        const QStringList left = QDir(f.output.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, kind == u"read-only"_s ? QStringList{u"list.xlsx"_s} : QStringList());
        if (kind == u"read-only"_s) {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        }
    }

    // Notes longer than a cell holds are cut at 32,767 characters, and the message says how
    // many cells were.
    void cutCellsAreCountedInTheMessage()
    {
        Fixture f;
        // 40000 characters is over the 32,767 cell limit and 20000 is under it, so two of the
        // three notes get cut.
        const QString longNote(40000, QChar(0x0628));
        f.rows.add({{u"Onvan"_s, u"first"_s}, {u"Tozihat"_s, longNote}});
        f.rows.add({{u"Onvan"_s, u"second"_s}, {u"Tozihat"_s, longNote}});
        f.rows.add({{u"Onvan"_s, u"short"_s}, {u"Tozihat"_s, QString(20000, QChar(0x0628))}});
        Main_Page &window = f.open();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QCOMPARE(boxes.seen().at(0).text, u"خروجي اکسل ايجاد و در آدرس "_s + LeftToRightRun(f.target()) +
                                              u" ذخيره شد "_s + u"\n"_s + SiteListExport::cutCellsNote(2));
        QVERIFY(SiteListExport::cutCellsNote(2).contains(u"2"_s));
        const Sheet sheet = readSheet(f.target());
        // Newest first: short is row 1, then second and first, both cut to exactly 32,767
        // characters.
        QCOMPARE(sheet.rows.at(1).value(u"G"_s).size(), 20000);
        QCOMPARE(sheet.rows.at(2).value(u"G"_s), QString(32767, QChar(0x0628)));
        QCOMPARE(sheet.rows.at(3).value(u"G"_s), QString(32767, QChar(0x0628)));
    }

    // An existing file is replaced whole, not written over in part, and no other file is left
    // beside it.
    void anExistingFileIsReplacedWhole()
    {
        Fixture f;
        {
            QFile old(f.target());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older export");
        }
        f.rows.addTitled(u"fresh"_s);
        Main_Page &window = f.open();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);

        window.commands()->run(MainCommand::ExportList);

        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QCOMPARE(readSheet(f.target()).rows.at(1).value(u"A"_s), u"fresh"_s);
        QCOMPARE(QDir(f.output.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Korvel-List.xlsx"_s});
    }

    // Cancel while the rows go out, or while the workbook is completed after them (the
    // 100 rows are steps 1 to 100, completing them the steps up to 200).
    void aCancelledExportLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<qint64>("cancelAt");
        QTest::newRow("at the tenth row") << qint64(10);
        QTest::newRow("while the workbook is completed") << qint64(200);
    }

    // Calls write() directly. The callback receives (done, total), and returning false cancels.
    // Cancelling at step 10 or at step 200 leaves the older file byte for byte and nothing beside
    // it. lastDone equals cancelAt, so the callback is not called again after it returns false.
    void aCancelledExportLeavesTheFileAsItWas()
    {
        QFETCH(qint64, cancelAt);
        Fixture f;
        QVERIFY(WriteFileContent(f.target(), "an older export"));
        // The first function reports the row count, 100, which makes 200 progress steps; the
        // second feeds the rows through take.
        const ListedRows rows([] { return qint64(100); },
                              [](const ListedRows::Take &take) {
                                  // Stops feeding as soon as take returns false, or after 100
                                  // rows.
                                  for (int i = 0; i < 100 && take(QStringList(7, u"value"_s)); ++i) {
                                  }
                                  return true;
                              });
        qint64 lastDone = 0;
        qint64 steps = 0;
        const SiteListExport::Outcome outcome =
            SiteListExport::write(rows, f.target(), [&](qint64 done, qint64 total) {
                lastDone = done;
                steps = total;
                return done < cancelAt;
            });
        QVERIFY(outcome.cancelled);
        QVERIFY(!outcome.written);
        QCOMPARE(lastDone, cancelAt);
        QCOMPARE(steps, 200);
        QCOMPARE(FileContent(f.target()), QByteArray("an older export"));
        QCOMPARE(QDir(f.output.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Korvel-List.xlsx"_s});
    }

    // From the window, as the user does it: Cancel in the progress window stops the export
    // with nothing told, the earlier file as it was and nothing left beside it.
    void cancelInTheProgressWindowStopsTheExport()
    {
        Fixture f;
        QVERIFY(WriteFileContent(f.target(), "an older export"));
        QVERIFY(f.rows.addMany(100000));
        // Notes, so that the export runs long enough for its progress window to show.
        QVERIFY(f.rows.run(u"UPDATE Table_Site SET Tozihat = ?"_s, {QString(200, u'ن')}));
        Main_Page &window = f.open();
        // canceller.cancelled() confirms that a cancel happened, so the test cannot pass by the
        // export finishing first.
        const ProgressCanceller canceller;
        ModalAnswerer boxes;

        window.commands()->run(MainCommand::ExportList);

        QVERIFY(canceller.cancelled());
        QCOMPARE(boxes.seen().size(), 0);
        QCOMPARE(FileContent(f.target()), QByteArray("an older export"));
        QCOMPARE(QDir(f.output.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Korvel-List.xlsx"_s});
    }

    // The row count is checked before anything is written. MaximumRows + 1 fails with a message
    // naming the limit, and no file is created, temporary or final.
    void aListBeyondTheSheetIsRefusedBeforeWriting()
    {
        // A list that reports more rows than a worksheet holds.
        const ListedRows huge([] { return SiteListExport::MaximumRows + 1; },
                              [](const ListedRows::Take &) { return true; });
        Fixture f;
        // Called without a progress callback.
        const SiteListExport::Outcome outcome = SiteListExport::write(huge, f.target());
        QVERIFY(!outcome.written);
        QVERIFY(outcome.failure.contains(QString::number(SiteListExport::MaximumRows)));
        QVERIFY(!QFile::exists(f.target()));
        QCOMPARE(QDir(f.output.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

KORVEL_TEST_MAIN(tst_SiteListExport)
#include "tst_SiteListExport.moc"
