/*
 * Describes the phone book's columns in a single table, Columns, whose entry k belongs to enum
 * column k. listTable() turns that table into the ListTable the base model is built from, and
 * columnWidth() and columnShown() answer the grid from the same entries. A column is therefore
 * added or moved by changing its row together with the enum.
 */
#include "ContactListModel.h"

#include "ui/Twips.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// AlignAbsolute keeps Right on the physical right edge. Without it, Qt mirrors AlignRight to the
// left in a right-to-left view.
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
// Phone numbers and e-mail addresses read left to right inside the right-to-left grid; a
// street address reads as its own first letter does (Persian, or Latin letters).
constexpr Qt::LayoutDirection Latin = Qt::LeftToRight;
constexpr Qt::LayoutDirection Persian = Qt::RightToLeft;
constexpr Qt::LayoutDirection OwnFirstLetter = Qt::LayoutDirectionAuto;

// Each entry gives the table field, the header caption, the width in twips, the alignment, whether
// search looks in it, whether the grid shows it, and its reading direction.
struct ContactColumn
{
    const char16_t *field;
    const char16_t *caption;
    int widthTwips;
    Qt::Alignment alignment;
    bool searched;
    bool shown;
    Qt::LayoutDirection direction;
};

constexpr std::array<ContactColumn, ContactListModel::ColumnCount> Columns = {{
    {u"ID", u".", 420, Centre, false, false, Persian},
    {u"Name", u"نام و نام خانوادگي", 2460, Right, true, true, Persian},
    {u"Group", u"گروه", 1650, Right, false, true, Persian},
    {u"Mobile", u"تلفن همراه", 1695, Right, true, true, Latin},
    {u"Home", u"تلفن منزل", 1575, Right, true, true, Latin},
    {u"Email", u"ايميل", 2670, Right, true, true, Latin},
    {u"Job", u"شغل / تخصص", 2385, Right, true, true, Persian},
    {u"Address", u"آدرس", 2610, Right, true, false, OwnFirstLetter},
}};

// A column outside 0 to ColumnCount - 1 gives null, so its width is 0 and it counts as hidden.
const ContactColumn *columnAt(int column)
{
    return column >= 0 && column < ContactListModel::ColumnCount ? &Columns.at(size_t(column)) : nullptr;
}

} // namespace

ContactListModel::ContactListModel(QObject *parent) : LazyListModel(listTable(), parent) {}

ListTable ContactListModel::listTable()
{
    ListTable table{u"Table_Contact"_s, {}};
    for (const ContactColumn &column : Columns) {
        // The fifth value is true only for the first column appended, which is ID.
        table.columns.append({QString::fromUtf16(column.field), QString::fromUtf16(column.caption),
                              column.alignment, column.searched, table.columns.isEmpty(), column.direction});
    }
    return table;
}

int ContactListModel::columnWidth(int column)
{
    const ContactColumn *found = columnAt(column);
    return found ? TwipsToPixels(found->widthTwips) : 0;
}

bool ContactListModel::columnShown(int column)
{
    const ContactColumn *found = columnAt(column);
    return found && found->shown;
}
