/*
 * Supplies the data for the two site reports. The single-account report reads one row by ID
 * through its own DataControl and SiteRecords, so its password comes out opened. The list report
 * asks the host for the grid's whole list in six columns, named by their database fields.
 */
#include "SiteReports.h"

#include "SiteColumns.h"
#include "SiteListHost.h"
#include "SiteRecords.h"
#include "db/DataControl.h"
#include "report/ReportRecords.h"
#include "report/ReportSource.h"

using namespace Qt::StringLiterals;

ReportRecords SiteReportRecords(qint64 id, RecordOutcome *found, QString *cause)
{
    const auto &names = SiteRecords::columnNames();
    // The field names are set before any reading, so even an empty result still carries all
    // fifteen names.
    ReportRecords records(QStringList(names.begin(), names.end()));
    DataControl table(u"Table_Site"_s);
    StoredSiteTexts stored;
    RecordOutcome outcome = RecordOutcome::Failed;
    QString error;
    if (!table.open()) {
        error = table.lastError();
    } else {
        SiteRecords sites(table);
        outcome = sites.load(id, &stored);
        error = sites.lastError();
    }
    // found is filled on every path, the failed open included; cause only when the outcome is not
    // Done.
    if (found)
        *found = outcome;
    if (outcome != RecordOutcome::Done) {
        if (cause)
            *cause = error;
        return records;
    }
    QStringList values;
    // A column without a value prints as empty text, keeping each value at the index of its name.
    for (const std::optional<QString> &value : stored)
        values << value.value_or(QString());
    records.append(values);
    return records;
}

ReportSource SiteListReportSource(SiteListHost &host)
{
    // These six, in this order, are the columns that Print_Site_List prints.
    const QList<int> columns = {SiteColumnIndex::Onvan, SiteColumnIndex::Address, SiteColumnIndex::Mozoo,
                                SiteColumnIndex::Email, SiteColumnIndex::Modir,   SiteColumnIndex::Mobile};
    QStringList fields;
    for (int column : columns)
        fields << SiteColumnField(column);
    return ReportSource(fields, host.wholeList(columns));
}
