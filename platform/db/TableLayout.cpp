/*
 * Describes the tables each program version's database holds, as fixed lists of column names. The
 * user, category and contact tables are shared by every version; only the site table and the news
 * table differ. The lists are built once, on first use, and returned by reference for the
 * program's lifetime.
 */
#include "TableLayout.h"

using namespace Qt::StringLiterals;

namespace {

const TableLayout UserTable{u"Table_User"_s, {u"UserName"_s, u"Password"_s, u"Question"_s, u"Answer"_s}};
const TableLayout CategoryTable{u"Table_Category"_s, {u"ID"_s, u"Category"_s}};
const TableLayout ContactTable{u"Table_Contact"_s,
                               {u"ID"_s, u"Name"_s, u"Group"_s, u"Mobile"_s, u"Home"_s, u"Office"_s,
                                u"Email"_s, u"Site"_s, u"Job"_s, u"Address"_s, u"Image"_s}};

// The websites of version 1; version 2 appended four columns.
const QStringList Version1SiteColumns{u"ID"_s,       u"Onvan"_s, u"Address"_s, u"Mozoo"_s,
                                      u"Email"_s,    u"Modir"_s, u"Mobile"_s,  u"Yahoo"_s,
                                      u"Facebook"_s, u"User"_s,  u"Pass"_s,    u"Tozihat"_s};

} // namespace

const QList<TableLayout> &TableLayout::current()
{
    static const QList<TableLayout> layout = {
        UserTable,
        {u"Table_Site"_s,
         {u"ID"_s, u"Onvan"_s, u"Address"_s, u"Mozoo"_s, u"Email"_s, u"Modir"_s, u"Mobile"_s, u"User"_s,
          u"Pass"_s, u"Telegram"_s, u"Instagram"_s, u"Facebook"_s, u"Twitter"_s, u"Linkedin"_s, u"Rss"_s,
          u"Tozihat"_s}},
        CategoryTable,
        ContactTable,
        {u"Table_News"_s, {u"ID"_s, u"Onvan"_s, u"Address"_s}},
    };
    return layout;
}

const QList<TableLayout> &TableLayout::ofVersion(int version)
{
    static const QList<TableLayout> version1 = {
        UserTable, {u"Table_Site"_s, Version1SiteColumns}, CategoryTable, ContactTable};
    static const QList<TableLayout> version2 = {
        UserTable,
        {u"Table_Site"_s, Version1SiteColumns + QStringList{u"Gmail"_s, u"Twitter"_s, u"Google"_s, u"Rss"_s}},
        CategoryTable,
        ContactTable};
    switch (version) {
    case 1:
        return version1;
    case 2:
        return version2;
    // Any other number, such as 0 or 3, gives the current layout.
    default:
        return current();
    }
}

const TableLayout *TableLayout::find(const QString &table)
{
    for (const TableLayout &candidate : current()) {
        if (candidate.name.compare(table, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}
