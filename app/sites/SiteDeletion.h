#pragma once

#include "db/RecordTexts.h"

#include <QString>

// Deletes the website account `id`: Missing when it no longer exists (nothing is deleted),
// Failed with the cause in `error` when the database cannot be read or refuses.
RecordOutcome DeleteSiteRecord(qint64 id, QString *error);
