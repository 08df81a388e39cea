#include "SiteDeletion.h"

#include "db/DataControl.h"

using namespace Qt::StringLiterals;

bool DeleteSiteRecord(const QString &idText)
{
    bool isNumber = false;
    const qint64 id = idText.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return false;
    DataControl sites(u"Table_Site"_s);
    if (!sites.findById(id))
        return false;
    RecordSet &records = sites.recordset();
    records.moveFirst();
    return !records.isEof() && records.deleteCurrent();
}
