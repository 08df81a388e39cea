/*
 * Builds, once each on first use, the tables and columns that a database file of version 1, 2 or 3
 * must have, and returns a reference to the matching layout. Every layout has the same user,
 * category and contact tables. The versions differ in the site table's columns, and only version 3
 * adds a news table.
 */
#include "KorvelLayouts.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList UserColumns{u"UserName"_s, u"Password"_s, u"Question"_s, u"Answer"_s};
const QStringList CategoryColumns{u"ID"_s, u"Category"_s};
const QStringList ContactColumns{u"ID"_s,    u"Name"_s, u"Group"_s, u"Mobile"_s,  u"Home"_s, u"Office"_s,
                                 u"Email"_s, u"Site"_s, u"Job"_s,   u"Address"_s, u"Image"_s};
const QStringList Version1SiteColumns{u"ID"_s,       u"Onvan"_s, u"Address"_s, u"Mozoo"_s,
                                      u"Email"_s,    u"Modir"_s, u"Mobile"_s,  u"Yahoo"_s,
                                      u"Facebook"_s, u"User"_s,  u"Pass"_s,    u"Tozihat"_s};
const QStringList Version3SiteColumns{u"ID"_s,      u"Onvan"_s,    u"Address"_s,   u"Mozoo"_s,
                                      u"Email"_s,   u"Modir"_s,    u"Mobile"_s,    u"User"_s,
                                      u"Pass"_s,    u"Telegram"_s, u"Instagram"_s, u"Facebook"_s,
                                      u"Twitter"_s, u"Linkedin"_s, u"Rss"_s,       u"Tozihat"_s};

RequiredLayout makeLayout(const QStringList &siteColumns, bool withNews)
{
    RequiredLayout layout{{u"Table_User"_s, UserColumns},
                          {u"Table_Site"_s, siteColumns},
                          {u"Table_Category"_s, CategoryColumns},
                          {u"Table_Contact"_s, ContactColumns}};
    if (withNews)
        layout.append({u"Table_News"_s, {u"ID"_s, u"Onvan"_s, u"Address"_s}});
    return layout;
}

} // namespace

const RequiredLayout &KorvelLayout(int version)
{
    static const RequiredLayout version1 = makeLayout(Version1SiteColumns, false);
    // Version 2 has version 1's twelve site columns followed by these four, sixteen in all, in
    // this order.
    static const RequiredLayout version2 =
        makeLayout(Version1SiteColumns + QStringList{u"Gmail"_s, u"Twitter"_s, u"Google"_s, u"Rss"_s}, false);
    static const RequiredLayout version3 = makeLayout(Version3SiteColumns, true);
    switch (version) {
    case 1:
        return version1;
    case 2:
        return version2;
    // Any number other than 1 or 2 gets layout 3, including 0 and negative numbers.
    default:
        return version3;
    }
}
