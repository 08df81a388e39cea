/*
 * Describes the two fixed conversions. Each is a function-local static built on the first call and
 * returned by reference, so a window or converter may keep a reference to it for the life of the
 * program. Both copy the same four tables in the same order through tablesWithSites. Only the site
 * table's column list, the passwords, the template and the file choices differ. A column whose
 * source is empty receives the empty text.
 */
#include "Conversion.h"

using namespace Qt::StringLiterals;

namespace {

// Columns copied under their own names.
QList<ColumnSource> sameNames(const QStringList &columns)
{
    // Each source takes the old column of the same name. For example, {"Category"} gives one
    // entry, {Category, Category}.
    QList<ColumnSource> sources;
    for (const QString &column : columns)
        sources.append({column, column});
    return sources;
}

// The table order here is the order in which the tables are copied. The site columns are listed in
// the new table's column order.
QList<TableCopy> tablesWithSites(const QList<ColumnSource> &siteColumns)
{
    return {
        {u"Table_User"_s, sameNames({u"UserName"_s, u"Password"_s, u"Question"_s, u"Answer"_s})},
        {u"Table_Site"_s, siteColumns},
        {u"Table_Category"_s, sameNames({u"Category"_s})},
        {u"Table_Contact"_s, sameNames({u"Name"_s, u"Group"_s, u"Mobile"_s, u"Home"_s, u"Office"_s,
                                        u"Email"_s, u"Site"_s, u"Job"_s, u"Address"_s, u"Image"_s})},
    };
}

// Shared by the open choices of both conversions.
const QString OpenFilter = u"Korvel Backup(*.mdb,*.dbb)|*.mdb;*.dbb"_s;

} // namespace

const Conversion &Conversion::version1To2()
{
    // Function-local static, so it is initialised once and is thread-safe. It outlives every
    // ConversionWindow that keeps a reference to it.
    static const Conversion conversion{
        u"KVDC12"_s,
        u"KVDC v1.0 to v2.0"_s,
        1,
        2,
        &AppSettings::Version1DatabasePassword,
        u"KVDB12.mdb"_s,
        {u"Opens"_s, FileChoice::Mode::Open, u"وارد کردن فايل پشتيبان نسخه 1 کورول"_s, u"Korvel-DB.dbb"_s,
         OpenFilter},
        {u"Saves"_s, FileChoice::Mode::Save, u"پشتيبان گيري"_s, u"KVDB"_s,
         u"Korvel v2.0 Backup File|*.dbb"_s},
        tablesWithSites({{u"Onvan"_s, u"Onvan"_s},
                         {u"Address"_s, u"Address"_s},
                         {u"Mozoo"_s, u"Mozoo"_s},
                         {u"Email"_s, u"Email"_s},
                         {u"Modir"_s, u"Modir"_s},
                         {u"Mobile"_s, u"Mobile"_s},
                         {u"Yahoo"_s, u"Yahoo"_s},
                         {u"Facebook"_s, u"Facebook"_s},
                         {u"User"_s, u"User"_s},
                         {u"Pass"_s, u"Pass"_s},
                         {u"Tozihat"_s, u"Tozihat"_s},
                         {u"Gmail"_s, {}},
                         {u"Twitter"_s, {}},
                         {u"Google"_s, {}},
                         {u"Rss"_s, {}}}),
    };
    return conversion;
}

// Only the listed target columns are filled. Old site columns that are not named here are not
// copied. The ones given an empty source (Telegram, Instagram, Linkedin) start as empty text.
const Conversion &Conversion::version2To3()
{
    static const Conversion conversion{
        u"KVDC23"_s,
        u"KVDC v2.0 to v3.0"_s,
        2,
        3,
        &AppSettings::DatabasePassword,
        u"KVDB23.mdb"_s,
        {u"Opens"_s, FileChoice::Mode::Open, u"Import"_s, u"KVDB.dbb"_s, OpenFilter},
        {u"Saves"_s, FileChoice::Mode::Save, u"Export"_s, u"KVDB"_s, u"Korvel v3.0 Backup File|*.dbb"_s},
        tablesWithSites({{u"Onvan"_s, u"Onvan"_s},
                         {u"Address"_s, u"Address"_s},
                         {u"Mozoo"_s, u"Mozoo"_s},
                         {u"Email"_s, u"Email"_s},
                         {u"Modir"_s, u"Modir"_s},
                         {u"Mobile"_s, u"Mobile"_s},
                         {u"User"_s, u"User"_s},
                         {u"Pass"_s, u"Pass"_s},
                         {u"Telegram"_s, {}},
                         {u"Instagram"_s, {}},
                         {u"Facebook"_s, u"Facebook"_s},
                         {u"Twitter"_s, u"Twitter"_s},
                         {u"Linkedin"_s, {}},
                         {u"Rss"_s, u"Rss"_s},
                         {u"Tozihat"_s, u"Tozihat"_s}}),
    };
    return conversion;
}
