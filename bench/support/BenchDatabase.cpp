/*
 * Builds a benchmark database in a private temporary folder. It copies the shipped template
 * database there, points KORVEL_PROGRAM_FOLDER at the folder, opens it and fills the site and
 * contact tables in one transaction with mixed Persian and Latin text. The text comes from
 * words(), which draws from the two word pools using a fixed-seed generator. Any failing step
 * returns early and leaves m_valid false; only a successful COMMIT sets it.
 */
#include "BenchDatabase.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

const QStringList PersianWords = {u"فروشگاه"_s, u"کتاب"_s,   u"بانک"_s,   u"خبر"_s,   u"ورزش"_s,
                                  u"آموزش"_s,   u"سلامت"_s,  u"سفر"_s,    u"بازی"_s,  u"موسیقی"_s,
                                  u"فیلم"_s,    u"علی"_s,    u"رضایی"_s,  u"محمدی"_s, u"تهران"_s,
                                  u"شیراز"_s,   u"اصفهان"_s, u"دانشگاه"_s};
const QStringList LatinWords = {u"shop"_s, u"news"_s,  u"bank"_s,  u"mail"_s,  u"cloud"_s,  u"game"_s,
                                u"book"_s, u"music"_s, u"video"_s, u"learn"_s, u"travel"_s, u"ali"_s};

// Joins `count` words drawn with replacement from `pool`, separated by single spaces, so the same
// word can repeat (count 2 may give "کتاب کتاب"). A count of zero gives an empty string.
QString words(QRandomGenerator &random, const QStringList &pool, int count)
{
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked << pool.at(int(random.bounded(pool.size())));
    return picked.join(u' ');
}

} // namespace

BenchDatabase::BenchDatabase(int rows, int contacts)
{
    const QString shipped = QStringLiteral(KORVEL_SHIPPED_PROGRAM_FOLDER);
    // Fails when the temporary folder could not be made or the template cannot be copied into it.
    if (!m_dir.isValid() || !QFile::copy(shipped + u"/KVDB.template.mdb"_s, m_dir.filePath(u"KVDB.mdb"_s)))
        return;
    // Set for the rest of the process, and before DatabaseFilePath() is called on the next line.
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_dir.path()));
    m_connection = Connection::open(DatabaseFilePath(), AppSettings::databasePassword());
    // Every insert below runs inside this one transaction, which the COMMIT at the end closes; an
    // early return leaves it uncommitted.
    if (!m_connection || !m_connection->exec(u"BEGIN"_s))
        return;
    Statement insert(m_connection,
                     u"INSERT INTO \"Table_Site\" (\"Onvan\",\"Address\",\"Mozoo\",\"Email\",\"Modir\","
                     u"\"Mobile\",\"User\",\"Pass\",\"Telegram\",\"Instagram\",\"Tozihat\") "
                     u"VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s);
    // The fixed seed makes the generated rows depend only on `rows` and `contacts`, so separate
    // runs measure the same data.
    QRandomGenerator random(1398);
    for (int i = 0; i < rows; ++i) {
        const QString latin = words(random, LatinWords, 1) + QString::number(i);
        const QString address = u"www."_s + latin + u".example"_s;
        const QString email = latin + u"@mail.example"_s;
        // The one prepared statement is reset before each bind, and any failure in reset, bind or
        // run abandons the fill. The mobile is "0912" plus a number below ten million padded to 7
        // digits, so 12345 gives "09120012345". The same latin string fills User, Telegram and
        // Instagram.
        if (!insert.reset() ||
            !insert.bindAll({words(random, PersianWords, 2), address, words(random, PersianWords, 1), email,
                             words(random, PersianWords, 2),
                             u"0912%1"_s.arg(random.bounded(10000000), 7, 10, QChar(u'0')), latin,
                             u"p@ss%1"_s.arg(random.bounded(100000)), latin, latin,
                             words(random, PersianWords, 5)}) ||
            !insert.run())
            return;
    }
    // Contacts keep drawing from the same generator, so their values also depend on how many site
    // rows were drawn before them.
    Statement contact(m_connection, u"INSERT INTO \"Table_Contact\" (\"Name\",\"Group\",\"Mobile\",\"Home\","
                                    u"\"Email\",\"Job\",\"Address\") VALUES (?,?,?,?,?,?,?)"_s);
    for (int i = 0; i < contacts; ++i) {
        const QString latin = words(random, LatinWords, 1) + QString::number(i);
        if (!contact.reset() ||
            !contact.bindAll({words(random, PersianWords, 2), words(random, PersianWords, 1),
                              u"0912%1"_s.arg(random.bounded(10000000), 7, 10, QChar(u'0')),
                              u"021%1"_s.arg(random.bounded(10000000), 8, 10, QChar(u'0')),
                              QString(latin + u"@mail.example"_s), words(random, PersianWords, 2),
                              words(random, PersianWords, 4)}) ||
            !contact.run())
            return;
    }
    // The connection stays open after filling, for connection(), until close() lets it go.
    m_valid = m_connection->exec(u"COMMIT"_s);
}
