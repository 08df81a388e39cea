/*
 * Prepares headless benchmark runs and builds a private program folder. prepareBenchEnvironment
 * points the platform, settings, runtime folder and locale at private values. BenchProgramFolder
 * copies the shipped database and PDF into a temporary folder and fills Table_Site with
 * predictable rows in one transaction.
 */
#include "BenchProgramFolder.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

void prepareBenchEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so the folder lasts until the process ends and the settings and runtime paths stay
    // valid for every benchmark.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + u"/config"_s));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + u"/runtime"_s));
    QDir().mkpath(home.path() + u"/runtime"_s);
    QFile::setPermissions(home.path() + u"/runtime"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("LC_ALL", "fa_IR.UTF-8");
}

BenchProgramFolder::BenchProgramFolder(int siteRows)
{
    const QString shipped = QStringLiteral(KORVEL_SHIPPED_PROGRAM_FOLDER);
    if (!m_dir.isValid() || !QFile::copy(shipped + u"/KVDB.mdb"_s, m_dir.filePath(u"KVDB.mdb"_s)))
        return;
    // The result is not checked; validity rests on the database alone.
    QFile::copy(shipped + u"/farsi.pdf"_s, m_dir.filePath(u"farsi.pdf"_s));
    auto db = Connection::openPrivate(m_dir.filePath(u"KVDB.mdb"_s), AppSettings::databasePassword());
    if (!db || !db->exec(u"BEGIN"_s))
        return;
    Statement insert(db,
                     u"INSERT INTO Table_Site (Onvan, Address, Mozoo, Email, Modir, Mobile, \"User\", Pass, "
                     "Tozihat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    const QStringList categories = {u"خبری"_s, u"فروشگاه"_s, u"آموزشی"_s, u"بانک"_s, u"Social"_s};
    for (int i = 0; i < siteRows; ++i) {
        insert.reset();
        // Each value comes from the index alone. For example, i 12 gives the third category, "مدیر
        // 12", "09120000012" and password "pass-95028" (12 × 7919 = 95028, below 100000).
        insert.bindAll({u"سایت شماره %1 Site"_s.arg(i), u"www.site%1.example"_s.arg(i), categories.at(i % 5),
                        u"info@site%1.example"_s.arg(i), u"مدیر %1"_s.arg(i % 97),
                        u"0912%1"_s.arg(i, 7, 10, QChar(u'0')), u"user%1"_s.arg(i),
                        u"pass-%1"_s.arg(i * 7919 % 100000), u"یادداشت %1"_s.arg(i)});
        if (!insert.run())
            return;
    }
    m_valid = db->exec(u"COMMIT"_s);
    // Set after the fill whether or not COMMIT succeeded; the early returns never set it.
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_dir.path()));
}
