#pragma once

#include <QString>

// Deletes the website account whose ID is `idText` (the list's column 0). An ID that is not
// a number, or a record that no longer exists, deletes nothing and is no failure. Returns
// the cause when the database refused to delete the record, otherwise the empty text.
QString DeleteSiteRecord(const QString &idText);
