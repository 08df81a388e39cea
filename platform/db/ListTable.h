#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

// One column of a list window's grid: the database column it shows and how.
struct ListColumn
{
    QString field;           // the database column
    QString caption;         // the header text
    Qt::Alignment alignment; // of the cells
    bool searched = false;   // whether the live search looks at this column
    bool numeric = false;    // sorted as a number (the ID); text columns sort alphabetically
    // The direction its values read in: addresses, user names and numbers left to right;
    // Qt::LayoutDirectionAuto for mixed texts, each read as its own first strong letter does.
    Qt::LayoutDirection direction = Qt::RightToLeft;
    // When the text shown for a stored value differs from the value (a sealed value is shown
    // opened): gives the function that turns stored values into shown ones. What it gives
    // holds its own copy of whatever it needs (a key), so a worker may use it while the
    // window's thread goes on. Such a column is opened only cell by cell as it is shown, and
    // its stored order means nothing, so it is not sorted.
    using ShowStored = std::function<QString(const QString &stored)>;
    std::function<ShowStored()> shownAs = {};
};

// What a lazy list shows: a table of the database, its key column "ID" first, then the
// other listed columns in the grid's order.
struct ListTable
{
    QString table;
    QList<ListColumn> columns;
};
