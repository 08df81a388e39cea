#pragma once

#include "db/RecordTexts.h"

#include <QString>
#include <QtGlobal>

class QWidget;
class ReportRecords;
class ReportSource;
class SiteListHost;

// What the two site reports print.

// The account with `id`, every field of Table_Site but ID, by its column name; no record
// when it is no longer stored (`found` Missing) or the database cannot be read (`found`
// Failed, with the cause in `cause`).
ReportRecords SiteReportRecords(qint64 id, RecordOutcome *found = nullptr, QString *cause = nullptr);
// The list as the grid shows it now (its search and its order, every row), with the six
// fields of the list report, read when the report is prepared.
ReportSource SiteListReportSource(SiteListHost &host);
