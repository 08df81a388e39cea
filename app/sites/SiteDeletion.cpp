#include "SiteDeletion.h"

#include "db/DataControl.h"

using namespace Qt::StringLiterals;

QString DeleteSiteRecord(const QString &idText)
{
    bool isNumber = false;
    const qint64 id = idText.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return {};
    DataControl sites(u"Table_Site"_s);
    if (!sites.findById(id))
        return sites.lastError();
    RecordSet &records = sites.recordset();
    records.moveFirst();
    if (records.isEof() || records.deleteCurrent())
        return {};
    return records.lastError();
}
