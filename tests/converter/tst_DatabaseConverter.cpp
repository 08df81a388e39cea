// korvel-test: timeout 400
#include "ConverterFixture.h"
#include "DatabaseConverter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "db/DatabaseCheck.h"
#include "db/TableLayout.h"

#include <QDir>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Layout 2 means the 1-to-2 conversion; any other value gives 2-to-3.
const Conversion &conversionTo(int layout)
{
    return layout == 2 ? Conversion::version1To2() : Conversion::version2To3();
}

// Converts `oldFile` into `target`; the error of the first step that failed, or empty.
QString convert(int toLayout, const QString &oldFile, const QString &target)
{
    DatabaseConverter converter(conversionTo(toLayout));
    QString error;
    // The three steps must run in this order; && stops at the first failure, leaving that step's
    // message in error.
    if (converter.analyse(oldFile, &error) && converter.copyAll(&error) && converter.save(target, &error))
        return {};
    // A failure that set no message still yields non-empty text, so an empty result always means
    // success.
    return error.isEmpty() ? u"failed without a cause"_s : error;
}

// The tables a conversion copies.
const QStringList CopiedTables{u"Table_User"_s, u"Table_Site"_s, u"Table_Category"_s, u"Table_Contact"_s};

// Rows come in rowid order, so two files can be compared row by row.
QList<QStringList> allRows(const QString &file, const QString &table)
{
    TestDatabase db(file);
    return db.rows(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table));
}

} // namespace

class tst_DatabaseConverter : public QObject
{
    Q_OBJECT

private slots:
    void siteColumnsFollowTheMapping_data();
    void siteColumnsFollowTheMapping();
    void everyTableIsCopiedWithNewKeys_data();
    void everyTableIsCopiedWithNewKeys();
    void aSecondConversionGivesTheSameRows();
    void badOldFilesAreRefusedWithTheirCause_data();
    void badOldFilesAreRefusedWithTheirCause();
    void aMissingTemplateIsTold();
    void theTemplateIsReadFromTheInstallation();
    void anUnwritableTargetIsToldAndTheSaveCanBeTriedAgain();
    void theOldFileIsNeverWrittenAndTheWorkingFolderGoes();
    void theMappingReadsOnlyColumnsOfTheLayouts();
    void anOldFileOfTheOlderFormatIsConvertedThroughAMigratedCopy_data();
    void anOldFileOfTheOlderFormatIsConvertedThroughAMigratedCopy();
    void oldColumnsAreReadByNameInAnyOrder();
};

void tst_DatabaseConverter::siteColumnsFollowTheMapping_data()
{
    QTest::addColumn<int>("toLayout");
    // Every column of the new site table and what it holds for the first old row.
    QTest::addColumn<QHash<QString, QString>>("expected");
    // Columns copied unchanged hold their own name plus " 1" in the first old row, e.g. Onvan
    // holds "Onvan 1".
    QHash<QString, QString> kept;
    for (const QString &column : {u"Onvan"_s, u"Address"_s, u"Mozoo"_s, u"Email"_s, u"Modir"_s, u"Mobile"_s,
                                  u"User"_s, u"Pass"_s, u"Facebook"_s, u"Tozihat"_s})
        kept.insert(column, column + u" 1"_s);

    // For 1-to-2 Yahoo carries over and the four columns added by layout 2 arrive empty.
    QHash<QString, QString> version2 = kept;
    version2.insert(u"Yahoo"_s, u"Yahoo 1"_s);
    for (const QString &empty : {u"Gmail"_s, u"Twitter"_s, u"Google"_s, u"Rss"_s})
        version2.insert(empty, QString());
    QTest::newRow("1 to 2") << 2 << version2;

    // For 2-to-3 Twitter and Rss carry over and the three added columns arrive empty; Yahoo, Gmail
    // and Google are in neither this set nor the new table, or the size check fails.
    QHash<QString, QString> version3 = kept;
    version3.insert(u"Twitter"_s, u"Twitter 1"_s);
    version3.insert(u"Rss"_s, u"Rss 1"_s);
    for (const QString &empty : {u"Telegram"_s, u"Instagram"_s, u"Linkedin"_s})
        version3.insert(empty, QString());
    QTest::newRow("2 to 3") << 3 << version3;
}

void tst_DatabaseConverter::siteColumnsFollowTheMapping()
{
    QFETCH(int, toLayout);
    using Columns = QHash<QString, QString>;
    QFETCH(Columns, expected);
    ConverterFixture f;
    const QString result = f.path(u"new.dbb"_s);
    QCOMPARE(convert(toLayout, f.oldDatabase(toLayout - 1), result), QString());

    TestDatabase db(result);
    QStringList names;
    const auto columns = db.rows(u"PRAGMA table_info(\"Table_Site\")"_s);
    for (const QStringList &column : columns)
        names << column.at(1);
    // ID is left out because the keys are renumbered; the key test checks them.
    names.removeAll(u"ID"_s);
    // Equal counts plus every name found in expected means the new table's columns match exactly,
    // with none missing or extra.
    QCOMPARE(names.size(), expected.size());
    for (const QString &name : names) {
        const auto values = db.rows(u"SELECT \"%1\" FROM \"Table_Site\" ORDER BY ID"_s.arg(name));
        QCOMPARE(values.size(), 3);
        QVERIFY2(expected.contains(name), qPrintable(name));
        // Only the first row by ID is compared with the expected value.
        QCOMPARE(values.first().first(), expected.value(name));
    }
}

void tst_DatabaseConverter::everyTableIsCopiedWithNewKeys_data()
{
    QTest::addColumn<int>("toLayout");
    QTest::newRow("1 to 2") << 2;
    QTest::newRow("2 to 3") << 3;
}

void tst_DatabaseConverter::everyTableIsCopiedWithNewKeys()
{
    QFETCH(int, toLayout);
    ConverterFixture f;
    const QString oldFile = f.oldDatabase(toLayout - 1);
    // Keys of the old file far from 1, so the new keys show.
    auto old = Connection::openPrivate(oldFile, ConverterFixture::passwordOf(toLayout - 1));
    // Site keys 1..3 become 501..503, so finding 1..3 in the result proves the conversion assigns
    // new keys.
    QVERIFY(old->exec(u"UPDATE \"Table_Site\" SET ID = ID + 500"_s));
    // A value without a text form in a text column.
    QVERIFY(old->exec(u"UPDATE \"Table_Site\" SET Tozihat = x'00FF41' WHERE ID = 502"_s));
    // An old table without rows adds nothing and stops nothing.
    QVERIFY(old->exec(u"DELETE FROM \"Table_Category\""_s));
    // The connection is closed before converting.
    old.reset();
    const QString result = f.path(u"new.dbb"_s);
    QCOMPARE(convert(toLayout, oldFile, result), QString());

    TestDatabase db(result);
    // Two users, three sites, no categories after the delete, one contact.
    QCOMPARE(db.count(u"\"Table_User\""_s), 2);
    QCOMPARE(db.count(u"\"Table_Site\""_s), 3);
    QCOMPARE(db.count(u"\"Table_Category\""_s), 0);
    QCOMPARE(db.count(u"\"Table_Contact\""_s), 1);
    // Site rows keep their order and get keys 1, 2 and 3.
    QCOMPARE(db.rows(u"SELECT ID, Onvan FROM \"Table_Site\" ORDER BY ID"_s),
             (QList<QStringList>{{u"1"_s, u"Onvan 1"_s}, {u"2"_s, u"Onvan 2"_s}, {u"3"_s, u"Onvan 3"_s}}));
    // It arrives as an empty text.
    QCOMPARE(db.rows(u"SELECT typeof(Tozihat), Tozihat FROM \"Table_Site\" ORDER BY ID"_s),
             (QList<QStringList>{
                 {u"text"_s, u"Tozihat 1"_s}, {u"text"_s, QString()}, {u"text"_s, u"Tozihat 3"_s}}));
    // Users keep name and password in order; Question reads as TestDatabase reports it, <null>.
    QCOMPARE(db.rows(u"SELECT UserName, Password, Question FROM \"Table_User\""_s),
             (QList<QStringList>{{u"admin"_s, u"1"_s, u"<null>"_s}, {u"guest"_s, u"2"_s, u"<null>"_s}}));
    // The photo column keeps its bytes.
    QCOMPARE(db.rows(u"SELECT Name, \"Group\", hex(Image) FROM \"Table_Contact\""_s),
             (QList<QStringList>{{u"Sara"_s, u"Work"_s, u"89504E470001"_s}}));
}

void tst_DatabaseConverter::aSecondConversionGivesTheSameRows()
{
    ConverterFixture f;
    const QString oldFile = f.oldDatabase(2);
    DatabaseConverter converter(Conversion::version2To3());
    QString error;
    // The same converter twice, as one window analysing again, and a new converter.
    for (const QString &name : {u"first.dbb"_s, u"second.dbb"_s}) {
        QVERIFY2(converter.analyse(oldFile, &error) && converter.copyAll(&error) &&
                     converter.save(f.path(name), &error),
                 qPrintable(error));
    }
    // A third file comes from a fresh converter through convert.
    QCOMPARE(convert(3, oldFile, f.path(u"third.dbb"_s)), QString());
    // Every copied table must be non-empty and alike in all three results, so a converter used
    // again carries nothing over from its first run.
    for (const QString &table : CopiedTables) {
        const auto first = allRows(f.path(u"first.dbb"_s), table);
        QVERIFY(!first.isEmpty());
        QCOMPARE(allRows(f.path(u"second.dbb"_s), table), first);
        QCOMPARE(allRows(f.path(u"third.dbb"_s), table), first);
    }
}

// Each row names a damage to apply to the old file and a part of the message analyse must return.
void tst_DatabaseConverter::badOldFilesAreRefusedWithTheirCause_data()
{
    QTest::addColumn<int>("toLayout");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("random bytes") << 3 << u"random"_s << u"اين فايل بانک اطلاعات نيست."_s;
    QTest::newRow("empty file") << 3 << u"empty"_s << u"اين فايل بانک اطلاعات نيست."_s;
    QTest::newRow("wrong password") << 3 << u"password"_s << u"رمز اين بانک اطلاعات"_s;
    // A layout-2 file made with the program's database password is refused by 1-to-2 with the
    // password cause.
    QTest::newRow("version-1 password on a version-2 file") << 2 << u"layout2"_s << u"رمز اين بانک اطلاعات"_s;
    QTest::newRow("layout 3 into 2-to-3 is fine, into 1-to-2 lacks Yahoo")
        << 2 << u"layout3 with v1 password"_s << u"ستون «Yahoo» در جدول «Table_Site»"_s;
    QTest::newRow("missing table") << 3 << u"drop contacts"_s << u"جدول «Table_Contact»"_s;
    QTest::newRow("missing column") << 3 << u"drop Rss"_s << u"ستون «Rss» در جدول «Table_Site»"_s;
    QTest::newRow("a trigger") << 3 << u"trigger"_s << u"«spy»"_s;
    QTest::newRow("damaged page") << 3 << u"damaged"_s << u"آسيب ديده"_s;
    QTest::newRow("a file that is not there")
        << 3 << u"missing"_s << u"فايل يا پوشه اي در اين مسير وجود ندارد."_s;
}

void tst_DatabaseConverter::badOldFilesAreRefusedWithTheirCause()
{
    QFETCH(int, toLayout);
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    ConverterFixture f;
    QString oldFile = f.oldDatabase(toLayout - 1);
    // Edits the old file with its own layout's password; the connection closes when the lambda
    // returns.
    auto change = [&](const QString &sql) {
        auto db = Connection::openPrivate(oldFile, ConverterFixture::passwordOf(toLayout - 1));
        QVERIFY(db && db->exec(sql));
    };
    // A negative offset empties the file before writing; otherwise the bytes overwrite from that
    // offset.
    auto writeBytes = [&](const QByteArray &bytes, qint64 at) {
        QFile file(oldFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (at < 0)
            QVERIFY(file.resize(0));
        else
            file.seek(at);
        file.write(bytes);
    };
    if (damage == u"random"_s) {
        QByteArray noise(10000, Qt::Uninitialized);
        // A fixed seed gives the same noise on every run; 10000 bytes hold 2500 quint32 words.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        writeBytes(noise, -1);
    } else if (damage == u"empty"_s) {
        writeBytes({}, -1);
    } else if (damage == u"password"_s) {
        oldFile = f.path(u"other.dbb"_s);
        MakeLayoutDatabase(oldFile, 2, u"another password"_s);
    } else if (damage == u"layout2"_s) {
        oldFile = f.path(u"v2.dbb"_s);
        MakeLayoutDatabase(oldFile, 2, AppSettings::databasePassword());
    } else if (damage == u"layout3 with v1 password"_s) {
        oldFile = f.path(u"v3.dbb"_s);
        MakeLayoutDatabase(oldFile, 3, ConverterFixture::passwordOf(1));
    } else if (damage == u"drop contacts"_s) {
        change(u"DROP TABLE \"Table_Contact\""_s);
    } else if (damage == u"drop Rss"_s) {
        change(u"ALTER TABLE \"Table_Site\" DROP COLUMN \"Rss\""_s);
    } else if (damage == u"trigger"_s) {
        change(u"CREATE TRIGGER spy AFTER INSERT ON \"Table_Site\" BEGIN SELECT 1; END"_s);
    } else if (damage == u"damaged"_s) {
        // Overwrites 64 bytes at offset 5096, past the first 4096 bytes of the file.
        writeBytes(QByteArray(64, '\x5a'), 4096 + 1000);
    } else if (damage == u"missing"_s) {
        // Only the path changes; nothing is created there.
        oldFile = f.path(u"gone.dbb"_s);
    }

    DatabaseConverter converter(conversionTo(toLayout));
    QString error;
    // A refused analysis leaves the converter not analysed, so copyAll must fail as well.
    QVERIFY(!converter.analyse(oldFile, &error));
    QVERIFY2(error.contains(cause), qPrintable(error));
    QVERIFY(!converter.isAnalysed());
    QVERIFY(!converter.copyAll(&error));
}

void tst_DatabaseConverter::aMissingTemplateIsTold()
{
    ConverterFixture f;
    // After switching to the fixture's own installation, the template is deleted so analyse must
    // fail and name it.
    QVERIFY(f.folder.useOwnInstallation());
    QVERIFY(QFile::remove(f.folder.installedFile(u"KVDB23.mdb"_s)));
    DatabaseConverter converter(Conversion::version2To3());
    QString error;
    QVERIFY(!converter.analyse(f.oldDatabase(2), &error));
    QVERIFY2(error.contains(u"KVDB23.mdb"_s), qPrintable(error));
    // Saving after a failed analysis fails and leaves no file at the target.
    QVERIFY(!converter.save(f.path(u"new.dbb"_s), &error));
    QVERIFY(!QFile::exists(f.path(u"new.dbb"_s)));
}

// A copy of the template that an earlier version left in the data folder is never read.
void tst_DatabaseConverter::theTemplateIsReadFromTheInstallation()
{
    ConverterFixture f;
    QFile stale(f.folder.file(u"KVDB23.mdb"_s));
    // A 13-byte file that is no database sits under the template's name in the data folder; the
    // conversion still succeeds, so that copy was not read.
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("an older copy") == 13);
    stale.close();
    QCOMPARE(convert(3, f.oldDatabase(2), f.path(u"new.dbb"_s)), QString());
    QCOMPARE(TestDatabase(f.path(u"new.dbb"_s)).count(u"\"Table_Site\""_s), 3);
}

void tst_DatabaseConverter::anUnwritableTargetIsToldAndTheSaveCanBeTriedAgain()
{
    ConverterFixture f;
    DatabaseConverter converter(Conversion::version2To3());
    QString error;
    QVERIFY(converter.analyse(f.oldDatabase(2), &error) && converter.copyAll(&error));
    // The target's folder does not exist; the message must carry both the failed-save text and the
    // missing-path cause.
    const QString unwritable = f.path(u"no such folder/new.dbb"_s);
    QVERIFY(!converter.save(unwritable, &error));
    QVERIFY2(error.contains(u"ذخيره نشد"_s) && error.contains(u"فايل يا پوشه اي در اين مسير وجود ندارد."_s),
             qPrintable(error));

    // An existing result is replaced by the complete one.
    const QString target = f.path(u"new.dbb"_s);
    QFile existing(target);
    // A 5-byte file that is no database sits at the target before the save.
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("older") == 5);
    existing.close();
    QVERIFY2(converter.save(target, &error), qPrintable(error));
    QCOMPARE(TestDatabase(target).count(u"\"Table_Site\""_s), 3);
    // No *.part file remains in the folder after the successful save.
    QCOMPARE(QDir(f.files.path()).entryList({u"*.part"_s}), QStringList());
}

void tst_DatabaseConverter::theOldFileIsNeverWrittenAndTheWorkingFolderGoes()
{
    ConverterFixture f;
    const QString oldFile = f.oldDatabase(1);
    const QByteArray before = ConverterFixture::digest(oldFile);
    QString workingFolder;
    {
        DatabaseConverter converter(Conversion::version1To2());
        QString error;
        QVERIFY(converter.analyse(oldFile, &error) && converter.copyAll(&error));
        workingFolder = converter.workingFolder();
        QVERIFY(QDir(workingFolder).exists());
    }
    // Destroying the converter removes its working folder.
    QVERIFY(!QDir(workingFolder).exists());
    // The digest matches the one taken before, so analyse and copyAll never wrote the old file.
    QCOMPARE(ConverterFixture::digest(oldFile), before);
    // No save was called, so only the old database is in the fixture folder.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{u"old.dbb"_s});
}

void tst_DatabaseConverter::theMappingReadsOnlyColumnsOfTheLayouts()
{
    for (const Conversion *conversion : {&Conversion::version1To2(), &Conversion::version2To3()}) {
        const QList<TableLayout> &from = TableLayout::ofVersion(conversion->fromLayout);
        const QList<TableLayout> &to = TableLayout::ofVersion(conversion->toLayout);
        // Each conversion copies four tables, in the same order and under the same names as both
        // layouts list them.
        QCOMPARE(conversion->tables.size(), 4);
        for (int i = 0; i < conversion->tables.size(); ++i) {
            const TableCopy &copy = conversion->tables.at(i);
            QCOMPARE(copy.table, from.at(i).name);
            QCOMPARE(copy.table, to.at(i).name);
            QStringList written;
            for (const ColumnSource &column : copy.columns) {
                written << column.column;
                // An empty from means the column has no old source; any other source must be a
                // column of the old layout.
                QVERIFY(column.from.isEmpty() || from.at(i).columns.contains(column.from));
            }
            QStringList expected = to.at(i).columns;
            expected.removeAll(u"ID"_s);
            // Written columns equal the new layout's columns without ID, in the same order.
            QCOMPARE(written, expected);
        }
    }
}

void tst_DatabaseConverter::anOldFileOfTheOlderFormatIsConvertedThroughAMigratedCopy_data()
{
    QTest::addColumn<int>("toLayout");
    QTest::newRow("1 to 2") << 2;
    QTest::newRow("2 to 3") << 3;
}

void tst_DatabaseConverter::anOldFileOfTheOlderFormatIsConvertedThroughAMigratedCopy()
{
    QFETCH(int, toLayout);
    ConverterFixture f;
    const QString current = f.oldDatabase(toLayout - 1);
    const QString older = f.path(u"older.dbb"_s);
    {
        // The current-format fixture file is exported in the older format, with the same password.
        auto db = Connection::openPrivate(current, ConverterFixture::passwordOf(toLayout - 1));
        QString error;
        QVERIFY2(db && ExportInOlderFormat(db, older, ConverterFixture::passwordOf(toLayout - 1), &error),
                 qPrintable(error));
    }
    // DatabaseCheck must see the export as OlderFormat before the converter gets it.
    QCOMPARE(DatabaseCheck::file(older, ConverterFixture::passwordOf(toLayout - 1),
                                 TableLayout::ofVersion(toLayout - 1))
                 .kind(),
             DatabaseProblem::Kind::OlderFormat);
    const QByteArray before = ConverterFixture::digest(older);

    QCOMPARE(convert(toLayout, older, f.path(u"from older.dbb"_s)), QString());
    QCOMPARE(convert(toLayout, current, f.path(u"from current.dbb"_s)), QString());
    // The older file's digest is unchanged, so it was converted without being written.
    QCOMPARE(ConverterFixture::digest(older), before);
    // Rows from the older and the current source must match, table by table, and be non-empty.
    for (const QString &table : CopiedTables) {
        const auto expected = allRows(f.path(u"from current.dbb"_s), table);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(allRows(f.path(u"from older.dbb"_s), table), expected);
    }
}

void tst_DatabaseConverter::oldColumnsAreReadByNameInAnyOrder()
{
    ConverterFixture f;
    const QString oldFile = f.oldDatabase(2);
    {
        auto db = Connection::openPrivate(oldFile, ConverterFixture::passwordOf(2));
        // Recreates Table_Category with its columns in reverse order and one row.
        QVERIFY(db &&
                db->exec(u"DROP TABLE \"Table_Category\"; "
                         u"CREATE TABLE \"Table_Category\" (\"Category\" TEXT, \"ID\" INTEGER PRIMARY KEY); "
                         u"INSERT INTO \"Table_Category\" (\"Category\") VALUES ('Mail')"_s));
    }
    QCOMPARE(convert(3, oldFile, f.path(u"new.dbb"_s)), QString());
    TestDatabase result(f.path(u"new.dbb"_s));
    // The category still arrives, since old columns are read by name and not by position.
    QCOMPARE(result.rows(u"SELECT \"Category\" FROM \"Table_Category\""_s), QList<QStringList>{{u"Mail"_s}});
}

KORVEL_TEST_MAIN(tst_DatabaseConverter)
#include "tst_DatabaseConverter.moc"
