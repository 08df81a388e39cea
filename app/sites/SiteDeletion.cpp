/*
 * Deletes one Table_Site row by ID through a fresh data control.
 */
#include "SiteDeletion.h"

#include "db/DataControl.h"
#include "db/RecordDeletion.h"

using namespace Qt::StringLiterals;

RecordOutcome DeleteSiteRecord(qint64 id, QString *error)
{
    DataControl sites(u"Table_Site"_s);
    return DeleteRecord(sites, id, error);
}
