/*
 * Yields a report's records: the held records as they are, or the rows of a list read one at a
 * time into records named by the held field names. A stop request or a partial read gives up.
 */
#include "ReportSource.h"

ReportSource::ReportSource(ReportRecords records) : m_records(std::move(records)) {}

ReportSource::ReportSource(QStringList fields, ListedRows rows)
    : m_records(std::move(fields)), m_rows(std::move(rows))
{
}

std::optional<ReportRecords> ReportSource::read(const std::function<bool()> &stopped, QString *failure) const
{
    // Without rows the held records are returned at once, and `stopped` is never asked.
    if (!m_rows)
        return m_records;
    ReportRecords records(m_records.fieldNames());
    bool stoppedEarly = false;
    QString cause;
    const bool whole = m_rows->read(
        [&](const QStringList &cells) {
            stoppedEarly = stopped && stopped();
            if (!stoppedEarly)
                records.append(cells);
            return !stoppedEarly;
        },
        &cause);
    // The stop is checked first, so stopping never writes `failure`.
    if (stoppedEarly)
        return std::nullopt;
    if (!whole) {
        if (failure)
            *failure = cause;
        return std::nullopt;
    }
    return records;
}
