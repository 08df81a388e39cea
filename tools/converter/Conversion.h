#pragma once

#include "settings/AppSettings.h"
#include "ui/FileChoice.h"

#include <QList>
#include <QString>

// One column of the new database and where its value comes from: the old column of that
// name, or (with an empty `from`) the empty text.
struct ColumnSource
{
    QString column;
    QString from;
};

// One table copied from the old database into the new one, its columns in the new order.
struct TableCopy
{
    QString table;
    QList<ColumnSource> columns;
};

// What one conversion window converts, and how: everything in which KVDC12 and KVDC23 differ.
struct Conversion
{
    QString windowName;
    QString caption;
    // The layout versions read and written (TableLayout::ofVersion).
    int fromLayout = 0;
    int toLayout = 0;
    const AppSettings::Key *oldPassword = nullptr;
    QString templateFile;
    FileChoice opens;
    FileChoice saves;
    // Users, websites, categories and contacts, in the order they are copied.
    QList<TableCopy> tables;

    static const Conversion &version1To2();
    static const Conversion &version2To3();
};
