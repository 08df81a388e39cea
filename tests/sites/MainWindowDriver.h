#pragma once

#include "ListWaiting.h"
#include "sites/Main_Page.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// What the tests of the main window read off it and do to it, as a user would.

// The titles the list shows, top to bottom (every row, fetched).
inline QStringList shownTitles(const Main_Page &window)
{
    FetchAll(*window.siteListModel(), PatienceMs);
    QStringList titles;
    for (int row = 0; row < window.siteListModel()->rowCount(); ++row)
        titles << window.siteListModel()->textAt(row, SiteColumnIndex::Onvan);
    return titles;
}

// The centre of a list row's title cell, in the list viewport's coordinates.
inline QPoint rowCentre(const Main_Page &window, int row)
{
    return window.VSG->visualRect(window.siteListModel()->index(row, SiteColumnIndex::Onvan)).center();
}

// Clicks the visible ribbon button that carries command `id`; false when there is none.
inline bool clickRibbon(Main_Page &window, int id)
{
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        const QVariant commandId = button->property("commandId");
        if (commandId.isValid() && commandId.toInt() == id && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}
