#include "SiteColumns.h"

using namespace Qt::StringLiterals;

namespace {
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
} // namespace

const std::array<SiteColumn, SiteColumnCount> SiteColumns = {{
    {u"ID", u"شماره", 600, Centre, false, false},
    {u"Onvan", u"عنوان", 1005, Right, true, true},
    {u"Address", u"آدرس", 1005, Right, true, true},
    {u"Mozoo", u"دسته بندي", 1005, Right, true, true},
    {u"Email", u"ايميل", 1005, Right, true, false},
    {u"Modir", u"مدير", 1005, Right, true, false},
    {u"Mobile", u"تلفن", 1005, Right, true, false},
    {u"User", u"نام کاربري", 1005, Right, false, false},
    {u"Pass", u"رمز عبور", 1005, Right, false, false},
    {u"Telegram", u"تلگرام", 1005, Right, false, false},
    {u"Instagram", u"اينستاگرام", 1005, Right, false, false},
    {u"Facebook", u"فيسبوک", 1005, Right, false, false},
    {u"Twitter", u"توئيتر", 1005, Right, false, false},
    {u"Linkedin", u"لينکدين", 1005, Right, false, false},
    {u"Rss", u"آر اس اس", 1005, Right, false, false},
    {u"Tozihat", u"توضيحات", 1005, Right, true, false},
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
                              column.alignment, column.searched, table.columns.isEmpty()});
    }
    return table;
}
