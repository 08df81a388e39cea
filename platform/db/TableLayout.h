#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One table of a database layout: its name and its columns in their fixed order. Writers set
// columns by position, so the order is part of the file format.
struct TableLayout
{
    QString name;
    QStringList columns;

    // The mark of the current layout in a database file (the engine's user_version). A later
    // version of the program that changes the layout marks its files with a higher number.
    static constexpr int CurrentMark = 0;

    // The five tables of the current layout (program version 3), the one description that the
    // checks at opening, the checks of files the user brings and the build's schema agree on.
    static const QList<TableLayout> &current();
    // The layout of program version 1, 2 or 3 (the current one): the tables that the restore
    // and the converter require of a file of that version. Versions 1 and 2 have no feeds.
    static const QList<TableLayout> &ofVersion(int version);
    // The current layout's description of `table` (names compare without regard to letter case),
    // or null when the layout has no such table.
    static const TableLayout *find(const QString &table);
};
