#pragma once

#include "ReportRecords.h"
#include "db/ListedRows.h"

#include <QStringList>
#include <functional>
#include <optional>

// Where a report's records come from: records already read, or the rows of a list, fixed
// when the report is asked for and read when it is prepared, off the window's thread.
class ReportSource
{
public:
    explicit ReportSource(ReportRecords records);
    // `fields` name the cells of `rows`, in their order.
    ReportSource(QStringList fields, ListedRows rows);

    // The records, in their order; nullopt when `stopped` said so before the end, and when the
    // list could not be read whole: then `failure`, when given, tells why. A part of a list is
    // never given as if it were the list.
    std::optional<ReportRecords> read(const std::function<bool()> &stopped = {},
                                      QString *failure = nullptr) const;

private:
    ReportRecords m_records;
    std::optional<ListedRows> m_rows;
};
