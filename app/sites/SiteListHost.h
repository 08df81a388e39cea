#pragma once

#include "SiteColumns.h"
#include "db/ListedRows.h"

#include <QList>
#include <QString>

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

    // The whole list as the grid shows it now (its search, its order), every row and not
    // only those read so far, with the cells of `columns`; read afresh, on any thread.
    virtual ListedRows wholeList(const QList<int> &columns) = 0;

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
