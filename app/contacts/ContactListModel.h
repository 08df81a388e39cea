#pragma once

#include "db/LazyListModel.h"

// The phone book's list: the ID, name, group, mobile and home numbers, e-mail, job and
// address of every contact, searched in the name, the two numbers, the e-mail, the job and
// the address (the group is shown but not searched, the address searched but not shown).
class ContactListModel : public LazyListModel
{
    Q_OBJECT
public:
    enum Column : int
    {
        ID = 0,
        Name,
        Group,
        Mobile,
        Home,
        Email,
        Job,
        Address,
        ColumnCount
    };

    explicit ContactListModel(QObject *parent = nullptr);

    static ListTable listTable();
    // The column's width in the grid, in pixels.
    static int columnWidth(int column);
    // Whether the grid shows the column (the ID and the address are hidden).
    static bool columnShown(int column);
};
