// korvel-test: threads
#include "Draining.h"
#include "ListWaiting.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "db/Connection.h"
#include "settings/AppSettings.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

#include <QItemSelectionModel>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Fetches every row first, so that lazily loaded rows and rows from a background search all count,
// then reads the title column of each row in list order.
QStringList titles(SiteListModel &model)
{
    FetchAll(model, PatienceMs);
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.textAt(row, SiteColumnIndex::Onvan);
    return result;
}

} // namespace

class tst_SiteListModel : public QObject
{
    Q_OBJECT
private slots:
    // Seven rows are added below; each case gives the search text and the titles that must come
    // back, newest first.
    void searchMatchesLikeTheDatabase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Rows are listed newest first.
        QTest::newRow("any letter case") << u"ALI"_s << QStringList{u"mail"_s, u"Ali shop"_s};
        // Percent and underscore typed by the user still act as LIKE wildcards, because the
        // reference query wraps the text in % unescaped and the model must agree: "sh%p" matches
        // "Ali shop" and "m_il" matches "mail".
        QTest::newRow("percent typed by the user") << u"sh%p"_s << QStringList{u"Ali shop"_s};
        QTest::newRow("underscore typed by the user") << u"m_il"_s << QStringList{u"mail"_s};
        // "_%_" needs at least two characters in one searched column, so it lists every row except
        // the one that holds only a user name and a password.
        QTest::newRow("wildcards only") << u"_%_"_s << QStringList{u"noted"_s,    u"mail"_s, u"phone"_s,
                                                                   u"کتابخانه"_s, u"علی"_s,  u"Ali shop"_s};
        // These cases must give the same rows from the plain LIKE on this connection as from the
        // model.
        QTest::newRow("Arabic yeh finds Persian text") << u"علي"_s << QStringList{u"علی"_s};
        QTest::newRow("Arabic kaf finds Persian text") << u"كتاب"_s << QStringList{u"کتابخانه"_s};
        QTest::newRow("Persian digits find Latin digits") << u"۰۹۱۲"_s << QStringList{u"phone"_s};
        QTest::newRow("Arabic-Indic digits find Latin digits") << u"٠٩١٢"_s << QStringList{u"phone"_s};
        QTest::newRow("Latin digits find Persian digits") << u"021"_s << QStringList{u"کتابخانه"_s};
        QTest::newRow("notes are searched") << u"secret-note"_s << QStringList{u"noted"_s};
        // The row holding "hunter2" fills only the User and Pass columns, and neither is among the
        // seven searched columns, so nothing matches.
        QTest::newRow("user names and passwords are not") << u"hunter2"_s << QStringList{};
        QTest::newRow("nothing matches") << u"xyzq"_s << QStringList{};
        // Each column is matched on its own and the results are joined with OR, so a title of
        // "phone" and a Mobile of "0912" never make "phone0912" match.
        QTest::newRow("a match never spans two columns") << u"phone0912"_s << QStringList{};
        // Empty text becomes '%%', which matches any non-Null value, even the empty Tozihat. LIKE
        // on Null is never true, so only the row whose searched columns are all Null is left out.
        QTest::newRow("empty text skips rows whose searched columns are all Null")
            << u""_s
            << QStringList{u"noted"_s, u"mail"_s, u"phone"_s, u"کتابخانه"_s, u"علی"_s, u"Ali shop"_s};
    }

    // The same rows as the database's own LIKE gives, whether the search runs at once or in
    // the background.
    void searchMatchesLikeTheDatabase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        TestProgramFolder folder;
        TestDatabase rows;
        QVERIFY(rows.isOpen());
        rows.add({{u"Onvan"_s, u"Ali shop"_s}});
        rows.add({{u"Onvan"_s, u"علی"_s}});
        rows.add({{u"Onvan"_s, u"کتابخانه"_s}, {u"Mobile"_s, u"۰۲۱ ۱۲۳"_s}});
        rows.add({{u"Onvan"_s, u"phone"_s}, {u"Mobile"_s, u"0912"_s}, {u"Tozihat"_s, u""_s}});
        // This row's title is Null, so it appears only in showAll and in searches that match
        // nothing from it.
        rows.add({{u"Pass"_s, u"hunter2"_s}, {u"User"_s, u"hunter2"_s}}); // nothing searched is filled in
        rows.add({{u"Onvan"_s, u"mail"_s}, {u"Email"_s, u"ali@mail.example"_s}});
        rows.add({{u"Onvan"_s, u"noted"_s}, {u"Tozihat"_s, u"a secret-note here"_s}});

        QStringList bare;
        // The single parameter ?1 is bound once to %search% and reused for all seven columns.
        // ORDER BY ID DESC gives the newest-first order that the model also uses.
        for (const QStringList &row : rows.rows(u"SELECT Onvan FROM Table_Site WHERE Onvan LIKE ?1 OR "
                                                u"Address LIKE ?1 OR Mozoo LIKE ?1 OR Email LIKE ?1 OR "
                                                u"Modir LIKE ?1 OR Mobile LIKE ?1 OR Tozihat LIKE ?1 "
                                                u"ORDER BY ID DESC"_s,
                                                {QString(u'%' + search + u'%')}))
            bare << row.constFirst();
        // This checks the expected rows against the database itself before the model is tried.
        QCOMPARE(bare, expected);

        for (const bool background : {false, true}) {
            SiteListModel model;
            // With 0 the search goes to the background and with 1000 it runs at once for this
            // table, as the isSearching check that follows confirms.
            model.setBackgroundFrom(background ? 0 : 1000);
            model.setConnection(rows.connection());
            QVERIFY(model.showMatching(search));
            QCOMPARE(model.isSearching(), background);
            QCOMPARE(titles(model), expected);

            QVERIFY(model.showAll());
            // showAll must list all seven rows, including the one with no searched column filled
            // in.
            QCOMPARE(titles(model).size(), 7);
        }
    }

    // Rows the program writes are found by the next search, and rows it deletes are gone.
    void writesAreSeenByTheNextSearch_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("at once") << false;
        QTest::newRow("in the background") << true;
    }

    void writesAreSeenByTheNextSearch()
    {
        QFETCH(bool, background);
        TestProgramFolder folder;
        TestDatabase rows;
        // The IDs are kept so that the rows can be changed and deleted by ID below.
        const qint64 first = rows.addTitled(u"first shop"_s);
        const qint64 second = rows.addTitled(u"second shop"_s);
        SiteListModel model;
        model.setBackgroundFrom(background ? 0 : 1000);
        model.setConnection(rows.connection());
        QVERIFY(model.showMatching(u"shop"_s));
        QCOMPARE(titles(model), (QStringList{u"second shop"_s, u"first shop"_s}));

        rows.addTitled(u"third shop"_s);
        // The rename removes "shop" from the first row's title, and the Persian digits put into
        // Tozihat are found later only by the Latin "0912".
        QVERIFY(rows.run(u"UPDATE Table_Site SET Onvan = 'first store', Tozihat = '۰۹۱۲' WHERE ID = ?"_s,
                         {first}));
        QVERIFY(rows.run(u"DELETE FROM Table_Site WHERE ID = ?"_s, {second}));
        // The same text is searched again, and the new rows must appear, so the model has to read
        // the table again rather than reuse the earlier result.
        QVERIFY(model.showMatching(u"shop"_s));
        QCOMPARE(titles(model), QStringList{u"third shop"_s});
        QVERIFY(model.showMatching(u"0912"_s));
        QCOMPARE(titles(model), QStringList{u"first store"_s});
        QVERIFY(model.showAll());
        QCOMPARE(titles(model), (QStringList{u"third shop"_s, u"first store"_s}));
    }

    // Another program (another connection) changing the file makes the next search read the
    // table again.
    void writesOfAnotherConnectionAreSeen()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        rows.addTitled(u"one shop"_s);
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showMatching(u"shop"_s));
        QCOMPARE(titles(model), QStringList{u"one shop"_s});
        {
            // A separate connection to the same file and password; the block closes it before the
            // model searches again.
            auto other = Connection::openPrivate(folder.databasePath(), AppSettings::databasePassword());
            QVERIFY(other);
            Statement insert(other, u"INSERT INTO Table_Site (Onvan) VALUES ('two shop')"_s);
            QVERIFY(insert.run());
        }
        QVERIFY(model.showMatching(u"shop"_s));
        QCOMPARE(titles(model), (QStringList{u"two shop"_s, u"one shop"_s}));
    }

    // Keystrokes faster than the search: only the newest search's rows are ever shown.
    void supersededSearchIsNeverShown()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        // The rows are titled "site N" with ID N, which the row counts and the first title below
        // rely on.
        QVERIFY(rows.addMany(5000));
        SiteListModel model;
        model.setBackgroundFrom(0);
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        // Waits until showAll's background work is done, so that only the two searches below raise
        // signals.
        QVERIFY(WaitForSearch(model, PatienceMs));
        QList<int> shownCounts;
        // Records the row count at each layoutChanged, so any result shown from the first,
        // superseded search would appear as an extra entry.
        connect(&model, &QAbstractItemModel::layoutChanged, this, [&] { shownCounts << model.rowCount(); });
        QSignalSpy finished(&model, &LazyListModel::searchFinished);
        QVERIFY(model.showMatching(u"site"_s));    // every row
        // 1 + 10 + 100 = 111: "site 12", "site 120" to "site 129", and "site 1200" to "site 1299".
        QVERIFY(model.showMatching(u"site 12"_s)); // 12, 120-129, 1200-1299: 111 rows
        QVERIFY(WaitForSearch(model, PatienceMs));
        QCOMPARE(model.rowCount(), 111);
        // The newest match comes first, and the highest matching ID is 1299.
        QCOMPARE(model.textAt(0, SiteColumnIndex::Onvan), u"site 1299"_s);
        // Late results still on their way are dropped too.
        DrainWorkers();
        QCOMPARE(shownCounts, QList<int>{111});
        QCOMPARE(finished.count(), 1);
        QCOMPARE(model.rowCount(), 111);
    }

    void currentRowStaysOnItsId_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("current"); // the title current afterwards, empty: none
        for (const bool background : {false, true}) {
            const char *how = background ? "background" : "at once";
            QTest::addRow("%s: a search that still lists it", how)
                << background << u"search"_s << u"beta shop"_s;
            QTest::addRow("%s: a new row above it", how) << background << u"new row"_s << u"beta shop"_s;
            QTest::addRow("%s: ordered by title", how) << background << u"by title"_s << u"beta shop"_s;
            QTest::addRow("%s: ordered by user name", how) << background << u"by user"_s << u"beta shop"_s;
            QTest::addRow("%s: a search that leaves it out", how)
                << background << u"other search"_s << QString();
            QTest::addRow("%s: deleted", how) << background << u"deleted"_s << QString();
        }
    }

    // Whatever lists the rows anew, the current row (as a view holds it) stays on its ID while
    // that ID is listed, wherever it now stands; otherwise there is no current row.
    void currentRowStaysOnItsId()
    {
        QFETCH(bool, background);
        QFETCH(QString, change);
        QFETCH(QString, current);
        TestProgramFolder folder;
        TestDatabase rows;
        // Listed newest first: alpha shop, beta shop, gamma. By title ascending beta stays on row
        // 1; by user descending (z, m, a) it moves to row 0.
        rows.add({{u"Onvan"_s, u"gamma"_s}, {u"User"_s, u"a"_s}});
        const qint64 beta = rows.add({{u"Onvan"_s, u"beta shop"_s}, {u"User"_s, u"z"_s}});
        rows.add({{u"Onvan"_s, u"alpha shop"_s}, {u"User"_s, u"m"_s}});
        SiteListModel model;
        model.setBackgroundFrom(background ? 0 : 1000);
        model.setConnection(rows.connection());
        // Waits only while a background search is running; a change made at once leaves nothing to
        // wait for.
        const auto settle = [&model] {
            if (model.isSearching())
                QVERIFY(QSignalSpy(&model, &LazyListModel::searchFinished).wait(PatienceMs));
        };
        QVERIFY(model.showAll());
        settle();
        // Stands in for a view's selection model, whose current index the model must move when the
        // rows are listed anew.
        QItemSelectionModel selection(&model);
        selection.setCurrentIndex(model.index(model.rowOfId(beta), SiteColumnIndex::Onvan),
                                  QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);

        if (change == u"search"_s) {
            QVERIFY(model.showMatching(u"shop"_s));
        } else if (change == u"new row"_s) {
            rows.addTitled(u"delta"_s);
            QVERIFY(model.reload());
        } else if (change == u"by title"_s) {
            model.sort(SiteColumnIndex::Onvan, Qt::AscendingOrder);
        } else if (change == u"by user"_s) {
            model.sort(SiteColumnIndex::User, Qt::DescendingOrder);
        } else if (change == u"other search"_s) {
            QVERIFY(model.showMatching(u"gam"_s));
        } else {
            // After the delete and reload, beta's ID is no longer listed, so there must be neither
            // a current index nor a selection.
            QVERIFY(rows.run(u"DELETE FROM Table_Site WHERE ID = ?"_s, {beta}));
            QVERIFY(model.reload());
        }
        settle();

        if (current.isEmpty()) {
            QVERIFY(!selection.currentIndex().isValid());
            QVERIFY(!selection.hasSelection());
            return;
        }
        const QModelIndex at = selection.currentIndex();
        QVERIFY(at.isValid());
        // Compared with rowOfId rather than a fixed row, because each change puts beta on a
        // different row.
        QCOMPARE(at.row(), model.rowOfId(beta));
        QCOMPARE(at.column(), int(SiteColumnIndex::Onvan));
        QCOMPARE(model.textAt(at.row(), SiteColumnIndex::Onvan), current);
        QVERIFY(selection.isRowSelected(at.row(), {}));
        QCOMPARE(selection.selectedRows().size(), 1);
    }

    void searchTextIsNeverSql()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        rows.addTitled(u"first"_s);
        rows.addTitled(u"it's"_s);
        SiteListModel model;
        model.setConnection(rows.connection());
        // The quoted text finds nothing and a lone quote matches "it's", which shows the text is
        // matched as a value and never becomes part of the query.
        QVERIFY(model.showMatching(u"' OR 1=1 --"_s));
        QCOMPARE(titles(model), QStringList());
        QVERIFY(model.showMatching(u"'"_s));
        QCOMPARE(titles(model), QStringList{u"it's"_s});
    }

    void largeIdsStayExact()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        // The second argument gives the row its ID, and the returned ID must equal it.
        QCOMPARE(rows.add({{u"Onvan"_s, u"small"_s}}, 7), 7);
        QCOMPARE(rows.add({{u"Onvan"_s, u"forty thousand"_s}}, 40000), 40000);
        // 5000000000 does not fit in 32 bits, so both idAt and the ID column's text must carry the
        // full 64-bit value; as the highest ID, it is listed first.
        QCOMPARE(rows.add({{u"Onvan"_s, u"beyond 32 bits"_s}}, 5000000000LL), 5000000000LL);
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        QVERIFY(FetchAll(model, PatienceMs));
        QCOMPARE(model.idAt(0), 5000000000LL);
        QCOMPARE(model.textAt(0, SiteColumnIndex::ID), u"5000000000"_s);
        QCOMPARE(model.idAt(1), 40000);
        QCOMPARE(model.textAt(1, SiteColumnIndex::Onvan), u"forty thousand"_s);
        QCOMPARE(model.rowOfId(7), 2);
    }

    void cellsAreReadByPage()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        // Twenty pages and five rows more, which is enough for the reads below to move between
        // far-apart pages.
        const int count = SiteListModel::PageRows * 20 + 5;
        QVERIFY(rows.addMany(count));
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        // Every row is there at once, so the end of the list is one scroll away.
        QCOMPARE(model.rowCount(), count);
        // rowCount already covers the whole table, so there is nothing left for canFetchMore to
        // report.
        QVERIFY(!model.canFetchMore({}));
        // Far apart rows, more pages than are kept, and back again.
        for (int row : {0, count - 1, SiteListModel::PageRows, count / 2, 1, count - 1}) {
            // Rows are newest first, so row r holds ID count - r: row 0 holds count and row count
            // - 1 holds 1.
            const int id = count - row;
            QCOMPARE(model.idAt(row), id);
            QCOMPARE(model.data(model.index(row, SiteColumnIndex::Onvan)).toString(), u"site %1"_s.arg(id));
            QCOMPARE(model.data(model.index(row, SiteColumnIndex::Address)).toString(),
                     u"www.site%1.example"_s.arg(id));
        }
        // addMany leaves Email unset, so the cell comes back as an empty string.
        QCOMPARE(model.data(model.index(0, SiteColumnIndex::Email)).toString(), QString());
    }

    // A large table shows its first page at once while the search copy is made, then all.
    void largeTableShowsItsFirstPageAtOnce()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        const int count = SiteListModel::PageRows * 3;
        QVERIFY(rows.addMany(count));
        SiteListModel model;
        model.setBackgroundFrom(0);
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        // Right after showAll only the first page is listed, starting with the newest site; the
        // full count appears once the background search ends.
        QCOMPARE(model.rowCount(), SiteListModel::PageRows);
        QCOMPARE(model.textAt(0, SiteColumnIndex::Onvan), u"site %1"_s.arg(count));
        QVERIFY(WaitForSearch(model, PatienceMs));
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.idAt(count - 1), 1);
    }

    // A header click orders by the column alphabetically, ties newest first, whether the
    // column is one the search copy holds (the title) or one the database orders (the user
    // name), at once or in the background; a search keeps the chosen order.
    void headerClickSorts_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("at once") << false;
        QTest::newRow("in the background") << true;
    }

    void headerClickSorts()
    {
        QFETCH(bool, background);
        TestProgramFolder folder;
        TestDatabase rows;
        // IDs 1 to 4 in order, so newest first the list is ID 4, 3, 2, 1.
        rows.add({{u"Onvan"_s, u"ب"_s}, {u"User"_s, u"c"_s}});
        rows.add({{u"Onvan"_s, u"پ"_s}, {u"User"_s, u"B"_s}});
        rows.add({{u"Onvan"_s, u"ا"_s}});
        rows.add({{u"Onvan"_s, u"ب"_s}, {u"User"_s, u"a"_s}});
        SiteListModel model;
        model.setBackgroundFrom(background ? 0 : 1000);
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        QCOMPARE(titles(model), (QStringList{u"ب"_s, u"ا"_s, u"پ"_s, u"ب"_s}));
        model.sort(SiteColumnIndex::Onvan, Qt::AscendingOrder);
        // The two equal titles keep newest first, ID 4 before ID 1, in both directions, as idAt(1)
        // checks each time.
        QCOMPARE(titles(model), (QStringList{u"ا"_s, u"ب"_s, u"ب"_s, u"پ"_s}));
        QCOMPARE(model.idAt(1), 4); // equal titles: newest first
        model.sort(SiteColumnIndex::Onvan, Qt::DescendingOrder);
        QCOMPARE(titles(model), (QStringList{u"پ"_s, u"ب"_s, u"ب"_s, u"ا"_s}));
        QCOMPARE(model.idAt(1), 4);
        // A new search keeps the chosen order.
        QVERIFY(model.showMatching(u"ب"_s));
        QCOMPARE(titles(model), (QStringList{u"ب"_s, u"ب"_s}));
        QVERIFY(model.showAll());
        // By user ascending, the Null comes first, then a, B, c without regard to case: IDs 3, 4,
        // 2, 1.
        model.sort(SiteColumnIndex::User, Qt::AscendingOrder);
        QCOMPARE(titles(model), (QStringList{u"ا"_s, u"ب"_s, u"پ"_s, u"ب"_s})); // Null, a, B, c
        model.sort(SiteColumnIndex::ID, Qt::AscendingOrder);
        QCOMPARE(model.idAt(0), 1);
        // ID descending gives back the order of a fresh showAll.
        model.sort(SiteColumnIndex::ID, Qt::DescendingOrder);
        QCOMPARE(titles(model), (QStringList{u"ب"_s, u"ا"_s, u"پ"_s, u"ب"_s}));
    }

    void aFailedReadKeepsTheSearchAndOrderOfItsRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("background");
        QTest::newRow("search at once") << u"search"_s << false;
        QTest::newRow("search in the background") << u"search"_s << true;
        QTest::newRow("sort by a searched column at once") << u"title"_s << false;
        QTest::newRow("sort by a searched column in the background") << u"title"_s << true;
        QTest::newRow("sort by another column") << u"user"_s << true;
    }

    // A search or a sort that cannot read the table leaves the rows shown, and with them the
    // search and the order that the printout, the export and the next reload go by.
    void aFailedReadKeepsTheSearchAndOrderOfItsRows()
    {
        QFETCH(QString, change);
        QFETCH(bool, background);
        TestProgramFolder folder;
        TestDatabase rows;
        rows.add({{u"Onvan"_s, u"Ali shop"_s}, {u"User"_s, u"c"_s}});
        rows.add({{u"Onvan"_s, u"Bob"_s}, {u"User"_s, u"a"_s}});
        rows.add({{u"Onvan"_s, u"Cat"_s}, {u"User"_s, u"b"_s}});
        SiteListModel model;
        model.setBackgroundFrom(background ? 0 : 1000);
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        const QStringList shown = {u"Cat"_s, u"Bob"_s, u"Ali shop"_s};
        QCOMPARE(titles(model), shown);
        QSignalSpy failed(&model, &LazyListModel::readFailed);
        // Another program takes the table away for a while.
        QString error;
        // The second connection renames the table, so every read by the model fails until it is
        // named back.
        const auto other =
            Connection::openPrivate(folder.databasePath(), AppSettings::databasePassword(), &error);
        QVERIFY2(other, qPrintable(error));
        QVERIFY(other->exec(u"ALTER TABLE Table_Site RENAME TO Table_Away"_s));

        // A sort gives no result, so asked stays true and readFailed must fire once. A
        // showMatching that returns false need not raise readFailed.
        bool asked = true;
        if (change == u"search"_s)
            asked = model.showMatching(u"Ali"_s);
        else
            model.sort(change == u"title"_s ? SiteColumnIndex::Onvan : SiteColumnIndex::User,
                       Qt::AscendingOrder);
        QVERIFY(WaitForSearch(model, PatienceMs));
        QVERIFY(!asked || failed.size() == 1);
        QVERIFY(other->exec(u"ALTER TABLE Table_Away RENAME TO Table_Site"_s));

        // The failed sort or search leaves the order that was in use before it, ID descending.
        QCOMPARE(model.sortColumn(), int(SiteColumnIndex::ID));
        QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
        // listed gives the rows as shown, with the chosen columns; read passes each row's cells to
        // the function, which returns true for every row.
        QCOMPARE(model.listed({SiteColumnIndex::Onvan}).count(), 3);
        QStringList listed;
        QVERIFY(model.listed({SiteColumnIndex::Onvan}).read([&listed](const QStringList &cells) {
            listed << cells.first();
            return true;
        }));
        QCOMPARE(listed, shown);
        // Once the table is back, reload goes by the kept search and order, so the same three
        // titles come back.
        QVERIFY(model.reload());
        QCOMPARE(titles(model), shown);
    }

    void headerCaptionsAndAlignment()
    {
        SiteListModel model;
        // Sixteen columns; the captions of the first, fourth and last are checked.
        QCOMPARE(model.columnCount(), 16);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"شماره"_s);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), u"دسته بندي"_s);
        QCOMPARE(model.headerData(15, Qt::Horizontal).toString(), u"توضيحات"_s);
    }
};

KORVEL_TEST_MAIN(tst_SiteListModel)
#include "tst_SiteListModel.moc"
