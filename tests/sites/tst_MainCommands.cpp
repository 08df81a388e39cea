/*
 * Drives MainCommands through the real ribbon that BuildRibbon puts on a SiteListDouble window,
 * with a fresh Fixture in each test, and checks what each command id leads to. A test adds sites
 * with AddSite before Fixture::open so the list shows them, then opens the window. It arms a
 * ModalAnswerer and a UrlRecorder before choosing a control, because the commands open their
 * windows, boxes and URLs while choose runs. The effects are then read back as recorded windows,
 * message boxes, URLs, window flags and label texts, and compared with the data-driven
 * expectations. init clears the process-wide EditFlag and EditID before each test.
 */
#include "ModalAnswerer.h"
#include "SiteListDouble.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UrlRecorder.h"
#include "core/SharedFlags.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonControls.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonTab.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"
#include "sites/MainCommands.h"
#include "sites/MainRibbon.h"
#include "sites/Site.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The exact text callAsksBeforeDialling expects in the question box before a number is dialled. It
// is compared whole, so any change to the message, down to its line breaks, must be made here as
// well.
const QString CallQuestion = u"ارتباط تلفني با مدير سايت، از طريق مودم ديال آپ امکان پذير است\n"
                             u"لذا شما بايد درايور مودم خود را بطور کامل نصب کنيد و کابل تلفن خانگي\n"
                             u"را به مودم ديال آپ وصل کنيد\n\n"
                             u"آيا تنظيمات را انجام داده و ميخواهيد ادامه دهيد ؟"_s;

// The main window stand-in with the real ribbon and its commands, on a fresh database.
struct Fixture
{
    // Declared first so that it is destroyed last, after window, which members are destroyed
    // before it.
    TestProgramFolder folder;
    // Owns the window. commands is created with the window as its QObject parent, so it goes when
    // the window does.
    std::unique_ptr<SiteListDouble> window;
    // Not owned here. It stays null until open sets it, like commands below.
    RibbonBar *ribbon = nullptr;
    MainCommands *commands = nullptr;

    // Builds the ribbon on the window, gives it a MainCommands, and connects the ribbon's execute
    // signal to CommandBars_Execute; without that connection no choice reaches a command. Tests
    // add their sites before calling this, so the list is read with them in it.
    void open()
    {
        window = std::make_unique<SiteListDouble>();
        ribbon = BuildRibbon(window.get());
        commands = new MainCommands(*window, window.get());
        QObject::connect(ribbon, &RibbonBar::execute, commands, &MainCommands::CommandBars_Execute);
        window->show();
    }

    // Chooses the ribbon control with this id the way a user does: a click on its button,
    // or the entry of the application menu.
    void choose(int id, bool fromMenu = false)
    {
        // Menu path: triggers the application-menu action whose commandId property matches the id.
        // When no entry matches, QFAIL fails the test and returns from choose.
        if (fromMenu) {
            for (QAction *entry : ribbon->applicationMenuWidget()->actions()) {
                if (entry->property("commandId").toInt() == id)
                    return entry->trigger();
            }
            QFAIL("no menu entry");
        }
        // Button path: clicks the first tool button whose commandId property is set and equals the
        // id. Buttons without the property are skipped.
        for (QToolButton *button : ribbon->findChildren<QToolButton *>()) {
            const QVariant commandId = button->property("commandId");
            if (commandId.isValid() && commandId.toInt() == id)
                return QTest::mouseClick(button, Qt::LeftButton);
        }
        // An id that no control carries reaches the handler the same way.
        RibbonControl stray(id, QString());
        // The stack control is only used during the emit. It reaches the handler directly, because
        // sender and receiver live in one thread, which lets the unknown-id rows test what the
        // handler does with ids it does not know.
        emit ribbon->execute(&stray);
    }
};

} // namespace

// Each slot builds its own Fixture, so no window or ribbon is shared between tests. Only the
// globals EditFlag and EditID outlive a test, and init clears them.
class tst_MainCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void idsRunTheirCommand_data();
    void idsRunTheirCommand();
    void applicationMenuEntriesRunTheirTwins_data();
    void applicationMenuEntriesRunTheirTwins();
    void emptyListRefusesOrDoesNothing_data();
    void emptyListRefusesOrDoesNothing();
    void deleteAsksThenReadsTheListAgain_data();
    void deleteAsksThenReadsTheListAgain();
    void deleteActsOnTheSiteAsked_data();
    void deleteActsOnTheSiteAsked();
    void editOpensTheEditorOnTheCurrentRecord();
    void mailIntroducesTheSiteWithEveryCharacterKept();
    void callAsksBeforeDialling_data();
    void callAsksBeforeDialling();
    void backupAndRestoreOpenTheirPage_data();
    void backupAndRestoreOpenTheirPage();
    void aRestoreThroughTheRibbonEndsTheProgram();
};

// EditFlag and EditID are set by the edit command. Clearing them keeps the !EditFlag check and the
// EditID check from depending on which test ran before.
void tst_MainCommands::init()
{
    EditFlag = false;
    EditID = 0;
}

// Each row pairs an id with its effects, listed in the order the test collects them: windows, then
// URLs, then the settings flag, the end request and the minimized state. For example, id 14 gives
// the Settings window and then the flag reset from 1 to 0. The ids 0, -1, 19, 20, 807, 810 and 901
// lie next to used ids and must cause nothing.
void tst_MainCommands::idsRunTheirCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("1 new") << 1 << QStringList{u"window Site"_s};
    QTest::newRow("12 password change") << 12 << QStringList{u"window Pass"_s};
    QTest::newRow("11 news feeds") << 11 << QStringList{u"window News"_s};
    QTest::newRow("13 categories") << 13 << QStringList{u"window Category"_s};
    QTest::newRow("10 phone book") << 10 << QStringList{u"window Phone"_s};
    QTest::newRow("4 show") << 4 << QStringList{u"url http://alpha.example"_s};
    QTest::newRow("14 options") << 14 << QStringList{u"window Settings"_s, u"settings flag 0"_s};
    QTest::newRow("15 backup") << 15 << QStringList{u"window Bank"_s};
    QTest::newRow("16 restore") << 16 << QStringList{u"window Bank"_s};
    QTest::newRow("17 about") << 17 << QStringList{u"window About"_s};
    QTest::newRow("18 web site") << 18 << QStringList{u"url http://www.korvel.example"_s};
    QTest::newRow("900 advert order")
        << 900 << QStringList{u"url http://www.korvel.example/adv-korvel.html"_s};
    // Exit asks the window to end rather than closing it, and the double counts those requests in
    // endRequests.
    QTest::newRow("808 exit") << 808 << QStringList{u"end"_s};
    QTest::newRow("809 minimize") << 809 << QStringList{u"minimized"_s};
    for (int id : {0, -1, 19, 20, 807, 810, 901})
        QTest::addRow("%d unknown", id) << id << QStringList();
}

// One site is added before open, so commands that need a current row have one. settingsChanged is
// preset to 1 so that a reset to 0 by Options can be seen. The last check shows that no id,
// unknown ones included, changes the listed titles.
void tst_MainCommands::idsRunTheirCommand()
{
    QFETCH(int, id);
    QFETCH(QStringList, effects);
    Fixture f;
    AddSite(u"alpha"_s, u"alpha.example"_s);
    f.open();
    f.window->settingsChanged = u"1"_s;
    UrlRecorder urls;
    ModalAnswerer windows;
    // Rejecting each modal window as it opens lets the command return, so choose comes back; only
    // the window's class name is kept.
    windows.handle([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });

    f.choose(id);

    // Effects are gathered in a fixed order, so one QStringList compare also shows that nothing
    // extra happened.
    QStringList happened;
    for (const ModalAnswerer::SeenBox &window : windows.seen())
        happened << u"window "_s + window.className;
    for (const QUrl &url : urls.urls())
        happened << u"url "_s + url.toString();
    if (f.window->settingsChanged == u"0"_s)
        happened << u"settings flag 0"_s;
    if (f.window->endRequests > 0)
        happened << u"end"_s;
    if (f.window->windowState() & Qt::WindowMinimized)
        happened << u"minimized"_s;
    QCOMPARE(happened, effects);
    QCOMPARE(f.window->shownTitles(), QStringList{u"alpha"_s});
}

void tst_MainCommands::applicationMenuEntriesRunTheirTwins_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("settings") << 14;
    QTest::newRow("about") << 17;
    QTest::newRow("exit") << 808;
}

// Runs the same id twice, from the application menu and from its ribbon button, and requires the
// same settings flag and end count. Ids 14 and 808 are also pinned to their real effect, so two
// runs that both did nothing cannot pass.
void tst_MainCommands::applicationMenuEntriesRunTheirTwins()
{
    QFETCH(int, id);
    // Each run builds its own Fixture, so the first run's flag change or end request cannot carry
    // into the second.
    const auto outcome = [id](bool fromMenu) {
        Fixture f;
        f.open();
        f.window->settingsChanged = u"1"_s;
        ModalAnswerer windows;
        windows.handle([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
        f.choose(id, fromMenu);
        return std::make_pair(f.window->settingsChanged, f.window->endRequests);
    };
    const auto fromMenu = outcome(true);
    QCOMPARE(fromMenu, outcome(false));
    if (id == 14)
        QCOMPARE(fromMenu.first, u"0"_s);
    if (id == 808)
        QCOMPARE(fromMenu.second, 1);
}

// Commands that need a row either refuse with a warning text or, when the refusal is empty, do
// nothing and show no box. Ids 7 and 8 share one refusal text.
void tst_MainCommands::emptyListRefusesOrDoesNothing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("2 edit") << 2 << u"موردي براي ويرايش وجود ندارد"_s;
    QTest::newRow("3 delete") << 3 << u"موردي براي حذف وجود ندارد"_s;
    QTest::newRow("7 print site") << 7 << u"موردي براي چاپ وجود ندارد"_s;
    QTest::newRow("8 print list") << 8 << u"موردي براي چاپ وجود ندارد"_s;
    QTest::newRow("4 show") << 4 << QString();
    QTest::newRow("5 send") << 5 << QString();
    QTest::newRow("6 call") << 6 << QString();
}

// No site is added, so the list is empty; every box is answered Ok before it can appear.
void tst_MainCommands::emptyListRefusesOrDoesNothing()
{
    QFETCH(int, id);
    QFETCH(QString, refusal);
    Fixture f;
    f.open();
    QCOMPARE(f.window->listRowCount(), 0);
    UrlRecorder urls;
    ModalAnswerer boxes;
    boxes.answer(QMessageBox::Ok);

    f.choose(id);

    // Neither kind of command may open a URL or start editing.
    QVERIFY(urls.urls().isEmpty());
    QVERIFY(!EditFlag);
    if (refusal.isEmpty()) {
        QCOMPARE(boxes.seen().size(), 0);
        return;
    }
    // QTRY_COMPARE waits up to its timeout, so a refusal that comes through the event loop is
    // still counted.
    QTRY_COMPARE(boxes.seen().size(), 1);
    const ModalAnswerer::SeenBox &box = boxes.seen().at(0);
    QCOMPARE(box.text, refusal);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY(box.title.isEmpty());
    // Right-aligned text, an empty title and the warning icon give the box its expected form.
    // Label4 must still show the zero count.
    QVERIFY(box.textAlignment & Qt::AlignRight);
    QCOMPARE(f.window->Label4->text(), u"0"_s);
}

// Yes removes bob, leaving 3 of 4 sites in the table and kali and Alice under the search; No
// leaves all 4 and all three matches.
void tst_MainCommands::deleteAsksThenReadsTheListAgain_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << QMessageBox::Yes << QStringList{u"kali"_s, u"Alice"_s} << 3;
    QTest::newRow("no") << QMessageBox::No << QStringList{u"kali"_s, u"bob"_s, u"Alice"_s} << 4;
}

// Four sites are added. The search text ali matches Alice, kali, and bob through its address
// bob-ali.example, but not zed. Newest first, the filtered list is kali, bob, Alice, so row 1 is
// bob.
void tst_MainCommands::deleteAsksThenReadsTheListAgain()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, shown);
    QFETCH(int, left);
    Fixture f;
    AddSite(u"zed"_s, u"z.example"_s);
    AddSite(u"Alice"_s, u"a.example"_s);
    AddSite(u"bob"_s, u"bob-ali.example"_s);
    AddSite(u"kali"_s, u"k.example"_s);
    f.open();
    f.window->Text1->setText(u"ali"_s);
    f.window->applySearch();
    f.window->selectRow(1); // bob
    // Focus starts on the grid so the last check can see it move to the search box.
    f.window->VSG->setFocus();
    // searches counts how often the window applied its search; exactly one more is expected after
    // the delete.
    const int searchesBefore = f.window->searches;
    ModalAnswerer boxes;
    boxes.answer(answer);

    f.choose(3);

    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).text, u" آيا مي خواهيد اين سايت را حذف کنيد ؟"_s);
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Warning);
    QVERIFY(boxes.seen().at(0).title.isEmpty());
    // SiteCount counts the whole table, not the filtered rows, so left is 3 or 4 whatever the
    // search shows, and Label4 and Label2 must show that same whole-table number.
    QCOMPARE(SiteCount(), qint64(left));
    // The list was read again and counted (the whole table), and the search applied again.
    QCOMPARE(f.window->searches, searchesBefore + 1);
    QCOMPARE(f.window->shownTitles(), shown);
    QCOMPARE(f.window->Label4->text(), QString::number(left));
    QCOMPARE(f.window->Label2->text(), QString::number(left) + u"  :تعداد کل"_s);
    QCOMPARE(f.window->Text1->text(), u"ali"_s);
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
}

void tst_MainCommands::deleteActsOnTheSiteAsked_data()
{
    QTest::addColumn<bool>("goneMeanwhile"); // else a newer site is listed above it
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("told"); // after the question
    QTest::newRow("the list is read anew")
        << false << QStringList{u"newer"_s, u"kali"_s, u"Alice"_s} << QStringList{};
    QTest::newRow("another program deleted it")
        << true << QStringList{u"kali"_s, u"Alice"_s}
        << QStringList{u"اين سايت در بانک اطلاعات پيدا نشد؛ شايد حذف شده است."_s};
}

// Yes deletes the site that was chosen when the question came, though the list was read anew
// while it was open; one that is gone by then deletes nothing, and the user is told.
void tst_MainCommands::deleteActsOnTheSiteAsked()
{
    QFETCH(bool, goneMeanwhile);
    QFETCH(QStringList, left);
    QFETCH(QStringList, told);
    Fixture f;
    AddSite(u"Alice"_s, u"a.example"_s);
    const qint64 bob = AddSite(u"bob"_s, u"b.example"_s);
    AddSite(u"kali"_s, u"k.example"_s);
    f.open();
    f.window->selectRow(1); // bob
    ModalAnswerer boxes;
    // The callback runs while the question is open. It either deletes bob through a second
    // DataControl or adds a newer site, then makes the window query its list again. In the second
    // row, after newer is added, row 1 is kali, yet Yes must still delete bob.
    boxes.answerAfter(
        [&] {
            if (goneMeanwhile) {
                DataControl sites(u"Table_Site"_s);
                QVERIFY(sites.findById(bob));
                QVERIFY(sites.recordset().deleteCurrent());
            } else {
                AddSite(u"newer"_s, u"n.example"_s);
            }
            f.window->runListQuery();
        },
        QMessageBox::Yes);
    // One Ok is queued for each expected message, none in the first row.
    for (qsizetype i = 0; i < told.size(); ++i)
        boxes.answer(QMessageBox::Ok);

    f.choose(3);

    // boxTexts(1) leaves out the question itself, so only the messages that came after it are
    // compared with told.
    QCOMPARE(boxes.boxTexts(1), told);
    QCOMPARE(f.window->shownTitles(), left);
}

// Two sites are added and listed newest first, so row 1 is first. The editor must open in edit
// mode on that record's id, and EditID must hold the same id afterwards.
void tst_MainCommands::editOpensTheEditorOnTheCurrentRecord()
{
    Fixture f;
    const qint64 first = AddSite(u"first"_s, u"1.example"_s);
    AddSite(u"second"_s, u"2.example"_s);
    f.open();
    f.window->selectRow(1);
    ModalAnswerer windows;
    bool editing = false;
    qint64 record = -1;
    windows.handle([&](QWidget *window) {
        auto *editor = qobject_cast<Site *>(window);
        QVERIFY(editor);
        editing = editor->isEditing();
        record = editor->recordId();
        editor->reject();
    });

    f.choose(2);

    QCOMPARE(windows.seen().size(), 1);
    QVERIFY(editing);
    QCOMPARE(record, first);
    QCOMPARE(EditID, first);
}

// The title and address carry &, ?, #, + and Persian letters, each of which would break a mailto
// query built by hand. Fully decoded, the query must return them unchanged, as exactly two items,
// subject and body, with nothing in the path or fragment.
void tst_MainCommands::mailIntroducesTheSiteWithEveryCharacterKept()
{
    Fixture f;
    const QString title = u"Tom & Jerry? #1 + فارسي"_s;
    const QString address = u"https://t.example/a?b=c&d=e#top"_s;
    AddSite(title, address);
    f.open();
    UrlRecorder urls;

    f.choose(5);

    QCOMPARE(urls.urls().size(), 1);
    const QUrl mail = urls.urls().at(0);
    QCOMPARE(mail.scheme(), u"mailto"_s);
    QVERIFY(mail.path().isEmpty());
    QVERIFY(!mail.hasFragment());
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"معرفي سايت "_s + title);
    QCOMPARE(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), title + u" "_s + address);
}

// The yes row shows the spaces dropped from the number in the tel URL: +98 21 555 0101 becomes
// tel:+98215550101. NoButton marks the empty-number row, where no answer is queued.
void tst_MainCommands::callAsksBeforeDialling_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("dialled");
    QTest::newRow("yes") << u"+98 21 555 0101"_s << QMessageBox::Yes << u"tel:+98215550101"_s;
    QTest::newRow("no") << u"0912 000 1111"_s << QMessageBox::No << QString();
    QTest::newRow("empty number") << QString() << QMessageBox::NoButton << QString();
}

// Focus starts on the grid. Once the question has been shown, whatever the answer, focus must end
// in the search box; with no number nothing is asked or dialled, and focus does not go there.
void tst_MainCommands::callAsksBeforeDialling()
{
    QFETCH(QString, number);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, dialled);
    Fixture f;
    AddSite(u"shop"_s, u"shop.example"_s, number);
    f.open();
    f.window->VSG->setFocus();
    UrlRecorder urls;
    ModalAnswerer boxes;
    if (answer != QMessageBox::NoButton)
        boxes.answer(answer);

    f.choose(6);

    if (number.isEmpty()) {
        QCOMPARE(boxes.seen().size(), 0);
        QVERIFY(urls.urls().isEmpty());
        QVERIFY(f.window->focusWidget() != f.window->Text1);
        return;
    }
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).text, CallQuestion);
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
    if (dialled.isEmpty()) {
        QVERIFY(urls.urls().isEmpty());
    } else {
        QCOMPARE(urls.urls().size(), 1);
        // Compared both with TelUrl and with the literal text, so a change in either TelUrl or the
        // command shows up.
        QCOMPARE(urls.urls().at(0), TelUrl(number));
        QCOMPARE(urls.urls().at(0).toString(), dialled);
    }
}

// Backup must open page 0 and restore page 1 of the tab widget named XTab1, each with its own
// caption.
void tst_MainCommands::backupAndRestoreOpenTheirPage_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::newRow("15 backup") << 15 << 0 << u"پشتيبان گيري از اطلاعات"_s;
    QTest::newRow("16 restore") << 16 << 1 << u"بازگرداني اطلاعات"_s;
}

// The handler checks the Bank window while it is open: its parent is the main window, it shows its
// page, and the other page, 1 - page, is disabled. Escape then closes it, and no end request may
// follow.
void tst_MainCommands::backupAndRestoreOpenTheirPage()
{
    QFETCH(int, id);
    QFETCH(int, page);
    QFETCH(QString, caption);
    Fixture f;
    f.open();
    ModalAnswerer windows;
    windows.handle([&](QWidget *window) {
        auto *tabs = window->findChild<QTabWidget *>(u"XTab1"_s);
        QCOMPARE(window->objectName(), u"Bank"_s);
        QCOMPARE(window->parentWidget(), f.window.get());
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(tabs->currentIndex(), page);
        QVERIFY(!tabs->isTabEnabled(1 - page));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    f.choose(id);
    QCOMPARE(windows.seen().size(), 1);
    QCOMPARE(f.window->endRequests, 0);
}

// A copy of the fresh database is made as the backup before open, so the restore has a file to
// read. Three windows are expected: the Bank window, whose handler fills in the path and clicks
// restore, then two boxes answered Ok in turn. After that the window must be asked to end exactly
// once.
void tst_MainCommands::aRestoreThroughTheRibbonEndsTheProgram()
{
    Fixture f;
    const QString backup = f.folder.file(u"saved.dbb"_s);
    QVERIFY(QFile::copy(f.folder.databasePath(), backup));
    f.open();
    ModalAnswerer windows;
    windows
        .handle([&](QWidget *window) {
            window->findChild<QLineEdit *>(u"Text2"_s)->setText(backup);
            QTest::mouseClick(window->findChild<QWidget *>(u"Button_Restore"_s), Qt::LeftButton);
        })
        .answer(QMessageBox::Ok)
        .answer(QMessageBox::Ok);
    f.choose(16);
    QCOMPARE(windows.seen().size(), 3);
    QCOMPARE(windows.unexpectedCount(), 0);
    QCOMPARE(f.window->endRequests, 1);
}

KORVEL_TEST_MAIN(tst_MainCommands)
#include "tst_MainCommands.moc"
