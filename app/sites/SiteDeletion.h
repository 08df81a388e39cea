#pragma once

#include <QString>

// Deletes the website account whose ID is `idText` (the list's column 0). An ID that is not
// a number, or a record that no longer exists, deletes nothing. True when a record went.
bool DeleteSiteRecord(const QString &idText);
