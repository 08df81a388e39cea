#include "SiteColumns.h"

#include "credentials/SitePasswords.h"

using namespace Qt::StringLiterals;

namespace {
// Absolute: a right-aligned column stays right in the right-to-left list.
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr Qt::LayoutDirection Persian = Qt::RightToLeft;
constexpr Qt::LayoutDirection Latin = Qt::LeftToRight;
// Titles, names and notes may be Persian or Latin: each reads as its own first letter does.
constexpr Qt::LayoutDirection Mixed = Qt::LayoutDirectionAuto;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
} // namespace

const std::array<SiteColumn, SiteColumnCount> SiteColumns = {{
    {u"ID", u"شماره", 600, Centre, false, false, Persian}, // IDs show Persian digits
    {u"Onvan", u"عنوان", 1005, Right, true, true, Mixed},
    {u"Address", u"آدرس", 1005, Right, true, true, Latin},
    {u"Mozoo", u"دسته بندي", 1005, Right, true, true, Persian},
    {u"Email", u"ايميل", 1005, Right, true, false, Latin},
    {u"Modir", u"مدير", 1005, Right, true, false, Mixed},
    {u"Mobile", u"تلفن", 1005, Right, true, false, Latin},
    {u"User", u"نام کاربري", 1005, Right, false, false, Latin},
    {u"Pass", u"رمز عبور", 1005, Right, false, false, Latin},
    {u"Telegram", u"تلگرام", 1005, Right, false, false, Latin},
    {u"Instagram", u"اينستاگرام", 1005, Right, false, false, Latin},
    {u"Facebook", u"فيسبوک", 1005, Right, false, false, Latin},
    {u"Twitter", u"توئيتر", 1005, Right, false, false, Latin},
    {u"Linkedin", u"لينکدين", 1005, Right, false, false, Latin},
    {u"Rss", u"آر اس اس", 1005, Right, false, false, Latin},
    {u"Tozihat", u"توضيحات", 1005, Right, true, false, Mixed},
}};

QString SiteColumnField(int column)
{
    return QString::fromUtf16(SiteColumns.at(size_t(column)).field);
}

ListTable SiteListTable()
{
    ListTable table{u"Table_Site"_s, {}};
    for (const SiteColumn &column : SiteColumns) {
        table.columns.append({QString::fromUtf16(column.field), QString::fromUtf16(column.caption),
                              column.alignment, column.searched, table.columns.isEmpty(), column.direction});
    }
    // The site passwords are stored sealed: each shown cell is opened as it is drawn.
    table.columns[SiteColumnIndex::Pass].shownAs = &SitePasswords::shownTextFunction;
    return table;
}
