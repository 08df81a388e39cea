// korvel-test: display
// korvel-test: timeout 240
// korvel-test: web-engine
#include "Draining.h"
#include "LocalHttpServer.h"
#include "NewsFixture.h"
#include "TestEnvironment.h"
#include "core/OnlineState.h"
#include "core/SharedFlags.h"
#include "news/FeedFetcher.h"
#include "news/FeedPage.h"
#include "news/FeedPageBuilder.h"
#include "ui/DirectionalItemDelegate.h"
#include "ui/ReadingOrder.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// Read from the right: "لطفاً عنوان سايت و آدرس RSS را وارد کنيد".
const QString MissingText = RightToLeftReading(u" را وارد کنيد RSS لطفاً عنوان سايت و آدرس "_s);
// The warning expected when an added address equals a stored one after trimming; as adds_data
// shows, a change of case or a trailing slash is enough to make an address new.
const QString DuplicateText = u"اين آدرس RSS قبلاً ثبت شده است"_s;
const QString DeleteQuestion = u"آيا مي خواهيد اين سايت را حذف کنيد ؟ "_s;
// The box expected when a row is clicked while init's ForceOnlineState(false) still holds.
const QString OfflineText = u"کاربر گرامي؛ شما به اينترنت متصل نيستيد"_s;

// Inserted in this order, so "Oldest" is stored first; the grid lists them the other way round, as
// opensWithTheStartPageAndTheListNewestFirst checks.
const QList<QPair<QString, QString>> ThreeFeeds = {{u"Oldest"_s, u"http://one.example/rss"_s},
                                                   {u"Middle"_s, u"http://two.example/rss"_s},
                                                   {u"Newest"_s, u"http://three.example/rss"_s}};

// Sends a press and then one move with the left button held, and no release; the events go
// straight to handle, so they are handled before sendEvent returns and the panel can be checked at
// once.
void dragBy(QWidget *handle, QPoint travel)
{
    // A point inside the handle, mapped to global coordinates as well, so the press and the move
    // report the same spot whichever position the handle reads.
    const QPoint start(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // The move reports no changing button but LeftButton among the held buttons, as a drag with
    // the button down does.
    QMouseEvent move(QEvent::MouseMove, start + travel, handle->mapToGlobal(start + travel), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
}

} // namespace

// The feed list window: its list, the edit panel's add and edit rules, deletion, folding,
// and the keys and buttons that close things.
class tst_News : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function: the global EditFlag starts cleared, and the
    // window counts as offline, so a row click fetches nothing unless a test forces otherwise.
    void init()
    {
        EditFlag = false;
        ForceOnlineState(false);
    }

    // The grid, the start page and the panel as the window first shows them.
    void opensWithTheStartPageAndTheListNewestFirst()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        QCOMPARE(f.shown(), QStringList({u"Newest"_s, u"Middle"_s, u"Oldest"_s}));
        QCOMPARE(f.shown(2), QStringList({u"http://three.example/rss"_s, u"http://two.example/rss"_s,
                                          u"http://one.example/rss"_s}));
        const QAbstractItemModel *model = f.grid()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), u"."_s);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"ليست سايت ها"_s);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), u"آدرس"_s);
        // Integer division: 2055 / 15 is 137 pixels; the page's x further down is 2310 / 15, which
        // is 154.
        QCOMPARE(f.grid()->columnWidth(1), 2055 / 15);
        // QTRY because the start page is written and loaded after the window opens.
        QTRY_VERIFY(f.pageText().contains(u"<center><h1><u>خبر خوان</u></h1>"_s));
        QTRY_COMPARE(f.page()->url(), QUrl::fromLocalFile(News::pageFile()));
        QVERIFY(!f.child(u"SiteBox"_s)->isVisible());
        QCOMPARE(f.child(u"wb"_s)->geometry().x(), 2310 / 15);
    }

    // After the list is read again the grid shows its "." column, and the current row stays
    // on its feed while that is listed.
    void gridKeepsItsFirstColumnInView_data()
    {
        // Each row names what is done to the list and the title the current row must hold
        // afterwards.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("current"); // the title in the current row afterwards
        QTest::newRow("open") << u"open"_s << u"Newest"_s;
        QTest::newRow("save") << u"save"_s << u"Renamed"_s;
        QTest::newRow("delete") << u"delete"_s << u"Newest"_s;
        QTest::newRow("delete refused") << u"keep"_s << u"Middle"_s;
    }
    void gridKeepsItsFirstColumnInView()
    {
        QFETCH(QString, action);
        QFETCH(QString, current);
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        // Every case but "open" chooses row 1 (Middle) first.
        if (action != u"open"_s) {
            // The user's click on a title scrolls the grid to that column.
            f.chooseRow(1);
            // Precondition: choosing the title scrolled column 0 out of the viewport, so the final
            // check proves that reading the list again scrolled it back.
            QVERIFY(
                !f.grid()->viewport()->rect().contains(f.grid()->visualRect(f.grid()->model()->index(1, 0))));
        }
        if (action == u"save"_s) {
            f.click(u"cmd_Edit"_s);
            f.child<QLineEdit>(u"Text1"_s)->setText(u"Renamed"_s);
            f.click(u"cmd_Save"_s);
        } else if (action != u"open"_s) {
            // The answer is queued before the click because the question is modal; "delete"
            // answers Yes and removes Middle, "keep" answers No.
            f.answerer.answer(action == u"delete"_s ? QMessageBox::Yes : QMessageBox::No);
            f.click(u"cmd_Delete"_s);
            QTRY_COMPARE(f.answerer.seen().size(), 1);
        }
        // Worked cases: save renames row 1 to Renamed and it stays current; Yes deletes Middle and
        // the current row lands on Newest; No leaves Middle current.
        const QModelIndex at = f.grid()->currentIndex();
        QCOMPARE(at.siblingAtColumn(1).data().toString(), current);
        const QRect first = f.grid()->visualRect(at.siblingAtColumn(0));
        // On failure the message shows where column 0 was drawn.
        QVERIFY2(f.grid()->viewport()->rect().contains(first),
                 qPrintable(
                     u"%1,%2 %3x%4"_s.arg(first.x()).arg(first.y()).arg(first.width()).arg(first.height())));
    }

    void addressesReadLeftToRight()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        // The grid draws through DirectionalItemDelegate, which reads the direction role checked
        // below.
        QVERIFY(qobject_cast<DirectionalItemDelegate *>(f.grid()->itemDelegate()));
        const QAbstractItemModel *model = f.grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Addresses, in column 2, are always shown left to right.
            QCOMPARE(model->index(row, 2).data(DirectionalItemDelegate::TextDirectionRole),
                     QVariant(int(Qt::LeftToRight)));
            // Titles read as their first letter does.
            QCOMPARE(model->index(row, 1).data(DirectionalItemDelegate::TextDirectionRole),
                     QVariant(int(Qt::LayoutDirectionAuto)));
        }
    }

    void adds_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        // Written as "title|address", the form f.stored() returns; empty when the save must be
        // refused.
        QTest::addColumn<QString>("stored"); // the new row, or empty when refused
        QTest::addColumn<QString>("message");

        // Each row gives what is typed, the row expected in the table, and the warning expected
        // instead.
        QTest::newRow("new") << u"Sport"_s << u"http://sport.example/rss"_s
                             << u"Sport|http://sport.example/rss"_s << QString();
        QTest::newRow("trimmed") << u"  Sport  "_s << u"  https://sport.example/rss "_s
                                 << u"Sport|https://sport.example/rss"_s << QString();
        // A title of blanks is trimmed to empty yet still accepted, unlike a title never typed
        // ("no title").
        QTest::newRow("title of blanks")
            << u"   "_s << u"http://x.example/"_s << u"|http://x.example/"_s << QString();
        // Duplicates are compared exactly after trimming, so capitals or an added slash make a new
        // address.
        QTest::newRow("same address in capitals")
            << u"Again"_s << u"HTTP://ONE.example/rss"_s << u"Again|HTTP://ONE.example/rss"_s << QString();
        QTest::newRow("same address with a slash")
            << u"Again"_s << u"http://one.example/rss/"_s << u"Again|http://one.example/rss/"_s << QString();
        // Blanks around the address are trimmed first, so this matches Oldest's address and is
        // refused.
        QTest::newRow("duplicate") << u"Again"_s << u" http://one.example/rss "_s << QString()
                                   << DuplicateText;
        // A web address has Latin digits, whichever the keyboard typed.
        QTest::newRow("Persian digits") << u"Local"_s << u"http://۱۲۷.۰.۰.۱:۸۰۸۰/rss"_s
                                        << u"Local|http://127.0.0.1:8080/rss"_s << QString();
        QTest::newRow("no title") << QString() << u"http://x.example/"_s << QString() << MissingText;
        QTest::newRow("address left as given") << u"T"_s << u"http://"_s << QString() << MissingText;
        QTest::newRow("no address") << u"T"_s << QString() << QString() << MissingText;
    }
    void adds()
    {
        QFETCH(QString, title);
        QFETCH(QString, address);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // A single stored feed, Oldest, so the duplicate cases compare against one.example.
        NewsFixture f({ThreeFeeds.first()});
        QVERIFY(f.ready);
        const QStringList before = f.stored();

        f.click(u"cmd_Add"_s);
        auto *text1 = f.child<QLineEdit>(u"Text1"_s);
        auto *text2 = f.child<QLineEdit>(u"Text2"_s);
        QVERIFY(f.child(u"SiteBox"_s)->isVisible());
        // Add opens the panel in add mode: EditFlag stays cleared.
        QVERIFY(!EditFlag);
        QCOMPARE(text2->text(), u"http://"_s);
        QCOMPARE(f.window->focusWidget(), text1);
        // The list buttons are disabled while the panel is open.
        for (const QString &button : {u"cmd_Add"_s, u"cmd_Edit"_s, u"cmd_Delete"_s})
            QVERIFY(!f.child(button)->isEnabled());

        text1->setText(title);
        text2->setText(address);
        // An Ok is queued only when a warning is expected; accepted rows must raise no box at all,
        // as checked next.
        if (!message.isEmpty())
            f.answerer.answer(QMessageBox::Ok);
        f.click(u"cmd_Save"_s);

        if (message.isEmpty()) {
            QCOMPARE(f.answerer.seen().size(), 0);
            // The new row is appended after the stored ones.
            QCOMPARE(f.stored(), before + QStringList{stored});
            QCOMPARE(f.shown(1).first(), stored.section(u'|', 0, 0));
            QVERIFY(!f.child(u"SiteBox"_s)->isVisible());
            QCOMPARE(text1->text(), QString());
            QCOMPARE(text2->text(), u"http://"_s);
            QVERIFY(f.child(u"cmd_Add"_s)->isEnabled());
        } else {
            // QTRY because the warning box can come after the click returns.
            QTRY_COMPARE(f.answerer.seen().size(), 1);
            QCOMPARE(f.answerer.seen().first().text, message);
            QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
            QCOMPARE(f.stored(), before);
            QVERIFY(f.child(u"SiteBox"_s)->isVisible());
            // A refused save leaves the address exactly as typed, blanks included.
            QCOMPARE(text2->text(), address);
            // For a duplicate, focus goes to the address with all of it selected.
            if (message == DuplicateText) {
                QCOMPARE(f.window->focusWidget(), text2);
                QCOMPARE(text2->selectedText(), address);
            }
        }
    }

    void editKeepsTheIdAndChecksNoDuplicate()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        // The ID is read from the table before editing, so it can be compared with the saved
        // row's.
        const qint64 middle =
            f.db.rows(u"SELECT ID FROM Table_News WHERE Onvan = 'Middle'"_s).first().first().toLongLong();
        f.chooseRow(1);
        f.click(u"cmd_Edit"_s);
        QVERIFY(EditFlag);
        // EditID holds the ID of the row chosen for editing.
        QCOMPARE(EditID, middle);
        auto *text1 = f.child<QLineEdit>(u"Text1"_s);
        auto *text2 = f.child<QLineEdit>(u"Text2"_s);
        QCOMPARE(text1->text(), u"Middle"_s);
        QCOMPARE(text2->text(), u"http://two.example/rss"_s);
        QCOMPARE(f.window->focusWidget(), text1);
        QCOMPARE(text1->selectedText(), u"Middle"_s);

        // The address of another feed is accepted when editing.
        text1->setText(u" Renamed "_s);
        // This is Oldest's address; in edit mode it raises no duplicate warning.
        text2->setText(u"http://one.example/rss"_s);
        f.click(u"cmd_Save"_s);
        QCOMPARE(f.answerer.seen().size(), 0);
        // The Middle row is updated in place, with its title trimmed to "Renamed"; stored rows
        // keep their insertion order.
        QCOMPARE(f.stored(),
                 QStringList({u"Oldest|http://one.example/rss"_s, u"Renamed|http://one.example/rss"_s,
                              u"Newest|http://three.example/rss"_s}));
        // The edited row keeps its ID: it is updated, not deleted and added again.
        QCOMPARE(
            f.db.rows(u"SELECT ID FROM Table_News WHERE Onvan = 'Renamed'"_s).first().first().toLongLong(),
            middle);
        QVERIFY(!EditFlag);
        QVERIFY(!f.child(u"SiteBox"_s)->isVisible());
        // The listed order is unchanged after the edit.
        QCOMPARE(f.shown(), QStringList({u"Newest"_s, u"Renamed"_s, u"Oldest"_s}));

        // Edit, then add: the panel adds again.
        f.click(u"cmd_Add"_s);
        // Add after an edit clears EditFlag, so the next save adds a row.
        QVERIFY(!EditFlag);
    }

    void emptyListRefusesEditAndDelete_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << u"cmd_Edit"_s << u"موردي براي ويرايش وجود ندارد"_s;
        QTest::newRow("delete") << u"cmd_Delete"_s << u"موردي براي حذف وجود ندارد"_s;
    }
    void emptyListRefusesEditAndDelete()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        // A fixture with no feeds gives an empty list.
        NewsFixture f;
        QVERIFY(f.ready);
        // Edit and Delete each raise one box when the list is empty; its Ok is queued before the
        // click.
        f.answerer.answer(QMessageBox::Ok);
        f.click(button);
        QTRY_COMPARE(f.answerer.seen().size(), 1);
        QCOMPARE(f.answerer.seen().first().text, message);
        QVERIFY(!EditFlag);
        QVERIFY(!f.child(u"SiteBox"_s)->isVisible());
    }

    void deletesAfterTheQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("left");
        // Yes removes Middle; No keeps all three.
        QTest::newRow("yes") << QMessageBox::Yes << QStringList({u"Newest"_s, u"Oldest"_s});
        QTest::newRow("no") << QMessageBox::No << QStringList({u"Newest"_s, u"Middle"_s, u"Oldest"_s});
    }
    void deletesAfterTheQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, left);
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        f.chooseRow(1);
        // A feed added meanwhile shows after the question, whatever the answer.
        f.db.run(u"INSERT INTO Table_News (Onvan, Address) VALUES ('Later', 'http://later.example/')"_s);
        f.answerer.answer(answer);
        f.click(u"cmd_Delete"_s);
        QTRY_COMPARE(f.answerer.seen().size(), 1);
        QCOMPARE(f.answerer.seen().first().text, DeleteQuestion);
        QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
        // "Later" is the newest row and is listed first.
        QCOMPARE(f.shown(), QStringList{u"Later"_s} + left);
        QCOMPARE(f.db.count(u"Table_News"_s), left.size() + 1);
    }

    void deleteActsOnTheFeedAsked_data()
    {
        // In the first case the grid's current row moves while the question is open; in the
        // second, Middle is deleted straight from the table.
        QTest::addColumn<bool>("goneMeanwhile"); // else the grid's current row moves
        QTest::addColumn<QStringList>("told");   // after the question
        QTest::newRow("the current row moves") << false << QStringList{};
        QTest::newRow("another program deleted it")
            << true << QStringList{u"اين سايت خبري ديگر وجود ندارد."_s};
    }
    // Yes deletes the feed that was chosen when the question came, whatever happens to the
    // list meanwhile; one that is gone by then deletes nothing, and the user is told.
    void deleteActsOnTheFeedAsked()
    {
        QFETCH(bool, goneMeanwhile);
        QFETCH(QStringList, told);
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        f.chooseRow(1);
        // answerAfter runs the lambda while the question is shown and then answers Yes. The lambda
        // moves the current row to Newest, or deletes Middle from the table.
        f.answerer.answerAfter(
            [&] {
                if (goneMeanwhile)
                    QVERIFY(f.db.run(u"DELETE FROM Table_News WHERE Onvan = 'Middle'"_s));
                else
                    f.chooseRow(0);
            },
            QMessageBox::Yes);
        // One Ok is queued for each box expected after the question.
        for (qsizetype i = 0; i < told.size(); ++i)
            f.answerer.answer(QMessageBox::Ok);
        f.click(u"cmd_Delete"_s);
        // Only the boxes after the question are compared; in the first case there are none.
        QTRY_COMPARE(f.answerer.boxTexts(1), told);
        // Either way Newest and Oldest remain: Middle is deleted by the window or is already gone,
        // and Newest was not deleted in its place.
        QCOMPARE(f.shown(), QStringList({u"Newest"_s, u"Oldest"_s}));
        QCOMPARE(f.db.count(u"Table_News"_s), 2);
    }

    void refusedWriteIsToldAndKeepsThePanel()
    {
        NewsFixture f({ThreeFeeds.first()});
        QVERIFY(f.ready);
        // From here writes to Table_News fail.
        QVERIFY(f.db.refuseWrites(u"Table_News"_s));
        f.click(u"cmd_Add"_s);
        f.child<QLineEdit>(u"Text1"_s)->setText(u"Sport"_s);
        f.child<QLineEdit>(u"Text2"_s)->setText(u"http://sport.example/"_s);
        f.answerer.answer(QMessageBox::Ok);
        f.click(u"cmd_Save"_s);
        QTRY_COMPARE(f.answerer.seen().size(), 1);
        // Only the start of the message is fixed; the rest is not checked.
        QVERIFY(f.answerer.seen().first().text.startsWith(u"سايت خبري ذخيره نشد."_s));
        // The panel stays open and keeps the typed title.
        QVERIFY(f.child(u"SiteBox"_s)->isVisible());
        QCOMPARE(f.child<QLineEdit>(u"Text1"_s)->text(), u"Sport"_s);
        // The table is unchanged.
        QCOMPARE(f.stored(), QStringList{u"Oldest|http://one.example/rss"_s});
    }

    void closingThePanelWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << u"cmd_Cancel"_s;
        // Both the Cancel button and the panel's close box close it without writing.
        QTest::newRow("close box") << u"cmd_SiteBox"_s;
    }
    void closingThePanelWritesNothing()
    {
        QFETCH(QString, button);
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        // Row 0 is Newest, listed first but stored third.
        f.chooseRow(0);
        f.click(u"cmd_Edit"_s);
        f.child<QLineEdit>(u"Text1"_s)->setText(u"Changed"_s);
        f.click(button);
        QVERIFY(!f.child(u"SiteBox"_s)->isVisible());
        QVERIFY(!EditFlag);
        QCOMPARE(f.child<QLineEdit>(u"Text1"_s)->text(), QString());
        QCOMPARE(f.child<QLineEdit>(u"Text2"_s)->text(), u"http://"_s);
        QVERIFY(f.child(u"cmd_Edit"_s)->isEnabled());
        // stored() keeps insertion order, so index 2 is Newest; its title is unchanged, so the
        // typed "Changed" was never written.
        QCOMPARE(f.stored().at(2), u"Newest|http://three.example/rss"_s);
    }

    void escapeClosesOnlyWhileThePanelIsClosed()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        f.click(u"cmd_Edit"_s);
        // Escape typed in the open panel closes neither the panel nor the window.
        QTest::keyClick(f.child(u"Text1"_s), Qt::Key_Escape);
        QVERIFY(f.window->isVisible());
        QVERIFY(f.child(u"SiteBox"_s)->isVisible());

        f.click(u"cmd_Cancel"_s);
        // With the panel closed, Escape on the grid closes the window.
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
    }

    void closeBoxClosesWithThePanelOpen()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        f.click(u"cmd_Edit"_s);
        QVERIFY(EditFlag);
        // close() succeeds with the panel open in edit mode, and it clears EditFlag.
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
        QVERIFY(!EditFlag);
    }

    void foldingMovesThePageAndThePanel()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        f.click(u"cmd_Add"_s);
        QWidget *panel = f.child(u"SiteBox"_s);
        // Integer division: 4800 / 15 and 2760 / 15 put the panel at (320, 184).
        QCOMPARE(panel->pos(), QPoint(4800 / 15, 2760 / 15));
        // Dragging the Image1 handle by (-40, 25) moves the panel to (280, 209).
        dragBy(f.child(u"Image1"_s), QPoint(-40, 25));
        QCOMPARE(panel->pos(), QPoint(4800 / 15 - 40, 2760 / 15 + 25));

        // Folding hides the grid, ExitBox and the list buttons, and shows Btn_ShowBox.
        f.click(u"Btn_ExitBox"_s);
        QVERIFY(!f.grid()->isVisible());
        QVERIFY(!f.child(u"ExitBox"_s)->isVisible());
        QVERIFY(!f.child(u"cmd_Add"_s)->isVisible());
        QVERIFY(f.child(u"Btn_ShowBox"_s)->isVisible());
        QCOMPARE(f.child(u"wb"_s)->x(), 0);
        // Folded, the page spans x 0 to 15015 / 15 = 1001.
        QCOMPARE(f.child(u"wb"_s)->width(), 15015 / 15);
        // After folding, x is set to 3765 / 15 = 251 whatever the drag did, while y keeps the
        // dragged 209.
        QCOMPARE(panel->pos(), QPoint(3765 / 15, 2760 / 15 + 25));

        f.click(u"Btn_ShowBox"_s);
        QVERIFY(f.grid()->isVisible());
        QVERIFY(!f.child(u"Btn_ShowBox"_s)->isVisible());
        QCOMPARE(f.child(u"wb"_s)->x(), 2310 / 15);
        // Unfolded, the page starts at 154 and is 847 wide, so it again ends at 1001.
        QCOMPARE(f.child(u"wb"_s)->width(), 12705 / 15);
        // Unfolding sets the panel's x back to 320; y still keeps the dragged 209.
        QCOMPARE(panel->pos(), QPoint(4800 / 15, 2760 / 15 + 25));
    }

    void offlineClickTellsAndKeepsThePage()
    {
        NewsFixture f(ThreeFeeds);
        QVERIFY(f.ready);
        // The page text is captured first, so the test can show that the offline click leaves the
        // page as it was.
        const QString before = f.pageText();
        f.answerer.answer(QMessageBox::Ok);
        f.clickRow(1);
        QTRY_COMPARE(f.answerer.seen().size(), 1);
        QCOMPARE(f.answerer.seen().first().text, OfflineText);
        QCOMPARE(f.pageText(), before);
    }

    // An address that is no web address is told in the page's own Persian words.
    void anUnusableAddressIsToldInPersian()
    {
        // An address with no host in it.
        NewsFixture f({{u"Broken"_s, u"http://:80/rss"_s}});
        QVERIFY(f.ready);
        // Command1_Click is called directly; the page must become exactly
        // FeedPage::emptyAddressPage().
        f.window->Command1_Click();
        QTRY_COMPARE(f.pageText(), FeedPage::emptyAddressPage());
    }

    // Neither the loading page nor the feed's page can be written: one click, one box, which
    // tells the cause.
    void aPageThatCannotBeWrittenIsToldOnce()
    {
        // A local server serves a real feed, so the fetch succeeds and only the page writes fail.
        LocalHttpServer server;
        server.serve(u"/feed"_s, "<rss><channel><title>Feed</title></channel></rss>");
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        // Background work started with the fixture finishes before the page file is replaced.
        DrainWorkers();
        // A folder in the page file's place: nothing can be written there.
        QVERIFY(QFile::remove(News::pageFile()));
        // A folder with the page file's name, so the page file cannot be opened for writing.
        QVERIFY(QDir().mkdir(News::pageFile()));
        f.answerer.answer(QMessageBox::Ok);
        f.window->Command1_Click();
        // Exactly one request reaches the server.
        QTRY_COMPARE(server.requests(), QStringList{u"/feed"_s});
        auto *fetcher = f.window->findChild<FeedFetcher *>();
        // The wait lasts until the fetch is over, and the workers are drained again, so the page
        // builder has finished its work.
        QTRY_VERIFY(!fetcher->isFetching());
        DrainWorkers();
        // The builder is idle before the boxes are counted, so a second box would already have
        // been recorded.
        QVERIFY(!f.window->findChild<FeedPageBuilder *>()->isBusy());
        QCOMPARE(f.answerer.seen().size(), 1);
        const QString text = f.answerer.seen().first().text;
        // The box gives a heading line first, then a line telling which write failed.
        QVERIFY2(text.startsWith(u"صفحه خبرها به روز نشد.\n"_s), qPrintable(text));
        QVERIFY2(text.contains(u"نوشته نشد: "_s), qPrintable(text));
    }
};

KORVEL_TEST_MAIN(tst_News)
#include "tst_News.moc"
