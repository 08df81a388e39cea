#include "DocumentText.h"
#include "TestEnvironment.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportPreview.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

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

    void previewIsNamedAfterItsReportAndOffersPdf()
    {
        QWidget owner;
        ReportPreview preview(ReportDocument(listDesign(), titledRecords(3)), &owner);
        QCOMPARE(preview.objectName(), u"Test_List"_s);
        QCOMPARE(preview.windowTitle(), u"چاپ آزمايشي"_s);
        QCOMPARE(preview.parentWidget(), &owner);
        QVERIFY(preview.savePdfAction());
        QVERIFY(!preview.savePdfAction()->associatedObjects().isEmpty());
        preview.open();
        QTRY_VERIFY(preview.isVisible());
        preview.reject();
    }
};

KORVEL_TEST_MAIN(ReportTest)
#include "tst_Report.moc"
