/*
 * Tests DatabaseCheck and DatabaseProblem on database files in a TestProgramFolder, which each
 * test changes or breaks first. A check returns a DatabaseProblem whose kind, table and column the
 * tests compare, and whose user texts must name the file. A FileDigest taken before and after each
 * file check shows that the check leaves the file's bytes as they were. Layout checks run both on
 * the changed file opened alone and on it attached under a schema name to the sound database.
 * Further tests map engine result codes to kinds and require every kind to be told in Persian
 * without the engine's words or the file's folder.
 */
#include "FileDigest.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/DatabaseProblem.h"
#include "db/Statement.h"
#include "db/TableLayout.h"
#include "settings/AppSettings.h"

#include <QFile>

using namespace Qt::StringLiterals;

using Kind = DatabaseProblem::Kind;

// The checks of a database against the program's table layout and of its integrity, over
// real encrypted files broken on purpose.
class DatabaseCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh folder's database must pass DatabaseCheck::file with no problem; on failure the
    // problem's detail is printed.
    void theShippedDatabaseIsSoundAndOfTheCurrentLayout()
    {
        TestProgramFolder folder;
        QVERIFY(folder.isValid());
        const DatabaseProblem problem =
            DatabaseCheck::file(folder.databasePath(), AppSettings::databasePassword());
        QVERIFY2(problem.isNone(), qPrintable(problem.detail()));
    }

    // Looking up table_site finds Table_Site, so find ignores letter case; an unknown table gives
    // a null result.
    void theLayoutNamesFiveTablesWithTheirColumnsInOrder()
    {
        QStringList tables;
        for (const TableLayout &table : TableLayout::current())
            tables << table.name;
        QCOMPARE(tables, (QStringList{u"Table_User"_s, u"Table_Site"_s, u"Table_Category"_s,
                                      u"Table_Contact"_s, u"Table_News"_s}));
        QCOMPARE(TableLayout::find(u"table_site"_s)->columns.size(), 16);
        QCOMPARE(TableLayout::find(u"Table_User"_s)->columns.first(), u"UserName"_s);
        QVERIFY(!TableLayout::find(u"Table_Notes"_s));
    }

    // One row per layout table drops that table whole. The other rows drop a single column,
    // rebuild a table in another order, or put a view under a table's name.
    void aChangedLayoutIsToldByWhatIsMissing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const TableLayout &table : TableLayout::current())
            QTest::addRow("%s missing", qPrintable(table.name))
                << u"DROP TABLE \"%1\""_s.arg(table.name) << int(Kind::MissingTable) << table.name
                << QString();
        QTest::newRow("password column missing")
            << u"ALTER TABLE Table_User DROP COLUMN Password"_s << int(Kind::MissingColumn) << u"Table_User"_s
            << u"Password"_s;
        QTest::newRow("last site column missing")
            << u"ALTER TABLE Table_Site DROP COLUMN Tozihat"_s << int(Kind::MissingColumn) << u"Table_Site"_s
            << u"Tozihat"_s;
        // ColumnOrder names the table but leaves the column empty.
        QTest::newRow("columns out of order")
            << u"DROP TABLE Table_News; CREATE TABLE Table_News (ID INTEGER PRIMARY KEY, Address TEXT, Onvan TEXT)"_s
            << int(Kind::ColumnOrder) << u"Table_News"_s << QString();
        // The renamed table stays in the file, so only the name Table_Category now points at a
        // view.
        QTest::newRow("a view in place of a table")
            << u"ALTER TABLE Table_Category RENAME TO Old; CREATE VIEW Table_Category AS SELECT * FROM Old"_s
            << int(Kind::NotATable) << u"Table_Category"_s << QString();
    }

    void aChangedLayoutIsToldByWhatIsMissing()
    {
        QFETCH(QString, change);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestProgramFolder folder;
        {
            // The TestDatabase ends with this scope, before releaseUnused is called and before the
            // file is digested and checked.
            TestDatabase db;
            QVERIFY2(db.connection()->exec(change), qPrintable(db.connection()->lastErrorText()));
        }
        Connection::releaseUnused();
        // Compared at the end to show that checking writes nothing to the file.
        const QByteArray before = FileDigest(folder.databasePath());

        const DatabaseProblem problem =
            DatabaseCheck::file(folder.databasePath(), AppSettings::databasePassword());
        QCOMPARE(int(problem.kind()), kind);
        QCOMPARE(problem.table(), table);
        QCOMPARE(problem.column(), column);
        // The opening text must give the file name KVDB.mdb and the table, and also the column
        // when one is missing.
        QVERIFY(problem.openText().contains(u"KVDB.mdb"_s));
        QVERIFY(problem.openText().contains(table));
        if (!column.isEmpty())
            QVERIFY(problem.openText().contains(column));
        QCOMPARE(FileDigest(folder.databasePath()), before);
    }

    // Files from outside are held to plain tables; files read by column name to the columns alone;
    // an attached database is checked under its own name.
    void theRulesOfALayoutCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("onlyPlainTables");
        QTest::addColumn<bool>("columnsInOrder");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        // Each change adds an object that is not a plain table, or moves ID from the first column
        // to the last.
        const QString trigger = u"CREATE TRIGGER spy AFTER INSERT ON Table_Site BEGIN SELECT 1; END"_s;
        const QString view = u"CREATE VIEW all_sites AS SELECT * FROM Table_Site"_s;
        const QString virtualTable = u"CREATE VIRTUAL TABLE words USING fts4(word)"_s;
        const QString reordered =
            u"DROP TABLE Table_News; "
            u"CREATE TABLE Table_News (Address TEXT, Onvan TEXT, ID INTEGER PRIMARY KEY)"_s;
        // None with an empty name: a trigger is allowed when plain tables are not required.
        QTest::newRow("a trigger, own file") << trigger << false << true << int(Kind::None) << QString();
        QTest::newRow("a trigger, from outside")
            << trigger << true << true << int(Kind::ForeignObject) << u"spy"_s;
        QTest::newRow("a view, from outside")
            << view << true << true << int(Kind::ForeignObject) << u"all_sites"_s;
        QTest::newRow("a virtual table, from outside")
            << virtualTable << true << true << int(Kind::ForeignObject) << u"words"_s;
        QTest::newRow("columns reordered, written by position")
            << reordered << false << true << int(Kind::ColumnOrder) << u"Table_News"_s;
        // When columns are read by name their order does not matter, so the same reordering gives
        // no problem.
        QTest::newRow("columns reordered, read by name")
            << reordered << true << false << int(Kind::None) << QString();
    }

    void theRulesOfALayoutCheck()
    {
        QFETCH(QString, change);
        QFETCH(bool, onlyPlainTables);
        QFETCH(bool, columnsInOrder);
        QFETCH(int, kind);
        QFETCH(QString, named);
        TestProgramFolder folder;
        // The change goes into a copy, which leaves the shipped file sound for the attach below.
        const QString other = folder.file(u"other.mdb"_s);
        QVERIFY(QFile::copy(folder.databasePath(), other));
        {
            TestDatabase db(other);
            QVERIFY2(db.connection()->exec(change), qPrintable(db.connection()->lastErrorText()));
        }
        Connection::releaseUnused();

        // The changed file checked as the one opened, and as one attached to the sound database.
        auto opened = Connection::openPrivate(other, AppSettings::databasePassword());
        QVERIFY(opened);
        const DatabaseProblem asMain =
            DatabaseCheck::layout(opened, TableLayout::current(),
                                  {.columnsInOrder = columnsInOrder, .onlyPlainTables = onlyPlainTables});
        auto sound = Connection::openPrivate(folder.databasePath(), AppSettings::databasePassword());
        // The copy is attached as schema other, and asAttached checks it through the schema
        // option; both results must agree with the row.
        Statement attach(sound, u"ATTACH DATABASE ? AS other"_s);
        QVERIFY(attach.bind(1, other) && attach.run());
        const DatabaseProblem asAttached = DatabaseCheck::layout(
            sound, TableLayout::current(),
            {.schema = u"other"_s, .columnsInOrder = columnsInOrder, .onlyPlainTables = onlyPlainTables});
        // With default options the sound main file must still pass while the changed copy is
        // attached beside it.
        QVERIFY(DatabaseCheck::layout(sound).isNone());
        for (const DatabaseProblem &problem : {asMain, asAttached}) {
            QVERIFY2(int(problem.kind()) == kind, qPrintable(problem.detail()));
            QCOMPARE(problem.table(), named);
            if (!named.isEmpty())
                QVERIFY(problem.chosenFileText().contains(u"«"_s + named + u"»"_s));
        }
    }

    void aBrokenFileIsToldByItsCause_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<int>("kind");
        QTest::newRow("zero bytes") << u"empty"_s << int(Kind::Damaged);
        QTest::newRow("cut in half") << u"truncate"_s << int(Kind::Damaged);
        QTest::newRow("a page overwritten") << u"scribble"_s << int(Kind::Damaged);
        QTest::newRow("not a database") << u"text"_s << int(Kind::NotADatabase);
        QTest::newRow("wrong password") << u"password"_s << int(Kind::NotADatabase);
        QTest::newRow("missing") << u"remove"_s << int(Kind::FileMissing);
        QTest::newRow("older format") << u"older"_s << int(Kind::OlderFormat);
    }

    void aBrokenFileIsToldByItsCause()
    {
        QFETCH(QString, breakage);
        QFETCH(int, kind);
        TestProgramFolder folder;
        // Each row breaks the file in one way; the older and password rows leave it whole and
        // instead check another file or use another password.
        const QString path = folder.databasePath();
        {
            // Enough rows that the file spans many pages.
            TestDatabase db;
            QVERIFY(db.addMany(2000));
            if (breakage == u"older"_s) {
                // The older copy is written while the TestDatabase is still open.
                QVERIFY2(db.exportInOlderFormat(folder.file(u"older.mdb"_s)), qPrintable(db.error()));
            }
        }
        Connection::releaseUnused();
        QString password = AppSettings::databasePassword();
        QString checked = path;
        // The size is taken before any breakage, and truncate and scribble work from it.
        const qint64 size = QFileInfo(path).size();
        if (breakage == u"empty"_s) {
            QVERIFY(QFile::resize(path, 0));
        } else if (breakage == u"truncate"_s) {
            // For example, a 1,000,000-byte file is cut to 500,000 bytes.
            QVERIFY(QFile::resize(path, size / 2));
        } else if (breakage == u"scribble"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Writes 64 bytes starting 100 bytes into the third-last 4096-byte block: for a
            // 409,600-byte file that is offset 397,412.
            QVERIFY(file.seek(size - 4096 * 3 + 100));
            QVERIFY(file.write(QByteArray(64, 'x')) == 64);
        } else if (breakage == u"text"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 8192 'x' bytes replace the whole file, so no byte of the database is left.
            file.write(QByteArray(8192, 'x'));
        } else if (breakage == u"password"_s) {
            // The file stays intact; a wrong password is expected to give the same kind as a file
            // of text.
            password = u"not the password"_s;
        } else if (breakage == u"remove"_s) {
            QVERIFY(QFile::remove(path));
        } else if (breakage == u"older"_s) {
            checked = folder.file(u"older.mdb"_s);
        }
        // Taken after the breakage, so for remove it digests a missing path, and the check must
        // leave that path as it found it.
        const QByteArray before = FileDigest(checked);

        const DatabaseProblem problem = DatabaseCheck::file(checked, password);
        QVERIFY2(int(problem.kind()) == kind, qPrintable(problem.detail()));
        // The opening text names whichever file was checked, such as older.mdb for the older row.
        QVERIFY(problem.openText().contains(QFileInfo(checked).fileName()));
        QCOMPARE(FileDigest(checked), before);
    }

    void everyCauseIsToldInPersianWithoutTheEnginesWords_data()
    {
        QTest::addColumn<int>("kind");
        // Every kind from FileMissing to Other inclusive gets a row, which takes the enum's values
        // between them as consecutive.
        for (int kind = int(Kind::FileMissing); kind <= int(Kind::Other); ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }

    void everyCauseIsToldInPersianWithoutTheEnginesWords()
    {
        QFETCH(int, kind);
        // The detail is engine text and the path has a folder; each of the three texts must show
        // only «KVDB.mdb» and the Persian words looked for, with neither of those.
        const DatabaseProblem problem(Kind(kind), u"/data/KVDB.mdb"_s, u"database is locked"_s);
        for (const QString &text : {problem.openText(), problem.readText(), problem.writeText()}) {
            QVERIFY(text.contains(u"«KVDB.mdb»"_s));
            QVERIFY(!text.contains(u"database"_s));
            QVERIFY(!text.contains(u"/data"_s));
            QVERIFY(text.contains(u"بانک اطلاعات"_s));
        }
        // The cause must not be empty for any kind in the range.
        QVERIFY(!problem.cause().isEmpty());
    }

    void resultCodesMapToTheirCauses_data()
    {
        QTest::addColumn<int>("resultCode");
        QTest::addColumn<int>("kind");
        QTest::newRow("busy") << 5 << int(Kind::Locked);
        QTest::newRow("locked") << 6 << int(Kind::Locked);
        QTest::newRow("read-only") << 8 << int(Kind::ReadOnly);
        // The primary code stays in the low byte: 8 | (1 << 8) is 264 and must map to ReadOnly
        // like 8, and 10 | (2 << 8) is 522 and must map to IoError.
        QTest::newRow("read-only, extended") << (8 | (1 << 8)) << int(Kind::ReadOnly);
        QTest::newRow("I/O error, short read") << (10 | (2 << 8)) << int(Kind::IoError);
        QTest::newRow("corrupt") << 11 << int(Kind::Damaged);
        QTest::newRow("disk full") << 13 << int(Kind::DiskFull);
        QTest::newRow("not a database") << 26 << int(Kind::NotADatabase);
        // 19 has no cause of its own and falls to Other, while 101, a normal end, is no problem at
        // all.
        QTest::newRow("constraint") << 19 << int(Kind::Other);
        QTest::newRow("done") << 101 << int(Kind::None);
    }

    void resultCodesMapToTheirCauses()
    {
        QFETCH(int, resultCode);
        QFETCH(int, kind);
        // The path argument here is only a file name, and the detail is empty.
        QCOMPARE(int(DatabaseProblem::fromResultCode(resultCode, u"KVDB.mdb"_s, {}).kind()), kind);
    }
};

KORVEL_TEST_MAIN(DatabaseCheckTest)
#include "tst_DatabaseCheck.moc"
