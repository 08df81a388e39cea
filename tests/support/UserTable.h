#pragma once

#include "db/DataControl.h"

#include <QVariant>
#include <memory>

// The Table_User rows of the test's program folder, read anew from the file and standing on
// the first row. Header only: the tests that use it link the data layer themselves.
inline std::unique_ptr<DataControl> OpenUserTable()
{
    auto users = std::make_unique<DataControl>(QStringLiteral("Table_User"));
    if (!users->refresh())
        qWarning("Table_User cannot be read: %s", qPrintable(users->lastError()));
    users->recordset().moveFirst();
    return users;
}

// Puts plain values into the first Table_User row, as a database of an older layout holds
// them. False when the row could not be written.
inline bool WritePlainUserRow(const QVariant &password, const QVariant &question, const QVariant &answer)
{
    auto users = OpenUserTable();
    RecordSet &row = users->recordset();
    return row.setField(QStringLiteral("Password"), password) &&
           row.setField(QStringLiteral("Question"), question) &&
           row.setField(QStringLiteral("Answer"), answer) && row.update();
}
