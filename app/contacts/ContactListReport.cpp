/*
 * Builds the contact list report. The design comes from the shared report helpers, using the
 * Columns table and the report's one font. The data source takes its field names from Columns and
 * its rows from the list's listed() values for ListColumns, so the report follows the list's
 * current search and order.
 */
#include "ContactListReport.h"

#include "ContactListModel.h"
#include "core/ReportLook.h"
#include "report/ReportPreview.h"

using namespace Qt::StringLiterals;

namespace {

// Right to left, as the list reads.
constexpr ListReportColumn Columns[] = {
    {u"نام و نام خانوادگي", u"Name", 8505, 2495, 8505, 2495},
    {u"گروه", u"Group", 7285, 1230, 7300, 1215},
    {u"تلفن همراه", u"Mobile", 5835, 1455, 5835, 1455},
    {u"تلفن منزل", u"Home", 4375, 1470, 4375, 1470},
    {u"ايميل", u"Email", 1815, 2560, 1815, 2560},
    {u"شغل / تخصص", u"Job", 0, 1815, 0, 1815},
};
// Columns and ListColumns pair by position: report field k, starting with "Name", is filled from
// list column ListColumns[k]. Both arrays must keep the same order and length.
constexpr int ListColumns[] = {ContactListModel::Name, ContactListModel::Group, ContactListModel::Mobile,
                               ContactListModel::Home, ContactListModel::Email, ContactListModel::Job};

} // namespace

ReportDesign PrintContactListDesign()
{
    // Every part in the report's own font, Arial 8.25 points (see ReportNamed).
    const ReportLookFonts designFont;
    ReportDesign design = ReportNamed(u"Print_Contact_List"_s, u"چاپ ليست مخاطبين"_s);
    design.reportHeader = ReportTitleBand(11000, 3120, u"کورول - ليست مخاطبين"_s, designFont);
    AddListColumns(design, Columns, designFont);
    design.pageFooter = PageNumberFooter(designFont);
    return design;
}

ReportSource ContactListReportSource(const ContactListModel &list)
{
    QStringList fields;
    for (const ListReportColumn &column : Columns)
        fields << QString::fromUtf16(column.field);
    return ReportSource(fields, list.listed(QList<int>(std::begin(ListColumns), std::end(ListColumns))));
}

void ShowContactListReport(QWidget *owner, const ContactListModel &list)
{
    // exec() blocks until the preview closes. The preview lives on the stack and is destroyed when
    // this function returns.
    ReportPreview preview(PrintContactListDesign(), ContactListReportSource(list), owner);
    preview.exec();
}
