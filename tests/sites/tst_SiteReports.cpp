// korvel-test: threads
#include "DocumentText.h"
#include "DrawnReportPage.h"
#include "FileContent.h"
#include "FileDialogs.h"
#include "MainPageFixture.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "ProgressCanceller.h"
#include "ReportFailures.h"
#include "TestEnvironment.h"
#include "db/Connection.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportPreview.h"
#include "settings/AppSettings.h"
#include "sites/MainCommandIds.h"
#include "sites/MainCommands.h"
#include "sites/SiteListMenu.h"
#include "sites/SiteReportDesigns.h"
#include "sites/SiteReports.h"
#include "ui/Fonts.h"

#include <QLineEdit>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Builds on MainPageFixture and also calls InstallFontSubstitutions on construction, so the tests
// get that setup before they open windows or lay out reports.
struct Fixture : MainPageFixture
{
    Fixture() { InstallFontSubstitutions(); }
};

// Every field of a website account, each with a text of its own.
const QHash<QString, QString> FullAccount = {
    {u"Onvan"_s, u"بانک ملي"_s},       {u"Address"_s, u"bank.example"_s},
    {u"Mozoo"_s, u"مالي"_s},           {u"Email"_s, u"me@bank.example"_s},
    {u"Modir"_s, u"مدير بانک"_s},      {u"Mobile"_s, u"021-5550101"_s},
    {u"User"_s, u"myuser"_s},          {u"Pass"_s, u"S3cret!pass"_s},
    {u"Telegram"_s, u"tg_bank"_s},     {u"Instagram"_s, u"ig_bank"_s},
    {u"Facebook"_s, u"fb_bank"_s},     {u"Twitter"_s, u"tw_bank"_s},
    {u"Linkedin"_s, u"li_bank"_s},     {u"Rss"_s, u"https://bank.example/rss"_s},
    {u"Tozihat"_s, u"يادداشت حساب"_s},
};

// What a preview shows: its name, caption and the texts of each page, section by section.
struct SeenReport
{
    QString name;
    QString caption;
    // Stays zero when the window is not a ReportPreview or never becomes ready, so a caller's
    // count checks fail before it indexes into the page lists.
    int pages = 0;
    // One string list per page, in page order. Each holds the texts of that page's items of the
    // matching section, in the layout's item order.
    QList<QStringList> pageHeaders, details, pageFooters;
    int records = 0;
};

// Returns an empty SeenReport when the window is not a ReportPreview, and one with only the name
// and caption when the preview is not ready within PatienceMs. Otherwise it walks every page of
// the preview's layout and sorts each placed item's text into its section.
SeenReport look(QWidget *window)
{
    SeenReport seen;
    auto *preview = qobject_cast<ReportPreview *>(window);
    if (!preview)
        return seen;
    seen.name = preview->objectName();
    seen.caption = preview->windowTitle();
    // The preview opens at once and shows the pages when the records are read.
    if (!QTest::qWaitFor([preview] { return preview->isReady(); }, PatienceMs))
        return seen;
    // The layout is read only after isReady, since the pages are filled when the records have been
    // read.
    const ReportLayout &layout = *preview->layout();
    seen.records = layout.records().count();
    seen.pages = layout.pageCount();
    for (int page = 0; page < layout.pageCount(); ++page) {
        QStringList header, detail, footer;
        for (const PlacedItem &item : layout.itemsOn(page)) {
            // Items in sections other than these three are left out of every list.
            if (item.section == ReportSectionKind::PageHeader)
                header << item.text;
            else if (item.section == ReportSectionKind::Detail)
                detail << item.text;
            else if (item.section == ReportSectionKind::PageFooter)
                footer << item.text;
        }
        seen.pageHeaders << header;
        seen.details << detail;
        seen.pageFooters << footer;
    }
    return seen;
}

// How the Latin digits of the runs are drawn: "latin" when each has a glyph of its own,
// "persian" when each is drawn as the Persian digit, "mixed" otherwise ("none" without digits).
QString digitGlyphs(const QList<DrawnTexts::Text> &runs)
{
    // Each ASCII digit is counted once, as either Latin-shaped or Persian-shaped.
    int latin = 0, persian = 0;
    for (const DrawnTexts::Text &run : runs) {
        // The raw font comes from the run's own font, so each digit is judged by the face that
        // actually draws that run.
        const QRawFont font = QRawFont::fromFont(run.font);
        for (const QChar c : run.text) {
            // Only '0' to '9' are counted; Persian digits already in the text are skipped.
            if (c < u'0' || c > u'9')
                continue;
            // Compared by their outlines: a face may give the two digits glyphs of their own that
            // look alike.
            const QChar persianDigit(char16_t(0x06F0 + c.digitValue()));
            const auto outline = [&font](QChar digit) {
                // QList::value(0) falls back to glyph index 0 when the font gives no glyph for the
                // digit.
                return font.pathForGlyph(font.glyphIndexesForString(QString(digit)).value(0));
            };
            // Equal outlines mean the face draws the Latin digit with the Persian shape.
            if (outline(c) == outline(persianDigit))
                ++persian;
            else
                ++latin;
        }
    }
    // Worked example: "بانک 24" drawn with Persian shapes gives persian=2 and latin=0, so
    // "persian". "user123" drawn with glyphs of its own gives latin=3 and persian=0, so "latin".
    // One of each gives "mixed".
    return latin + persian == 0 ? u"none"_s
           : persian == 0       ? u"latin"_s
           : latin == 0         ? u"persian"_s
                                : u"mixed"_s;
}

// For the modal answerer: waits until the list preview is prepared, hands it to `use`, then
// closes it.
std::function<void(QWidget *)> withReadyPreview(const std::function<void(ReportPreview &)> &use)
{
    // The preview is rejected whether or not `use` ran, so the command that opened it can return.
    return [use](QWidget *opened) {
        auto *preview = qobject_cast<ReportPreview *>(opened);
        if (preview && QTest::qWaitFor([preview] { return preview->isReady(); }, PatienceMs))
            use(*preview);
        qobject_cast<QDialog *>(opened)->reject();
    };
}

} // namespace

// Tests of the website reports: which record and list previews the commands open, how an
// unreadable report is told, how a preview writes a PDF or is cancelled, how digits are drawn, and
// how page numbers are spaced.
class tst_SiteReports : public QObject
{
    Q_OBJECT

private slots:
    // The same print command is reached two ways: from the ribbon through commands()->run, or from
    // the list's pop-up menu through its M_Print action.
    void printSiteShowsEveryFieldOfTheCurrentRow_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("ribbon") << false;
        QTest::newRow("pop-up menu") << true;
    }

    // The password column is hidden in the list, yet the record report still prints the password
    // of the chosen row.
    void printSiteShowsEveryFieldOfTheCurrentRow()
    {
        QFETCH(bool, fromMenu);
        Fixture f;
        f.rows.add(FullAccount);
        f.rows.add({{u"Onvan"_s, u"ديگري"_s}, {u"Pass"_s, u"other-pass"_s}});
        Main_Page &window = f.open();
        // Row 1 is chosen. The list shows the newest first, so the first-added FullAccount sits
        // below the second row.
        window.VSG->setCurrentIndex(window.siteListModel()->index(1, SiteColumnIndex::Onvan));
        QVERIFY(window.VSG->isColumnHidden(SiteColumnIndex::Pass));
        ModalAnswerer windows;
        SeenReport seen;
        // The handler records what the preview shows, then rejects it. QTRY_COMPARE waits until
        // exactly one window has been seen.
        windows.handle([&seen](QWidget *preview) {
            seen = look(preview);
            qobject_cast<QDialog *>(preview)->reject();
        });

        if (fromMenu)
            window.findChild<SiteListMenu *>()->M_Print->trigger();
        else
            window.commands()->run(MainCommand::PrintSite);

        QTRY_COMPARE(windows.seen().size(), 1);
        QCOMPARE(seen.name, u"Print_Site"_s);
        QCOMPARE(seen.caption, u"چاپ مشخصات سايت"_s);
        QCOMPARE(seen.records, 1);
        QCOMPARE(seen.pages, 1);
        for (const QString &value : FullAccount)
            QVERIFY2(seen.details.at(0).contains(value), qPrintable(value));
        // Checks that only the current row is printed and the other account's password is not.
        QVERIFY(!seen.details.at(0).contains(u"other-pass"_s));
        QVERIFY(seen.details.at(0).contains(u":رمز عبور شما"_s));
    }

    void printListShowsTheSearchOverPagesWithHeadersAndNumbers()
    {
        Fixture f;
        // 400 matching titles plus one that the search "site" leaves out.
        f.rows.addMany(400);                  // "site 1" … "site 400"
        f.rows.addTitled(u"no match here"_s); // left out by the search
        Main_Page &window = f.open();
        window.Text1->setText(u"site"_s);
        QCOMPARE(window.listRowCount(), 400); // the list holds every match; cells are read by page
        ModalAnswerer windows;
        SeenReport seen;
        windows.handle([&seen](QWidget *preview) {
            seen = look(preview);
            qobject_cast<QDialog *>(preview)->reject();
        });

        window.commands()->run(MainCommand::PrintList);

        QTRY_COMPARE(windows.seen().size(), 1);
        QCOMPARE(seen.name, u"Print_Site_List"_s);
        QCOMPARE(seen.caption, u"چاپ ليست سايت ها"_s);
        QCOMPARE(seen.records, 400);
        // At least three pages are expected, because 400 records cannot fit on one or two.
        QVERIFY(seen.pages >= 3);
        const QStringList captions = {u"عنوان"_s, u"آدرس"_s, u"دسته بندي"_s,
                                      u"ايميل"_s, u"مدير"_s, u"تلفن"_s};
        QStringList printedTitles;
        for (int page = 0; page < seen.pages; ++page) {
            // Every page repeats the six column captions and its own footer, "صفحه n از m".
            QCOMPARE(seen.pageHeaders.at(page), captions);
            QCOMPARE(seen.pageFooters.at(page), (QStringList{u"صفحه"_s, QString::number(page + 1), u"از"_s,
                                                             QString::number(seen.pages)}));
            // Each record places six detail texts in caption order, so stepping by 6 picks each
            // record's title. For example, 400 records give 400 titles.
            for (int i = 0; i < seen.details.at(page).size(); i += 6)
                printedTitles << seen.details.at(page).at(i);
        }
        QCOMPARE(printedTitles.size(), 400);
        QCOMPARE(printedTitles.constFirst(), u"site 400"_s); // newest first
        QCOMPARE(printedTitles.constLast(), u"site 1"_s);
        QCOMPARE(seen.details.at(0).mid(0, 2), (QStringList{u"site 400"_s, u"www.site400.example"_s}));

        // Afterwards the list is read again with the search applied.
        QCOMPARE(window.Text1->text(), u"site"_s);
        // After the report is closed, the list still holds the 400 matches, with the search text
        // kept.
        QCOMPARE(window.siteListModel()->countListed(), 400);
    }

    // With tableAway the table is renamed, so no read works and the general message is expected.
    // Otherwise the chosen account is deleted, which only PrintSite can notice.
    void aReportThatCannotBeReadIsToldAndNotShown_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("tableAway"); // else the chosen account is deleted
        QTest::addColumn<QString>("told");
        QTest::newRow("the account is gone") << int(MainCommand::PrintSite) << false
                                             << u"اين سايت در بانک اطلاعات پيدا نشد؛ شايد حذف شده است."_s;
        QTest::newRow("the account cannot be read")
            << int(MainCommand::PrintSite) << true << u"گزارش آماده نشد.\n"_s;
        QTest::newRow("the list cannot be read")
            << int(MainCommand::PrintList) << true << u"گزارش آماده نشد.\n"_s;
    }

    // Another program deleted the chosen account, or holds the table away: the user is told,
    // and no report of a part of the data (or of none) is shown to be printed or saved.
    void aReportThatCannotBeReadIsToldAndNotShown()
    {
        QFETCH(int, command);
        QFETCH(bool, tableAway);
        QFETCH(QString, told);
        Fixture f;
        f.rows.add(FullAccount);
        f.rows.add({{u"Onvan"_s, u"ديگري"_s}});
        Main_Page &window = f.open();
        // Row 1 is FullAccount, the row whose title the DELETE targets.
        window.VSG->setCurrentIndex(window.siteListModel()->index(1, SiteColumnIndex::Onvan));
        QString error;
        // A separate connection plays the other program that changes the database under the open
        // window.
        const auto other =
            Connection::openPrivate(f.folder.databasePath(), AppSettings::databasePassword(), &error);
        QVERIFY2(other, qPrintable(error));
        QVERIFY(other->exec(tableAway ? u"ALTER TABLE Table_Site RENAME TO Table_Away"_s
                                      : u"DELETE FROM Table_Site WHERE Onvan = 'بانک ملي'"_s));
        ModalAnswerer windows;
        bool pagesShown = false;
        // Four handlers are queued, each given &pagesShown. That flag must still be false at the
        // end, which shows no pages were offered.
        for (int i = 0; i < 4; ++i)
            windows.handle(AnswerAReportThatFails(&pagesShown));

        window.commands()->run(command);

        QTRY_VERIFY(!windows.boxTexts().isEmpty());
        // On failure, the message lists every box text joined by '|'.
        QVERIFY2(windows.boxTexts().constFirst().startsWith(told), qPrintable(windows.boxTexts().join(u'|')));
        QVERIFY(!pagesShown);
    }

    // From the list's preview, as the user does it: saved as PDF, or printed to a PDF file.
    void thePreviewWritesTheWholeListAsPdf_data()
    {
        QTest::addColumn<bool>("byPrinting");
        QTest::newRow("save as PDF") << false;
        QTest::newRow("print to a file") << true;
    }

    // 120 rows give a list of at least two pages.
    void thePreviewWritesTheWholeListAsPdf()
    {
        QFETCH(bool, byPrinting);
        Fixture f;
        QVERIFY(f.rows.addMany(120));
        Main_Page &window = f.open();
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.pdf"_s);
        ModalAnswerer windows;
        int pages = 0;
        // The handler takes the page count from the ready preview, triggers print or save, and
        // waits until writing has finished before the preview is rejected.
        windows.handle(withReadyPreview([&](ReportPreview &preview) {
            pages = preview.layout()->pageCount();
            (byPrinting ? preview.printAction() : preview.savePdfAction())->trigger();
            QVERIFY(QTest::qWaitFor([&preview] { return !preview.isWritingOut(); }, PatienceMs));
        }));
        // The second handler answers the file or print dialog with the target path.
        windows.handle(byPrinting ? PrintToFileInDialog(path) : ChooseFileInDialog(path));

        window.commands()->run(MainCommand::PrintList);

        // Exactly two windows are seen, the preview and the dialog; no message box appears.
        QCOMPARE(windows.seen().size(), 2);
        QCOMPARE(windows.unexpectedCount(), 0);
        QVERIFY(pages >= 2);
        // The PDF must have the same number of pages as the preview laid out.
        QCOMPARE(DocumentText::pdfPageCount(path), pages);
        const QString text = DocumentText::pdfText(path);
        QVERIFY2(text.contains(u"www.site120.example"_s) && text.contains(u"www.site1.example"_s),
                 qPrintable(text.left(500)));
        // Each page carries one "صفحه" in its footer, so the word count equals the page count.
        QCOMPARE(text.count(u"صفحه"_s), pages);
        // Only list.pdf remains in the folder, with no hidden or temporary file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.pdf"_s});
    }

    // Cancel in the progress window stops the saving: the file that was there stays as it was,
    // nothing is left beside it, nothing is told, and the preview stays open.
    void cancellingTheSaveLeavesTheFileThatWasThere()
    {
        // 20000 rows keep the save running long enough for the ProgressCanceller to press Cancel
        // in the progress window.
        Fixture f;
        QVERIFY(f.rows.addMany(20000));
        Main_Page &window = f.open();
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.pdf"_s);
        // An earlier file at the path shows whether a cancelled save replaces or damages it.
        QVERIFY(WriteFileContent(path, "an earlier report"));
        const ProgressCanceller canceller;
        ModalAnswerer windows;
        bool stillOpen = false;
        windows.handle(withReadyPreview([&stillOpen](ReportPreview &preview) {
            preview.savePdfAction()->trigger();
            QVERIFY(QTest::qWaitFor([&preview] { return !preview.isWritingOut(); }, PatienceMs));
            stillOpen = preview.isVisible();
        }));
        windows.handle(ChooseFileInDialog(path));
        // Yes answers the question whether to replace the file already there.
        windows.answer(QMessageBox::Yes); // replace the file there

        window.commands()->run(MainCommand::PrintList);

        QVERIFY(canceller.cancelled());
        QVERIFY(stillOpen);
        // Three windows are seen: the preview, the file dialog and its replace question. No
        // message follows the cancel.
        QCOMPARE(windows.seen().size(), 3); // the preview, the file dialog and its question; no message
        QCOMPARE(windows.unexpectedCount(), 0);
        // The earlier content is byte-for-byte unchanged.
        QCOMPARE(FileContent(path), QByteArray("an earlier report"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.pdf"_s});
    }

    // On paper a value reads as it is stored, so that what is copied from it can be typed back:
    // addresses, numbers, user names and passwords, and titles that read left to right, print
    // the digits they hold; Persian text keeps the Persian digits of the report's font.
    void printedValuesShowTheDigitsTheyHold_data()
    {
        QTest::addColumn<bool>("list"); // the list report, else the record's
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("digits");
        // Builds row names such as "record, Pass, pw-one-111".
        const auto row = [](bool list, const QString &field, const QString &value, const QString &digits) {
            QTest::newRow(qPrintable((list ? u"list, "_s : u"record, "_s) + field + u", "_s + value))
                << list << field << value << digits;
        };
        row(false, u"Pass"_s, u"pw-one-111"_s, u"latin"_s);
        row(false, u"User"_s, u"user123"_s, u"latin"_s);
        row(false, u"Mobile"_s, u"+98 912 345 6789"_s, u"latin"_s);
        row(false, u"Address"_s, u"www.news300.ir"_s, u"latin"_s);
        row(false, u"Email"_s, u"bank299@mail.example"_s, u"latin"_s);
        row(false, u"Telegram"_s, u"bank_299"_s, u"latin"_s);
        // "10 items" reads left to right and so prints Latin digits; "بانک 24" next to it keeps
        // Persian ones.
        row(false, u"Onvan"_s, u"10 items"_s, u"latin"_s);
        row(false, u"Onvan"_s, u"بانک 24"_s, u"persian"_s);
        row(false, u"Tozihat"_s, u"يادداشت 12"_s, u"persian"_s);
        row(true, u"Mobile"_s, u"021-00000000"_s, u"latin"_s);
        row(true, u"Address"_s, u"www.news300.ir"_s, u"latin"_s);
        row(true, u"Modir"_s, u"Valiasr St. 12"_s, u"latin"_s);
        row(true, u"Onvan"_s, u"سايت 7"_s, u"persian"_s);
    }
    void printedValuesShowTheDigitsTheyHold()
    {
        QFETCH(bool, list);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, digits);
        Fixture f;
        // The title gets a Persian text. When the tested field is Onvan, the value replaces it.
        QHash<QString, QString> account = {{u"Onvan"_s, u"عنوان"_s}};
        account[field] = value;
        const qint64 id = f.rows.add(account);
        ReportRecords records = SiteReportRecords(id);
        // For the list report, the account's record is replaced by one row of the list's six
        // fields. Every cell is "x" except the tested field.
        if (list) {
            records =
                ReportRecords({u"Onvan"_s, u"Address"_s, u"Mozoo"_s, u"Email"_s, u"Modir"_s, u"Mobile"_s});
            QStringList values(6, u"x"_s);
            values[records.fieldNames().indexOf(field)] = value;
            records.append(values);
        }
        // 15000 is passed as the page height, enough for the record or the first rows of the list
        // on page 0.
        const ReportLayout layout(list ? PrintSiteListDesign() : PrintSiteDesign(), records, 15000);
        const auto page = DrawnReportPage(layout, 0);
        QRect place;
        // Finds the twips box of the field item bound to the tested field. If several match, the
        // last one wins.
        for (const PlacedItem &item : layout.itemsOn(0))
            if (item.item->kind == ReportItem::Kind::Field && item.item->text == field)
                place = item.twips;
        // A null box means the design places no item for this field.
        QVERIFY(!place.isNull());
        const QList<DrawnTexts::Text> runs = page->textsIn(place);
        QString printed;
        for (const DrawnTexts::Text &run : runs)
            printed += run.text;
        const auto digitsOf = [](const QString &text) {
            return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
        };
        // The printed text must hold as many digits as the value, whatever their shapes; isDigit
        // counts Persian digits too.
        QVERIFY2(digitsOf(printed) == digitsOf(value), qPrintable(printed));
        QCOMPARE(digitGlyphs(runs), digits);
    }

    // "صفحه n از m" keeps a blank between each word and number, however many digits they have.
    void pageNumbersStandApartFromTheirWords_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one digit") << 3;
        QTest::newRow("four digits") << 2041;
        QTest::newRow("five digits") << 12345;
    }
    void pageNumbersStandApartFromTheirWords()
    {
        QFETCH(int, pages);
        ReportDesign design = PrintSiteListDesign();
        // Pages that hold one record each.
        design.reportHeader = {};
        // Each page holds a page header, one detail and a page footer, so each record takes a
        // page. For example, 3 records give 3 pages.
        const int pageHeight = design.pageHeader.height + design.detail.height + design.pageFooter.height;
        ReportRecords records({u"Onvan"_s, u"Address"_s, u"Mozoo"_s, u"Email"_s, u"Modir"_s, u"Mobile"_s});
        for (int i = 0; i < pages; ++i)
            records.append(QStringList(6, u"x"_s));
        const ReportLayout layout(design, records, pageHeight);
        QCOMPARE(layout.pageCount(), pages);

        // On the last page the page number equals the page count, for example "صفحه 12345 از
        // 12345".
        const auto page = DrawnReportPage(layout, pages - 1);
        // The footer band is the bottom pageFooter.height of the page, across the body's width.
        const QList<DrawnTexts::Text> footer = page->textsIn(
            QRect(0, pageHeight - design.pageFooter.height, design.bodyWidth, design.pageFooter.height));
        // Read from the right: the word, the page, the word, the number of pages.
        QStringList read;
        // The runs come left to right, so walking them backwards reads the Persian footer in its
        // right-to-left order.
        for (auto run = footer.crbegin(); run != footer.crend(); ++run)
            read << run->text;
        const QString number = QString::number(pages);
        QCOMPARE(read, (QStringList{u"صفحه"_s, number, u"از"_s, number}));
        // A blank's width (at 9 points, 45 twips or more) lies between each two.
        for (qsizetype i = 1; i < footer.size(); ++i) {
            // The gap is the space between the previous run's right edge and this run's left edge,
            // in twips.
            const qreal gap = footer.at(i).box.left() - footer.at(i - 1).box.right();
            QVERIFY2(gap >= 45, qPrintable(u"%1 twips between %2 and %3"_s.arg(gap).arg(footer.at(i - 1).text,
                                                                                        footer.at(i).text)));
        }
    }

    // Writes one account's record report straight to a PDF, without a preview, and checks that the
    // password, the address and the words of the title are in its text.
    void pdfOfAnAccountHoldsItsTitleAndPassword()
    {
        Fixture f;
        const qint64 id = f.rows.add(FullAccount);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"site.pdf"_s);
        const ReportDocument document(PrintSiteDesign(), SiteReportRecords(id));
        QString error;
        QVERIFY2(document.writePdf(path, &error), qPrintable(error));
        const QString text = DocumentText::pdfText(path);
        QVERIFY2(text.contains(u"S3cret!pass"_s), qPrintable(text));
        QVERIFY2(text.contains(u"bank.example"_s), qPrintable(text));
        QVERIFY2(text.contains(u"کورول"_s), qPrintable(text));
        QVERIFY2(text.contains(u"مشخصات"_s), qPrintable(text));
    }

    void pdfOfTheListHoldsItsTitleAndPageNumbers()
    {
        Fixture f;
        f.rows.addMany(120);
        Main_Page &window = f.open();
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.pdf"_s);
        // The list is read from the open window on this thread. value() takes the result as read,
        // so a failed read makes the test fail.
        const ReportDocument document(PrintSiteListDesign(), SiteListReportSource(window).read().value());
        QVERIFY(document.writePdf(path));
        const int pages = DocumentText::pdfPageCount(path);
        QVERIFY(pages >= 2);
        const QString text = DocumentText::pdfText(path);
        QVERIFY2(text.contains(u"ليست"_s), qPrintable(text.left(500)));
        QVERIFY(text.contains(u"www.site120.example"_s));
        QVERIFY(text.contains(u"www.site1.example"_s));
        // Each page's footer adds one "صفحه", so the count must equal the PDF's page count.
        QCOMPARE(text.count(u"صفحه"_s), pages);
    }
};

KORVEL_TEST_MAIN(tst_SiteReports)
#include "tst_SiteReports.moc"
