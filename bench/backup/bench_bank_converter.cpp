// The converter and the backup on a version-2 database of 100,000 websites and 10,000
// contacts: a conversion to the current layout beside a bare SQL copy of the same rows, and a
// backup beside a plain copy of the file.
#include "BenchEnvironment.h"
#include "DatabaseConverter.h"
#include "backup/DatabaseBackup.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "files/PendingFile.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Row counts for the version-2 database that makeOldDatabase fills.
constexpr int Sites = 100000;
constexpr int Contacts = 10000;

// A function-local static, so the one temporary folder is made on the first call and shared by
// every benchmark and by main. QTemporaryDir removes it with its contents when it is destroyed at
// program exit.
QTemporaryDir &workFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The version-2 source that makeOldDatabase writes once and that main and ConvertVersion2To3 read
// on each conversion.
QString oldDatabase()
{
    return workFolder().filePath(u"version2.dbb"_s);
}

// Joins `words` tokens with spaces, each the stem followed by a number below 100000. For example,
// stem "x" with 2 words gives something like "x17 x40233".
QString text(QRandomGenerator &random, const QString &stem, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << stem + QString::number(random.bounded(100000));
    return parts.join(u' ');
}

// Reuses one prepared statement for every row. reset clears the previous run, and values are bound
// to parameters 1, 2, … in list order. Any failing step returns false and stops the caller's loop.
bool run(Statement &insert, const QStringList &values)
{
    if (!insert.reset())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        if (!insert.bind(i + 1, values.at(i)))
            return false;
    }
    return insert.run();
}

// A version-2 database of plausible rows, made once per run.
bool makeOldDatabase()
{
    // layout2.sql, from the schema folder fixed at build time, creates the version-2 tables before
    // any row is inserted.
    QFile schema(QStringLiteral(KORVEL_SCHEMA_DIR "/layout2.sql"));
    auto db = Connection::openPrivate(oldDatabase(), AppSettings::databasePassword(), nullptr, true);
    // Any failure here (schema not readable, database not opened, schema SQL or BEGIN failing)
    // returns false, and main then exits with 1.
    if (!schema.open(QIODevice::ReadOnly) || !db || !db->exec(QString::fromUtf8(schema.readAll())) ||
        !db->exec(u"BEGIN"_s))
        return false;
    // A fixed seed, so every run builds the same rows and timings stay comparable between runs.
    QRandomGenerator random(1399);
    Statement site(
        db, u"INSERT INTO \"Table_Site\" (\"Onvan\",\"Address\",\"Mozoo\",\"Email\",\"Modir\",\"Mobile\","
            u"\"Yahoo\",\"Facebook\",\"User\",\"Pass\",\"Tozihat\",\"Gmail\",\"Twitter\",\"Google\",\"Rss\") "
            u"VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
    // All 100,000 site rows, the contacts and the user row go into the one transaction opened by
    // BEGIN above, committed only at the end.
    for (int i = 0; i < Sites; ++i) {
        const QString name = u"site"_s + QString::number(i);
        if (!run(site, {text(random, u"عنوان"_s, 2), u"www."_s + name + u".example"_s,
                        text(random, u"موضوع"_s, 1), name + u"@mail.example"_s, text(random, u"مدير"_s, 2),
                        u"0912"_s + QString::number(i), name, name, name,
                        u"p@ss"_s + QString::number(random.bounded(100000)), text(random, u"توضيح"_s, 5),
                        name + u"@gmail.example"_s, name, name, u"http://"_s + name + u".example/rss"_s}))
            return false;
    }
    // Nine columns bound from nine values. Mobile, Home and Office are derived from the loop
    // index, so they differ per row.
    Statement contact(db, u"INSERT INTO \"Table_Contact\" (\"Name\",\"Group\",\"Mobile\",\"Home\",\"Office\","
                          u"\"Email\",\"Site\",\"Job\",\"Address\") VALUES (?,?,?,?,?,?,?,?,?)"_s);
    for (int i = 0; i < Contacts; ++i) {
        if (!run(contact,
                 {text(random, u"نام"_s, 2), text(random, u"گروه"_s, 1), u"0912"_s + QString::number(i),
                  u"021"_s + QString::number(i), u"021"_s + QString::number(i + 1),
                  u"c%1@mail.example"_s.arg(i), u"www.c%1.example"_s.arg(i), text(random, u"شغل"_s, 1),
                  text(random, u"نشاني"_s, 4)}))
            return false;
    }
    // One fixed row with no parameters, so it is run directly without reset or binding.
    Statement user(db, u"INSERT INTO \"Table_User\" (\"UserName\",\"Password\") VALUES ('admin','1')"_s);
    // COMMIT runs only when the user row was inserted, because && stops at the first failure.
    return user.run() && db->exec(u"COMMIT"_s);
}

void ConvertVersion2To3(benchmark::State &state)
{
    const QString target = workFolder().filePath(u"converted.dbb"_s);
    for (auto _ : state) {
        // A fresh converter in each iteration, so analyse is timed along with copyAll and save.
        // The && chain skips the later steps after a failure and reports that step's error text.
        DatabaseConverter converter(Conversion::version2To3());
        QString error;
        if (!converter.analyse(oldDatabase(), &error) || !converter.copyAll(&error) ||
            !converter.save(target, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(ConvertVersion2To3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows by hand: a fresh copy of the template, the old database attached, one
// INSERT ... SELECT per table in one transaction.
void BareSqlCopyOfTheSameRows(benchmark::State &state)
{
    const QString target = workFolder().filePath(u"bare.dbb"_s);
    const QString templateFile = QStringLiteral(KORVEL_SHIPPED_PROGRAM_FOLDER "/KVDB23.mdb");
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so the previous iteration's copy is
        // removed first.
        QFile::remove(target);
        QFile::copy(templateFile, target);
        auto db = Connection::openPrivate(target, AppSettings::databasePassword());
        // The old file is attached with the same password as its key, bound as parameters 1 and 2.
        Statement attach(db, u"ATTACH DATABASE ? AS old KEY ?"_s);
        // Columns the current layout adds (Telegram, Instagram, Linkedin) get empty strings, and
        // the old Yahoo, Gmail and Google columns are not copied. Everything runs in one
        // transaction after the attach.
        const bool done =
            attach.bindAll({oldDatabase(), AppSettings::databasePassword()}) && attach.run() &&
            db->exec(u"BEGIN"_s) &&
            db->exec(u"INSERT INTO \"Table_User\" (\"UserName\",\"Password\",\"Question\",\"Answer\") "
                     u"SELECT \"UserName\",\"Password\",\"Question\",\"Answer\" FROM old.\"Table_User\""_s) &&
            db->exec(
                u"INSERT INTO \"Table_Site\" (\"Onvan\",\"Address\",\"Mozoo\",\"Email\",\"Modir\",\"Mobile\","
                u"\"User\",\"Pass\",\"Telegram\",\"Instagram\",\"Facebook\",\"Twitter\",\"Linkedin\",\"Rss\","
                u"\"Tozihat\") SELECT "
                u"\"Onvan\",\"Address\",\"Mozoo\",\"Email\",\"Modir\",\"Mobile\",\"User\","
                u"\"Pass\",'','',\"Facebook\",\"Twitter\",'',\"Rss\",\"Tozihat\" FROM old.\"Table_Site\""_s) &&
            db->exec(
                u"INSERT INTO \"Table_Category\" (\"Category\") SELECT \"Category\" FROM old.\"Table_Category\""_s) &&
            db->exec(
                u"INSERT INTO \"Table_Contact\" (\"Name\",\"Group\",\"Mobile\",\"Home\",\"Office\",\"Email\","
                u"\"Site\",\"Job\",\"Address\",\"Image\") SELECT \"Name\",\"Group\",\"Mobile\",\"Home\","
                u"\"Office\",\"Email\",\"Site\",\"Job\",\"Address\",\"Image\" FROM old.\"Table_Contact\""_s) &&
            db->exec(u"COMMIT"_s);
        // The text comes from the connection, so it names whichever statement in the chain failed.
        if (!done)
            state.SkipWithError(qPrintable(db->lastErrorText()));
    }
}
BENCHMARK(BareSqlCopyOfTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The backup as the Bank window takes it, the database held open as the main window holds it.
void BackUpTheDatabase(benchmark::State &state)
{
    // KVDB.mdb is the converted database that main writes before any benchmark runs.
    const QString database = workFolder().filePath(u"KVDB.mdb"_s);
    const QString target = workFolder().filePath(u"backup.dbb"_s);
    // Held open for the whole loop, so every backup is taken from a database with another open
    // connection.
    auto held = Connection::open(database, AppSettings::databasePassword());
    for (auto _ : state) {
        QString error;
        if (!BackUpDatabase(database, target, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BackUpTheDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

void CopyTheDatabaseFile(benchmark::State &state)
{
    const QString database = workFolder().filePath(u"KVDB.mdb"_s);
    const QString target = workFolder().filePath(u"copy.dbb"_s);
    for (auto _ : state) {
        // Removed first because QFile::copy refuses an existing target.
        QFile::remove(target);
        if (!QFile::copy(database, target))
            state.SkipWithError("copy failed");
    }
}
BENCHMARK(CopyTheDatabaseFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy made durable: a temporary file beside the target, put on the disk, renamed.
void CopyTheDatabaseFileDurably(benchmark::State &state)
{
    const QString database = workFolder().filePath(u"KVDB.mdb"_s);
    const QString target = workFolder().filePath(u"durable.dbb"_s);
    for (auto _ : state) {
        // A new PendingFile per iteration. commit runs only after copyFrom succeeded.
        PendingFile copy(target);
        QString error;
        if (!copy.copyFrom(database, &error) || !copy.commit(&error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(CopyTheDatabaseFileDurably)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    // Both folders are set before the database is made or converted below.
    qputenv("KORVEL_PROGRAM_FOLDER", KORVEL_SHIPPED_PROGRAM_FOLDER);
    qputenv("KORVEL_INSTALLATION_FOLDER", KORVEL_SHIPPED_PROGRAM_FOLDER);
    // The backup is measured on the converted database: the same rows in the current layout.
    if (!workFolder().isValid() || !makeOldDatabase())
        return 1;
    // Converts once before the benchmarks, so KVDB.mdb exists for BackUpTheDatabase and the two
    // copy benchmarks.
    DatabaseConverter converter(Conversion::version2To3());
    QString error;
    if (!converter.analyse(oldDatabase(), &error) || !converter.copyAll(&error) ||
        !converter.save(workFolder().filePath(u"KVDB.mdb"_s), &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // benchmark::Initialize runs after QApplication has seen argc/argv, and it strips the flags it
    // recognises before running the selected benchmarks.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
