#include "ContactListReport.h"

#include "ContactListModel.h"
#include "core/ReportLook.h"
#include "report/ReportDocument.h"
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
constexpr int ListColumns[] = {ContactListModel::Name, ContactListModel::Group, ContactListModel::Mobile,
                               ContactListModel::Home, ContactListModel::Email, ContactListModel::Job};

} // namespace

ReportDesign PrintContactListDesign()
{
    ReportDesign design = ReportNamed(u"Print_Contact_List"_s, u"چاپ ليست مخاطبين"_s);
    design.reportHeader = ReportTitleBand(11000, 3120, u"کورول - ليست مخاطبين"_s);
    AddListColumns(design, Columns);
    design.pageFooter = PageNumberFooter();
    return design;
}

ReportRecords ContactListReportRecords(ContactListModel &list)
{
    QStringList fields;
    for (const ListReportColumn &column : Columns)
        fields << QString::fromUtf16(column.field);
    ReportRecords records(fields);
    list.fetchAll();
    records.reserve(list.rowCount());
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList values;
        for (int column : ListColumns)
            values << list.textAt(row, column);
        records.append(values);
    }
    return records;
}

void ShowContactListReport(QWidget *owner, ContactListModel &list)
{
    ReportPreview preview(ReportDocument(PrintContactListDesign(), ContactListReportRecords(list)), owner);
    preview.exec();
}
