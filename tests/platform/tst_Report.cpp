// korvel-test: threads
#include "DocumentText.h"
#include "DrawnReportPage.h"
#include "FileContent.h"
#include "ModalAnswerer.h"
#include "ReportFailures.h"
#include "TestEnvironment.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportPageImages.h"
#include "report/ReportPageView.h"
#include "report/ReportPreview.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

ReportItem label(const QRect &twips, const QString &text)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Label;
    item.twips = twips;
    item.text = text;
    return item;
}

ReportItem field(const QRect &twips, const QString &name)
{
    ReportItem item = label(twips, name);
    item.kind = ReportItem::Kind::Field;
    return item;
}

// A list report: a title, a caption row on every page, one line per record and the page
// number "صفحه n از m" at the bottom of every page.
ReportDesign listDesign()
{
    ReportDesign design;
    design.name = u"Test_List"_s;
    design.caption = u"چاپ آزمايشي"_s;
    design.reportHeader.height = 665;
    design.reportHeader.items << label({7770, 0, 3120, 600}, u"فهرست آزمايشي"_s);
    design.pageHeader.height = 360;
    design.pageHeader.items << label({6000, 0, 5000, 360}, u"عنوان"_s)
                            << label({0, 0, 6000, 360}, u"Address"_s);
    design.detail.height = 300;
    design.detail.items << field({6000, 0, 5000, 300}, u"Onvan"_s) << field({0, 0, 6000, 300}, u"Address"_s);
    design.pageFooter.height = 550;
    design.pageFooter.items << label({5775, 0, 540, 300}, u"صفحه"_s) << label({5475, 0, 300, 300}, u"%p"_s)
                            << label({5070, 0, 300, 300}, u"از"_s) << label({4770, 0, 405, 300}, u"%P"_s);
    return design;
}

ReportRecords titledRecords(int count)
{
    ReportRecords records({u"Onvan"_s, u"Address"_s});
    for (int i = 0; i < count; ++i)
        records.append({u"سايت %1"_s.arg(i + 1), u"site%1.example"_s.arg(i + 1)});
    return records;
}

// Rows of a list that the test lets through a gate: the reading waits until the gate opens,
// then hands over its rows one by one for as long as the reader takes them.
struct GatedRows
{
    std::atomic<bool> open{false};
    std::atomic<bool> ended{false};
    std::atomic<int> taken{0};

    // With `readable` below `count`, the reading fails after that many rows.
    static ListedRows of(const std::shared_ptr<GatedRows> &gate, int count, int readable = -1)
    {
        return ListedRows([count] { return qint64(count); },
                          [gate, count, readable](const ListedRows::Take &take, QString *cause) {
                              while (!gate->open)
                                  QThread::msleep(1);
                              for (int i = 0; i < count; ++i) {
                                  if (i == readable) {
                                      gate->ended = true;
                                      *cause = u"پايگاه داده قفل است."_s;
                                      return false;
                                  }
                                  if (!take({u"سايت %1"_s.arg(i + 1), u"site%1.example"_s.arg(i + 1)}))
                                      break;
                                  ++gate->taken;
                              }
                              gate->ended = true;
                              return true;
                          });
    }
};

QString joined(const QList<DrawnTexts::Text> &texts)
{
    QString all;
    for (const DrawnTexts::Text &text : texts)
        all += text.text;
    return all;
}

QStringList textsOf(const ReportLayout &layout, int page, ReportSectionKind kind)
{
    QStringList texts;
    for (const PlacedItem &item : layout.itemsOn(page)) {
        if (item.section == kind)
            texts << item.text;
    }
    return texts;
}

} // namespace

class ReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void longListRunsOverPagesWithHeadersAndPageNumbers()
    {
        const int records = 300;
        const ReportLayout layout(listDesign(), titledRecords(records), 15000);
        QVERIFY(layout.pageCount() >= 3);

        int nextRecord = 0;
        for (int page = 0; page < layout.pageCount(); ++page) {
            const QVector<PlacedSection> &sections = layout.sectionsOn(page);
            QCOMPARE(textsOf(layout, page, ReportSectionKind::PageHeader),
                     (QStringList{u"عنوان"_s, u"Address"_s}));
            QCOMPARE(textsOf(layout, page, ReportSectionKind::ReportHeader).size(), page == 0 ? 1 : 0);
            QCOMPARE(textsOf(layout, page, ReportSectionKind::PageFooter),
                     (QStringList{u"صفحه"_s, QString::number(page + 1), u"از"_s,
                                  QString::number(layout.pageCount())}));
            const PlacedSection &footer = sections.constLast();
            QCOMPARE(footer.kind, ReportSectionKind::PageFooter);
            QCOMPARE(footer.top, 15000 - 550);

            int bottom = 0;
            for (const PlacedSection &section : sections) {
                if (section.kind != ReportSectionKind::Detail)
                    continue;
                QCOMPARE(section.record, nextRecord++); // every record once, in order
                QVERIFY(section.top >= bottom);         // nothing overlaps
                bottom = section.top + 300;
            }
            QVERIFY(bottom <= footer.top); // details stay above the footer
        }
        QCOMPARE(nextRecord, records);
        const QStringList lastPage = textsOf(layout, layout.pageCount() - 1, ReportSectionKind::Detail);
        QCOMPARE(lastPage.constLast(), u"site300.example"_s);
    }

    void reportFooterFollowsTheLastRecordOrStartsAPage_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("footerHeight");
        QTest::addColumn<bool>("footerOnNewPage");
        // Body 5000: header 665 + caption 360, footer 550: 11 details fill 3300 of 3425.
        QTest::newRow("room left") << 5 << 400 << false;
        QTest::newRow("page full") << 11 << 400 << true;
    }

    void reportFooterFollowsTheLastRecordOrStartsAPage()
    {
        QFETCH(int, records);
        QFETCH(int, footerHeight);
        QFETCH(bool, footerOnNewPage);
        ReportDesign design = listDesign();
        design.reportFooter.height = footerHeight;
        design.reportFooter.items << label({0, 0, 11000, footerHeight}, u"پايان"_s);
        const ReportLayout layout(design, titledRecords(records), 5000);
        QCOMPARE(layout.pageCount(), footerOnNewPage ? 2 : 1);
        const int last = layout.pageCount() - 1;
        QCOMPARE(textsOf(layout, last, ReportSectionKind::ReportFooter), QStringList{u"پايان"_s});
        QCOMPARE(textsOf(layout, last, ReportSectionKind::PageHeader).size(), 2);
    }

    void edgeCasesKeepOnePageAndNeverLoop()
    {
        // No records: the headers and the footer, numbered page 1 of 1.
        const ReportLayout empty(listDesign(), titledRecords(0), 15000);
        QCOMPARE(empty.pageCount(), 1);
        QCOMPARE(textsOf(empty, 0, ReportSectionKind::Detail), QStringList());
        QCOMPARE(textsOf(empty, 0, ReportSectionKind::PageFooter).at(1), u"1"_s);

        // A detail taller than a page takes a page of its own for each record.
        ReportDesign tall = listDesign();
        tall.detail.height = 20000;
        const ReportLayout overlong(tall, titledRecords(3), 15000);
        QCOMPARE(overlong.pageCount(), 3);

        // A field the records do not have, and a record without every value, show nothing.
        ReportDesign design = listDesign();
        design.detail.items << field({0, 0, 100, 300}, u"Missing"_s);
        ReportRecords records({u"Onvan"_s, u"Address"_s});
        records.append({u"فقط عنوان"_s});
        const ReportLayout layout(design, records, 15000);
        QCOMPARE(textsOf(layout, 0, ReportSectionKind::Detail),
                 (QStringList{u"فقط عنوان"_s, QString(), QString()}));
    }

    void pdfHoldsEveryPageAndTheTexts()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.pdf"_s);
        const ReportDocument document(listDesign(), titledRecords(200));
        QString error;
        QVERIFY2(document.writePdf(path, &error), qPrintable(error));

        const ReportLayout layout = document.layOut(document.defaultPageLayout());
        QVERIFY(layout.pageCount() >= 3);
        QCOMPARE(DocumentText::pdfPageCount(path), layout.pageCount());
        const QString text = DocumentText::pdfText(path);
        QVERIFY2(text.contains(u"site1.example"_s) && text.contains(u"site200.example"_s),
                 qPrintable(text.left(400)));
        QVERIFY(text.contains(u"Address"_s));
        QCOMPARE(text.count(u"Address"_s), layout.pageCount()); // the caption row on every page
    }

    void pdfFailureLeavesTheTargetAlone()
    {
        QTemporaryDir folder;
        const QString missingFolder = folder.filePath(u"no-such-folder/list.pdf"_s);
        const ReportDocument document(listDesign(), titledRecords(3));
        QString error;
        QVERIFY(!document.writePdf(missingFolder, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(missingFolder));
    }

    // A value wider than its cell is drawn in the cell's own size, from its beginning, and
    // ends in "…" inside the cell, whichever way it reads.
    void aLongValueKeepsItsSizeAndLosesItsEnd_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << u"https://www.a-rather-long-address.example/with/a/path"_s;
        QTest::newRow("e-mail") << u"someone.with.a.long.name@mail.example"_s;
        QTest::newRow("persian") << u"نامي بسيار بلند که در ستون خود جا نمي شود"_s;
    }

    void aLongValueKeepsItsSizeAndLosesItsEnd()
    {
        QFETCH(QString, value);
        ReportDesign design;
        design.font = {u"IRANSansWeb(FaNum)"_s, 9, false};
        design.detail.height = 300;
        const QRect cell(3000, 0, 2000, 300), other(6000, 0, 2000, 300);
        design.detail.items << field(cell, u"Long"_s) << field(other, u"Short"_s);
        ReportRecords records({u"Long"_s, u"Short"_s});
        records.append({value, u"کوتاه"_s});

        const auto page = DrawnReportPage(ReportLayout(design, records, 15000), 0);

        const QList<DrawnTexts::Text> drawn = page->textsIn(cell);
        const QList<DrawnTexts::Text> normal = page->textsIn(other);
        QVERIFY(!drawn.isEmpty() && !normal.isEmpty());
        const QString shown = joined(drawn);
        // (A joiner may stand before the "…", so that a cut Persian word keeps its joined form.)
        const QString kept = shown.chopped(1).remove(QChar(0x200D)).trimmed();
        QVERIFY2(shown.endsWith(u'…') && value.startsWith(kept), qPrintable(shown));
        for (const DrawnTexts::Text &text : drawn) {
            QCOMPARE(text.font.pixelSize(), normal.constFirst().font.pixelSize());
            QVERIFY2(text.box.left() >= cell.left() && text.box.right() <= cell.right(),
                     qPrintable(u"%1 – %2"_s.arg(text.box.left()).arg(text.box.right())));
        }
    }

    // "صفحه 122 از 150": the page number is as large as the number of pages, and neither
    // is cut, though three digits are wider than the number's box.
    void pageNumbersKeepOneSizeWhateverTheirDigits()
    {
        ReportDesign design = listDesign();
        design.reportHeader = {};
        design.detail.height = 1000; // one record a page
        ReportItem number = label({5475, 100, 300, 360}, u"%p"_s);
        number.font = ReportFont{u"IRANSansWeb(FaNum)"_s, 11.25, false};
        number.alignment = Qt::AlignCenter;
        ReportItem total = number;
        total.twips = {4770, 100, 405, 360};
        total.text = u"%P"_s;
        design.pageFooter.items = {number, total};
        const ReportLayout layout(design, titledRecords(150), 2000);
        QCOMPARE(layout.pageCount(), 150);

        const auto page = DrawnReportPage(layout, 121);

        const int footerTop = 2000 - design.pageFooter.height;
        const QList<DrawnTexts::Text> current = page->textsIn(number.twips.translated(0, footerTop));
        const QList<DrawnTexts::Text> pages = page->textsIn(total.twips.translated(0, footerTop));
        QCOMPARE(joined(current), u"122"_s);
        QCOMPARE(joined(pages), u"150"_s);
        for (const DrawnTexts::Text &text : current + pages) {
            QCOMPARE(text.font.pixelSize(), 225); // 11.25 points
            QVERIFY2(text.clip.isNull() || text.clip.contains(text.box),
                     qPrintable(u"%1 %2 %3 %4 in %5 %6 %7 %8"_s.arg(text.box.left())
                                    .arg(text.box.top())
                                    .arg(text.box.width())
                                    .arg(text.box.height())
                                    .arg(text.clip.left())
                                    .arg(text.clip.top())
                                    .arg(text.clip.width())
                                    .arg(text.clip.height())));
        }
    }

    void cancelledPdfLeavesTheFileThatWasThere()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.pdf"_s);
        QVERIFY(WriteFileContent(path, "an earlier report"));
        const ReportDocument document(listDesign(), titledRecords(400));
        int pagesDone = 0;
        QString error;
        QVERIFY(!document.writePdf(
            path, document.defaultPageLayout(),
            [&pagesDone](int done, int) {
                pagesDone = done;
                return done < 3;
            },
            &error));
        QCOMPARE(pagesDone, 3);
        QVERIFY(error.isEmpty()); // stopped, not failed
        QCOMPARE(FileContent(path), QByteArray("an earlier report"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.pdf"_s});
    }

    // The preview shows at once, before its records are read, and offers its pages, printing
    // and saving once they are.
    void previewOpensAtOnceAndShowsThePagesWhenRead()
    {
        QWidget owner;
        auto gate = std::make_shared<GatedRows>();
        ReportPreview preview(listDesign(),
                              ReportSource({u"Onvan"_s, u"Address"_s}, GatedRows::of(gate, 200)), &owner);
        QCOMPARE(preview.objectName(), u"Test_List"_s);
        QCOMPARE(preview.windowTitle(), u"چاپ آزمايشي"_s);
        QCOMPARE(preview.parentWidget(), &owner);
        preview.open();
        QVERIFY(QTest::qWaitForWindowExposed(&preview, PatienceMs));
        QVERIFY(!preview.isReady());
        QVERIFY(!preview.printAction()->isEnabled());
        QVERIFY(!preview.savePdfAction()->isEnabled());

        gate->open = true;

        QTRY_VERIFY(preview.isReady());
        QCOMPARE(preview.layout()->records().count(), 200);
        QCOMPARE(preview.layout()->records().value(199, u"Address"_s), u"site200.example"_s);
        QCOMPARE(preview.pageView()->pageCount(), preview.layout()->pageCount());
        QVERIFY(preview.printAction()->isEnabled());
        QVERIFY(preview.savePdfAction()->isEnabled());
        preview.reject();
    }

    void aListNotReadWholeIsToldAndNeverShown_data()
    {
        QTest::addColumn<int>("readable");
        QTest::newRow("no row") << 0;
        QTest::newRow("a part of the rows") << 150;
    }

    // A list whose reading stops part-way (a lock held too long, a read error) is no report:
    // the user is told why and the preview closes without a page to print or save.
    void aListNotReadWholeIsToldAndNeverShown()
    {
        QFETCH(int, readable);
        QWidget owner;
        auto gate = std::make_shared<GatedRows>();
        ReportPreview preview(listDesign(),
                              ReportSource({u"Onvan"_s, u"Address"_s}, GatedRows::of(gate, 200, readable)),
                              &owner);
        ModalAnswerer answerer;
        bool pagesShown = false;
        answerer.handle(AnswerAReportThatFails(&pagesShown)).handle(AnswerAReportThatFails(&pagesShown));
        preview.open();
        QVERIFY(QTest::qWaitForWindowExposed(&preview, PatienceMs));

        gate->open = true;

        QTRY_COMPARE(answerer.boxTexts(), QStringList{u"گزارش آماده نشد.\nپايگاه داده قفل است."_s});
        // The box may come before or after the answerer has seen the preview under it.
        const auto box = std::find_if(answerer.seen().cbegin(), answerer.seen().cend(),
                                      [](const auto &seen) { return seen.className == u"QMessageBox"_s; });
        QVERIFY(box != answerer.seen().cend());
        QCOMPARE(box->icon, QMessageBox::Warning);
        QTRY_VERIFY(!preview.isVisible());
        QVERIFY(!pagesShown);
        QCOMPARE(preview.result(), int(QDialog::Rejected));
        QVERIFY(!preview.isReady());
        QVERIFY(!preview.printAction()->isEnabled());
        QVERIFY(!preview.savePdfAction()->isEnabled());
    }

    // Closing the preview while its records are still being read returns at once (the reading
    // is still held at its gate then) and the reading stops at its next row.
    void closingThePreviewDropsItsPreparationWithoutWaiting()
    {
        QWidget owner;
        // Nothing is told: a box that opened all the same is answered and counted, not waited on.
        ModalAnswerer answerer;
        auto gate = std::make_shared<GatedRows>();
        {
            ReportPreview preview(
                listDesign(), ReportSource({u"Onvan"_s, u"Address"_s}, GatedRows::of(gate, 1000000)), &owner);
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview, PatienceMs));
        }
        gate->open = true;
        QTRY_VERIFY(gate->ended.load());
        QVERIFY(gate->taken < 1000000);
        QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.boxTexts().join(u" | "_s)));
    }

    // Only the pages in view are drawn, and only they are kept, wherever the user leafs to.
    void pagesAreDrawnAsTheyComeIntoView()
    {
        QWidget owner;
        ReportPreview preview(listDesign(), ReportSource(titledRecords(3000)), &owner);
        preview.resize(800, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview, PatienceMs));
        QTRY_VERIFY(preview.isReady());
        const int pages = preview.layout()->pageCount();
        QVERIFY(pages > 40);
        ReportPageView *view = preview.pageView();
        const ReportPageImages &images = view->images();
        auto *pageNumber = preview.findChild<QLineEdit *>(u"PageNumber"_s);
        const auto action = [&preview](const QString &name) { return preview.findChild<QAction *>(name); };
        // Around the view there is room for at most a page and a half above and below.
        const auto keptAroundTheView = [&images] {
            return images.heldBands() > 0 && images.heldBands() <= 3 * images.bandCount();
        };
        QTRY_VERIFY(keptAroundTheView());
        QCOMPARE(pageNumber->text(), u"1"_s);
        QVERIFY(!action(u"PreviousPage"_s)->isEnabled());

        action(u"LastPage"_s)->trigger();
        QCOMPARE(view->currentPage(), pages - 1);
        QCOMPARE(pageNumber->text(), QString::number(pages));
        QVERIFY(!action(u"NextPage"_s)->isEnabled());
        QTRY_VERIFY(keptAroundTheView());

        pageNumber->setText(u"20"_s);
        QTest::keyClick(pageNumber, Qt::Key_Return);
        QCOMPARE(view->currentPage(), 19);
        // The numbers are shown with Persian digits, and typed back with them.
        pageNumber->setText(u"۱۸"_s);
        QTest::keyClick(pageNumber, Qt::Key_Return);
        QCOMPARE(view->currentPage(), 17);
        pageNumber->setText(u"20"_s);
        QTest::keyClick(pageNumber, Qt::Key_Return);
        action(u"NextPage"_s)->trigger();
        QCOMPARE(pageNumber->text(), u"21"_s);
        QTRY_VERIFY(keptAroundTheView());

        const qreal fitted = view->zoom();
        action(u"ZoomIn"_s)->trigger();
        QVERIFY(view->zoom() > fitted);
        QCOMPARE(view->currentPage(), 20); // the page in view stays in view
        action(u"FitPage"_s)->trigger();
        QVERIFY(view->zoom() < fitted);
        QTRY_VERIFY(keptAroundTheView());

        // The zoom is written with the Persian percent sign, and typed back in any digits.
        auto *zoom = preview.findChild<QComboBox *>(u"Zoom"_s);
        QVERIFY2(zoom->currentText().endsWith(u'٪'), qPrintable(zoom->currentText()));
        for (int i = 0; i < zoom->count(); ++i)
            QVERIFY2(zoom->itemText(i).endsWith(u'٪'), qPrintable(zoom->itemText(i)));
        zoom->lineEdit()->setText(u"۱۵۰٪"_s);
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        QCOMPARE(qRound(view->zoom() * 100), 150);
        QCOMPARE(zoom->currentText(), u"150٪"_s);
        preview.reject();
    }
};

KORVEL_TEST_MAIN(ReportTest)
#include "tst_Report.moc"
