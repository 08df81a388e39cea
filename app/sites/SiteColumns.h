#pragma once

#include "db/ListTable.h"

#include <QString>
#include <Qt>
#include <array>

// The sixteen columns of the website list, in the fixed order of Table_Site's fields.
struct SiteColumn
{
    const char16_t *field;   // the database column, also the option key that shows or hides it
    const char16_t *caption; // the header text
    int widthTwips;
    Qt::Alignment alignment;
    bool searched;    // whether the search looks at this column
    bool alwaysShown; // shown whatever the options say
    // addresses, user names, numbers read left to right; mixed texts as their first letter does
    Qt::LayoutDirection direction;
};

inline constexpr int SiteColumnCount = 16;
extern const std::array<SiteColumn, SiteColumnCount> SiteColumns;

// Column numbers that other code needs by name.
namespace SiteColumnIndex {
enum : int
{
    ID = 0,
    Onvan,
    Address,
    Mozoo,
    Email,
    Modir,
    Mobile,
    User,
    Pass,
    Telegram,
    Instagram,
    Facebook,
    Twitter,
    Linkedin,
    Rss,
    Tozihat
};
}

QString SiteColumnField(int column);

// The website list as the lazy list model shows it.
ListTable SiteListTable();
