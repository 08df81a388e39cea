#pragma once

#include "report/ReportDesign.h"
#include "report/ReportSource.h"

class ContactListModel;
class QWidget;

// `Print_Contact_List`: one line per contact with name, group, mobile and home numbers,
// e-mail and job, the column captions on every page and "صفحه n از m" at the bottom.
ReportDesign PrintContactListDesign();
// The contacts as the list shows them now (its search and its order, every row), with the six
// fields of the report, read when the report is prepared.
ReportSource ContactListReportSource(const ContactListModel &list);
// The report's preview of what the list shows, modal and owned by `owner`.
void ShowContactListReport(QWidget *owner, const ContactListModel &list);
