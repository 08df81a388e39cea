#include "ReportSource.h"

ReportSource::ReportSource(ReportRecords records) : m_records(std::move(records)) {}

ReportSource::ReportSource(QStringList fields, ListedRows rows)
    : m_records(std::move(fields)), m_rows(std::move(rows))
{
}

std::optional<ReportRecords> ReportSource::read(const std::function<bool()> &stopped) const
{
    if (!m_rows)
        return m_records;
    ReportRecords records(m_records.fieldNames());
    bool stoppedEarly = false;
    m_rows->read([&](const QStringList &cells) {
        stoppedEarly = stopped && stopped();
        if (!stoppedEarly)
            records.append(cells);
        return !stoppedEarly;
    });
    if (stoppedEarly)
        return std::nullopt;
    return records;
}
