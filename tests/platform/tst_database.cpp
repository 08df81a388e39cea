// korvel-test: threads
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "db/Statement.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"

#include <QFile>
#include <atomic>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;

// The encrypted database for real: the shipped file, its keys, and single-row writes.
class DatabaseTest : public QObject
{
    Q_OBJECT

private:
    // Puts sites with fixed IDs into the database, as a list of older entries would hold them.
    static void insertSites(const QList<qint64> &ids)
    {
        // Each call opens its own connection using DatabaseFilePath() and the password setting. A
        // failing QVERIFY returns only from this helper, so the calling test carries on and fails
        // at its later comparisons.
        auto db = Connection::open(DatabaseFilePath(), AppSettings::databasePassword());
        QVERIFY(db);
        Statement insert(db, u"INSERT INTO Table_Site (ID, Onvan, Address, Mozoo) VALUES (?, ?, ?, ?)"_s);
        for (qint64 id : ids) {
            QVERIFY(insert.reset());
            QVERIFY(insert.bindAll({id, u"site %1"_s.arg(id), u"www.s%1.example"_s.arg(id), u"عمومی"_s}));
            QVERIFY(insert.run());
        }
    }

    // Reads Onvan from every row through a fresh DataControl, in recordset order; the expected
    // lists in the tests follow ascending ID. If the table cannot be read, the result is the
    // single entry "<unreadable>", so a comparison fails visibly instead of matching an empty
    // list.
    static QStringList titles()
    {
        DataControl control(u"Table_Site"_s);
        QStringList result;
        if (!control.refresh())
            return {u"<unreadable>"_s};
        for (auto &rs = control.recordset(); !rs.isEof(); rs.moveNext())
            result << rs.text(u"Onvan"_s);
        return result;
    }

private slots:
    // Each row names a table and its full column list. The test compares fieldNames() as a whole
    // list, so both names and order must match, including Table_User having no ID column.
    void shippedDatabaseHasTheFiveTablesInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("user") << u"Table_User"_s
                              << QStringList{u"UserName"_s, u"Password"_s, u"Question"_s, u"Answer"_s};
        QTest::newRow("site") << u"Table_Site"_s
                              << QStringList{u"ID"_s,      u"Onvan"_s,    u"Address"_s,   u"Mozoo"_s,
                                             u"Email"_s,   u"Modir"_s,    u"Mobile"_s,    u"User"_s,
                                             u"Pass"_s,    u"Telegram"_s, u"Instagram"_s, u"Facebook"_s,
                                             u"Twitter"_s, u"Linkedin"_s, u"Rss"_s,       u"Tozihat"_s};
        QTest::newRow("category") << u"Table_Category"_s << QStringList{u"ID"_s, u"Category"_s};
        QTest::newRow("contact") << u"Table_Contact"_s
                                 << QStringList{u"ID"_s,   u"Name"_s,    u"Group"_s, u"Mobile"_s,
                                                u"Home"_s, u"Office"_s,  u"Email"_s, u"Site"_s,
                                                u"Job"_s,  u"Address"_s, u"Image"_s};
        QTest::newRow("news") << u"Table_News"_s << QStringList{u"ID"_s, u"Onvan"_s, u"Address"_s};
    }

    void shippedDatabaseHasTheFiveTablesInOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // Each test builds its TestProgramFolder before any DataControl or Connection and keeps it
        // alive until the test ends.
        TestProgramFolder folder;
        QVERIFY(folder.isValid());
        DataControl control(table);
        // When refresh() fails, lastError() goes into the test log, so a missing table shows its
        // message rather than a bare false.
        QVERIFY2(control.refresh(), qPrintable(control.lastError()));
        QCOMPARE(control.recordset().fieldNames(), columns);
    }

    void shippedDatabaseHoldsOneUser()
    {
        TestProgramFolder folder;
        DataControl users(u"Table_User"_s);
        QVERIFY(users.refresh());
        // Exactly one user row is expected, and its UserName must not be empty.
        QCOMPARE(users.recordset().recordCount(), 1);
        QVERIFY(!users.recordset().text(u"UserName"_s).isEmpty());
    }

    void fileIsEncrypted()
    {
        TestProgramFolder folder;
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The raw bytes must neither start with the plain SQLite header nor hold a table name in
        // clear text; either would be readable in an unencrypted file.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains("Table_Site"));
    }

    // There are three ways to fail: the right file with a wrong password, a name with no file
    // behind it, and 4096 bytes of 'x' that are not a database. cause is the phrase the error must
    // hold beside the file name.
    void openFailuresNameTheFileAndTheCause_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("cause");
        QTest::newRow("wrong password")
            << u"KVDB.mdb"_s << u"not-the-password"_s << QByteArray() << u"رمز بانک اطلاعات اشتباه است"_s;
        QTest::newRow("missing file") << u"gone.mdb"_s << QString() << QByteArray() << u"وجود ندارد"_s;
        QTest::newRow("not a database")
            << u"notes.mdb"_s << QString() << QByteArray(4096, 'x') << u"بانک اطلاعات کورول نيست"_s;
    }

    void openFailuresNameTheFileAndTheCause()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, password);
        QFETCH(QByteArray, contents);
        QFETCH(QString, cause);
        TestProgramFolder folder;
        // Empty contents writes nothing, so "gone.mdb" stays absent and "KVDB.mdb" is left as the
        // folder holds it.
        if (!contents.isEmpty()) {
            QFile file(folder.file(fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        DataControl control(u"Table_User"_s);
        control.setDatabaseFile(folder.file(fileName));
        // isNull, not isEmpty, tells the rows apart: QString() leaves the control on the password
        // setting, and a non-null string replaces it.
        if (!password.isNull())
            control.setPassword(password);
        QVERIFY(!control.refresh());
        QVERIFY2(control.lastError().contains(fileName), qPrintable(control.lastError()));
        QVERIFY2(control.lastError().contains(cause), qPrintable(control.lastError()));
        // A failed refresh must leave the recordset with zero rows.
        QCOMPARE(control.recordset().recordCount(), 0);
        // This runs on every row: trying to open a missing file must not create it.
        QVERIFY(!QFile::exists(folder.file(u"gone.mdb"_s)));
    }

    void aDatabaseWithoutTheTableNamesTheFile()
    {
        // Opens with the right password, but is not a Korvel database.
        TestProgramFolder folder;
        const QString other = folder.file(u"other.mdb"_s);
        {
            // The inner scope ends this connection before DataControl opens the same file. The
            // file gets the right password but holds only a Notes table.
            auto db = Connection::openPrivate(other, AppSettings::databasePassword(), nullptr, true);
            QVERIFY(db);
            QVERIFY(db->exec(u"CREATE TABLE Notes (Text TEXT)"_s));
        }
        DataControl control(u"Table_User"_s);
        control.setDatabaseFile(other);
        // The failure must name both the file and the table it could not find.
        QVERIFY(!control.refresh());
        QVERIFY2(control.lastError().contains(u"other.mdb"_s), qPrintable(control.lastError()));
        QVERIFY2(control.lastError().contains(u"Table_User"_s), qPrintable(control.lastError()));
        // countAll() reports failure as -1 rather than 0, and its error names the file again.
        QCOMPARE(control.countAll(), -1);
        QVERIFY2(control.lastError().contains(u"other.mdb"_s), qPrintable(control.lastError()));
    }

    void passwordComesFromTheSetting()
    {
        TestProgramFolder folder;
        // A different password in the setting must stop a fresh control from opening the file.
        // Writing an empty value afterwards brings back the default password, and a second control
        // opens the file.
        QVERIFY(AppSettings::setValue(AppSettings::DatabasePassword, u"other"_s));
        DataControl wrong(u"Table_User"_s);
        QVERIFY(!wrong.refresh());
        QVERIFY(AppSettings::setValue(AppSettings::DatabasePassword, QString()));
        DataControl right(u"Table_User"_s);
        QVERIFY(right.refresh());
    }

    void lookupByIdTouchesOnlyThatRow_data()
    {
        // With 5, 15, 25, 50 and 105 all present, a lookup matching more than the exact ID would
        // return several rows and fail the count of 1. 40000 is above 32767, the largest signed
        // 16-bit value.
        QTest::addColumn<qint64>("id");
        QTest::newRow("5") << qint64(5);
        QTest::newRow("15") << qint64(15);
        QTest::newRow("50") << qint64(50);
        QTest::newRow("105") << qint64(105);
        QTest::newRow("above 16 bits") << qint64(40000);
    }

    void lookupByIdTouchesOnlyThatRow()
    {
        QFETCH(qint64, id);
        TestProgramFolder folder;
        insertSites({5, 15, 25, 50, 105, 40000});

        DataControl control(u"Table_Site"_s);
        // findById must leave exactly one row, and update() must write only that row. For id 15,
        // the titles become "site 5", "changed", "site 25", "site 50", "site 105", "site 40000".
        QVERIFY(control.findById(id));
        QCOMPARE(control.recordset().recordCount(), 1);
        QCOMPARE(control.recordset().field(u"ID"_s).toLongLong(), id);
        QVERIFY(control.recordset().setField(u"Onvan"_s, u"changed"_s));
        QVERIFY(control.recordset().update());

        QStringList expected;
        for (qint64 other : {5, 15, 25, 50, 105, 40000})
            expected << (other == id ? u"changed"_s : u"site %1"_s.arg(other));
        QCOMPARE(titles(), expected);

        // The row is fetched again before the delete. Every other title reads "site N", so
        // removing "changed" from the expected list drops only the deleted row.
        QVERIFY(control.findById(id));
        QVERIFY(control.recordset().deleteCurrent());
        expected.removeAll(u"changed"_s);
        QCOMPARE(titles(), expected);
    }

    void lookupOfAVanishedRowChangesNothing()
    {
        TestProgramFolder folder;
        insertSites({5, 15});
        DataControl stale(u"Table_Site"_s);
        // Both controls read ID 5. After the second control deletes it, the first still holds the
        // row in memory.
        QVERIFY(stale.findById(5));

        DataControl other(u"Table_Site"_s);
        QVERIFY(other.findById(5));
        QVERIFY(other.recordset().deleteCurrent());

        // The first window still holds the row; its write must fail, not report success.
        QVERIFY(stale.recordset().setField(u"Onvan"_s, u"ghost"_s));
        // The stale update must fail with an error text. findById then still returns true, but
        // with zero rows and the recordset at EOF, so deleteCurrent() has nothing to remove and
        // fails. Only "site 15" is left.
        QVERIFY(!stale.recordset().update());
        QVERIFY(!stale.recordset().lastError().isEmpty());
        QVERIFY(stale.findById(5));
        QCOMPARE(stale.recordset().recordCount(), 0);
        QVERIFY(stale.recordset().isEof());
        QVERIFY(!stale.recordset().deleteCurrent());
        QCOMPARE(titles(), QStringList{u"site 15"_s});
    }

    void addSetsColumnsByPositionAndTheDatabaseAssignsTheId()
    {
        TestProgramFolder folder;
        DataControl control(u"Table_Site"_s);
        QVERIFY(control.refresh());
        auto &rs = control.recordset();
        // addNew starts an empty row. Positions 1 to 3 are Onvan, Address and Mozoo, and position
        // 0, the ID, is left for the database to assign.
        rs.addNew();
        const QStringList values = {u"کورول"_s, u"www.korvel.example"_s, u"نرم افزار"_s};
        for (int i = 0; i < values.size(); ++i)
            QVERIFY(rs.setField(i + 1, values.at(i)));
        QVERIFY2(rs.update(), qPrintable(rs.lastError()));
        // After update(), the assigned ID must be readable from position 0; a second control then
        // finds the row by that ID.
        const qint64 id = rs.field(0).toLongLong();
        QVERIFY(id > 0);

        DataControl reread(u"Table_Site"_s);
        QVERIFY(reread.findById(id));
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(reread.recordset().text(i + 1), values.at(i));
        // Columns never set stay NULL, not empty text.
        QVERIFY(reread.recordset().field(u"Email"_s).isNull());
    }

    void aWriteThatCannotReachTheFileIsReportedAndChangesNothing()
    {
        TestProgramFolder folder;
        insertSites({7});
        // Another program holds the write lock on the file meanwhile.
        auto holder = Connection::openPrivate(folder.databasePath(), AppSettings::databasePassword());
        QVERIFY(holder);
        // BEGIN IMMEDIATE on this second connection takes the write lock and holds it until the
        // ROLLBACK below.
        QVERIFY(holder->exec(u"BEGIN IMMEDIATE"_s));

        DataControl control(u"Table_Site"_s);
        // Reading still works under the lock: the row is found and can be edited in memory.
        QVERIFY(control.findById(7));
        QCOMPARE(control.recordset().recordCount(), 1);
        QVERIFY(control.recordset().setField(u"Onvan"_s, u"changed"_s));
        // The write fails with an error text, and the recordset keeps the stored "site 7" instead
        // of the unsaved edit.
        QVERIFY(!control.recordset().update());
        QVERIFY(!control.recordset().lastError().isEmpty());
        QCOMPARE(control.recordset().text(u"Onvan"_s), u"site 7"_s);

        // Adding a row and deleting fail the same way while the lock is held. After ROLLBACK, the
        // table holds only the original row.
        control.recordset().addNew();
        QVERIFY(control.recordset().setField(1, u"new"_s));
        QVERIFY(!control.recordset().update());
        QVERIFY(!control.recordset().deleteCurrent());
        QVERIFY(holder->exec(u"ROLLBACK"_s));
        QCOMPARE(titles(), QStringList{u"site 7"_s});
    }

    void userRowWithoutIdIsChangedInPlace()
    {
        TestProgramFolder folder;
        DataControl users(u"Table_User"_s);
        QVERIFY(users.refresh());
        // Table_User has no ID column, so update() has to change the single row in place.
        // Positions 0 and 1 are UserName and Password, following the table's column order.
        const QString name = users.recordset().text(0);
        QVERIFY(users.recordset().setField(1, u"new secret"_s));
        QVERIFY(users.recordset().update());

        DataControl reread(u"Table_User"_s);
        QVERIFY(reread.refresh());
        // The re-read must show one row, not a copy beside the old one, with the name kept and the
        // password replaced.
        QCOMPARE(reread.recordset().recordCount(), 1);
        QCOMPARE(reread.recordset().text(0), name);
        QCOMPARE(reread.recordset().text(1), u"new secret"_s);
    }

    void searchTextIsAlwaysAParameter()
    {
        TestProgramFolder folder;
        insertSites({1, 2});
        DataControl control(u"Table_Site"_s);
        // The search text is bound to the ? and used only as a LIKE pattern, so its quote and
        // comment characters match no title.
        QVERIFY(control.select(u"Onvan LIKE ?"_s, {u"%' OR 1=1 --"_s}));
        QCOMPARE(control.recordset().recordCount(), 0);
        // "%1" matches titles ending in 1, which is only "site 1". countAll() ignores the last
        // select's filter and counts both rows.
        QVERIFY(control.select(u"Onvan LIKE ?"_s, {u"%1"_s}));
        QCOMPARE(control.recordset().recordCount(), 1);
        QCOMPARE(control.countAll(), qint64(2));
    }

    // The list's search reads on a thread of its own through the window's connection: each
    // thread's failure is told with its own cause, never with the other's.
    void failuresOnASharedConnectionKeepTheirOwnCause()
    {
        TestProgramFolder folder;
        QString error;
        // Both threads use this one connection and build their own statements on it. Each error
        // text must come from the thread's own statement, never from the other thread's failure.
        const auto connection = Connection::open(DatabaseFilePath(), AppSettings::databasePassword(), &error);
        QVERIFY2(connection, qPrintable(error));
        struct Failure
        {
            QString missingTable;
            QString stepSql;
            QVariant value;
            QString stepCause;
        };
        // Each failure pairs a table that does not exist with a step that fails for a distinct
        // reason: abs() of the smallest 64-bit integer overflows, and a zeroblob of 2^40 bytes
        // exceeds the largest blob SQLite allows.
        const Failure failures[] = {
            {u"missing_a"_s, u"SELECT abs(?)"_s, QVariant(std::numeric_limits<qint64>::min()),
             u"integer overflow"_s},
            {u"missing_b"_s, u"SELECT zeroblob(?)"_s, QVariant(qint64(1) << 40), u"string or blob too big"_s},
        };
        // Both threads increment this counter, so it is atomic. It counts every check that saw no
        // error or the wrong cause.
        std::atomic<int> wrongCauses{0};
        // Each pass first prepares a SELECT on the missing table, which must be invalid and name
        // that table. It then binds and steps, which must end in Step::Error with the expected
        // cause. 2000 passes per thread give the two threads' failures many chances to interleave.
        auto fail = [&](const Failure &failure) {
            for (int i = 0; i < 2000; ++i) {
                const Statement missing(connection, u"SELECT * FROM "_s + failure.missingTable);
                if (missing.isValid() || !missing.errorText().contains(failure.missingTable))
                    ++wrongCauses;
                Statement step(connection, failure.stepSql);
                if (!step.bind(1, failure.value) || step.step() != Statement::Step::Error ||
                    !step.errorText().contains(failure.stepCause))
                    ++wrongCauses;
            }
        };
        // The second failure runs on its own thread while this thread runs the first. join() comes
        // before the counter is read, so every increment is counted.
        std::thread other(fail, failures[1]);
        fail(failures[0]);
        other.join();
        QCOMPARE(wrongCauses.load(), 0);
    }
};

KORVEL_TEST_MAIN(DatabaseTest)
#include "tst_database.moc"
