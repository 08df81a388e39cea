#pragma once

#include "SiteColumns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QWidget;

// What the ribbon commands and the list's pop-up menu need of the main window.
class SiteListHost
{
public:
    virtual ~SiteListHost() = default;

    // The window that owns the dialogs and message boxes the commands open.
    virtual QWidget *hostWindow() = 0;
    // The website list (the grid).
    virtual QAbstractItemView *siteList() = 0;
    // Rows of the list's record set.
    virtual int listRowCount() = 0;
    // The text of the current row's cell in `column`, also when the column is hidden;
    // empty when there is no current row.
    virtual QString currentCell(int column) = 0;

    // The whole list as the grid shows it (its search, its order), every row and not only
    // those read so far, read afresh: the number of rows (-1 when unreadable), and the cells
    // of `columns` of each row in order, handed to `take` until it returns false.
    virtual qint64 countWholeList() = 0;
    virtual bool readWholeList(const QList<int> &columns,
                               const std::function<bool(const QStringList &)> &take) = 0;

    // Runs the list query: the whole table, newest first.
    virtual void runListQuery() = 0;
    // Writes the count labels from the list's row count.
    virtual void writeCountLabels() = 0;
    // Re-applies the search with the search box's current text.
    virtual void applySearch() = 0;
    virtual void focusSearchBox() = 0;

    // The settings-changed flag that the options dialog sets to "1" when it saves.
    virtual void setSettingsChangedFlag(const QString &value) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};
