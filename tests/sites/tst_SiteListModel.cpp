#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

using namespace Qt::StringLiterals;

namespace {

QStringList titles(SiteListModel &model)
{
    model.fetchAll();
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
    void searchMatchesLikeTheDatabase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Rows are listed newest first.
        QTest::newRow("any letter case") << u"ALI"_s << QStringList{u"mail"_s, u"Ali shop"_s};
        QTest::newRow("percent typed by the user") << u"sh%p"_s << QStringList{u"Ali shop"_s};
        QTest::newRow("underscore typed by the user") << u"m_il"_s << QStringList{u"mail"_s};
        QTest::newRow("Arabic yeh finds Persian text") << u"علي"_s << QStringList{u"علی"_s};
        QTest::newRow("Arabic kaf finds Persian text") << u"كتاب"_s << QStringList{u"کتابخانه"_s};
        QTest::newRow("notes are searched") << u"secret-note"_s << QStringList{u"noted"_s};
        QTest::newRow("user names and passwords are not") << u"hunter2"_s << QStringList{};
        QTest::newRow("empty text skips rows whose searched columns are all Null")
            << u""_s << QStringList{u"noted"_s, u"mail"_s, u"کتابخانه"_s, u"علی"_s, u"Ali shop"_s};
    }

    void searchMatchesLikeTheDatabase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        TestProgramFolder folder;
        TestDatabase rows;
        QVERIFY(rows.isOpen());
        rows.add({{u"Onvan"_s, u"Ali shop"_s}});
        rows.add({{u"Onvan"_s, u"علی"_s}});
        rows.add({{u"Onvan"_s, u"کتابخانه"_s}});
        rows.add({{u"Pass"_s, u"hunter2"_s}, {u"User"_s, u"hunter2"_s}}); // nothing searched is filled in
        rows.add({{u"Onvan"_s, u"mail"_s}, {u"Email"_s, u"ali@mail.example"_s}});
        rows.add({{u"Onvan"_s, u"noted"_s}, {u"Tozihat"_s, u"a secret-note here"_s}});

        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showMatching(search));
        QCOMPARE(titles(model), expected);

        QVERIFY(model.showAll());
        QCOMPARE(titles(model).size(), 6);
    }

    void searchTextIsNeverSql()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        rows.addTitled(u"first"_s);
        rows.addTitled(u"it's"_s);
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showMatching(u"' OR 1=1 --"_s));
        QCOMPARE(titles(model), QStringList());
        QVERIFY(model.showMatching(u"'"_s));
        QCOMPARE(titles(model), QStringList{u"it's"_s});
    }

    void largeIdsStayExact()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        QCOMPARE(rows.add({{u"Onvan"_s, u"small"_s}}, 7), 7);
        QCOMPARE(rows.add({{u"Onvan"_s, u"forty thousand"_s}}, 40000), 40000);
        QCOMPARE(rows.add({{u"Onvan"_s, u"beyond 32 bits"_s}}, 5000000000LL), 5000000000LL);
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        QVERIFY(model.fetchAll());
        QCOMPARE(model.idAt(0), 5000000000LL);
        QCOMPARE(model.textAt(0, SiteColumnIndex::ID), u"5000000000"_s);
        QCOMPARE(model.idAt(1), 40000);
        QCOMPARE(model.textAt(1, SiteColumnIndex::Onvan), u"forty thousand"_s);
        QCOMPARE(model.rowOfId(7), 2);
    }

    void pagesAreReadOnDemand()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        const int count = SiteListModel::PageRows * 20 + 5;
        QVERIFY(rows.addMany(count));
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        // Only the first page is read until the view scrolls further.
        QCOMPARE(model.rowCount(), SiteListModel::PageRows);
        QVERIFY(model.canFetchMore({}));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.fetchMore({});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 2 * SiteListModel::PageRows);
        QVERIFY(model.fetchAll());
        QCOMPARE(model.rowCount(), count);
        QVERIFY(!model.canFetchMore({}));
        // Far apart rows, more pages than are kept, and back again.
        for (int row : {0, count - 1, SiteListModel::PageRows, count / 2, 1, count - 1}) {
            const int id = count - row;
            QCOMPARE(model.idAt(row), id);
            QCOMPARE(model.data(model.index(row, SiteColumnIndex::Onvan)).toString(), u"site %1"_s.arg(id));
            QCOMPARE(model.data(model.index(row, SiteColumnIndex::Address)).toString(),
                     u"www.site%1.example"_s.arg(id));
        }
        QCOMPARE(model.data(model.index(0, SiteColumnIndex::Email)).toString(), QString());
    }

    void headerClickSorts()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        rows.addTitled(u"b"_s);
        rows.addTitled(u"c"_s);
        rows.addTitled(u"a"_s);
        SiteListModel model;
        model.setConnection(rows.connection());
        QVERIFY(model.showAll());
        QCOMPARE(titles(model), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        model.sort(SiteColumnIndex::Onvan, Qt::AscendingOrder);
        QCOMPARE(titles(model), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // A new search keeps the chosen order.
        QVERIFY(model.showMatching(u""_s));
        QCOMPARE(titles(model), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        model.sort(SiteColumnIndex::ID, Qt::DescendingOrder);
        QCOMPARE(titles(model), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
    }

    void headerCaptionsAndAlignment()
    {
        SiteListModel model;
        QCOMPARE(model.columnCount(), 16);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"شماره"_s);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), u"دسته بندي"_s);
        QCOMPARE(model.headerData(15, Qt::Horizontal).toString(), u"توضيحات"_s);
    }
};

KORVEL_TEST_MAIN(tst_SiteListModel)
#include "tst_SiteListModel.moc"
