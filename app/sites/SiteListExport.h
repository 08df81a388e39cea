#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SiteListHost;

// The spreadsheet export of the website list: one right-to-left worksheet whose first row
// holds the seven captions in bold and whose next rows hold, for every row of the list as
// the window shows it (its search, its order, every row), the title, address, category,
// e-mail, manager, telephone and notes as stored, each cell a text.
namespace SiteListExport {

// Data rows a worksheet holds below its header row.
inline constexpr qint64 MaximumRows = 1048575;

// "عنوان", "آدرس", "دسته بندي", "ايميل", "مدير", "تلفن", "توضيحات".
QStringList captions();

struct Outcome
{
    bool written = false;
    qint64 rows = 0;     // data rows written
    qint64 cellsCut = 0; // cells whose text was longer than a cell holds and was cut
    QString failure;     // what went wrong, when nothing was written
};

// What the success message adds when cells had to be cut; empty when none was.
QString cutCellsNote(qint64 cellsCut);

// Writes the workbook to `path`, replacing a file there only when the whole workbook was
// written. `progress(rowsDone, rowsInAll)` is called after each row.
Outcome write(SiteListHost &host, const QString &path,
              const std::function<void(qint64, qint64)> &progress = {});

} // namespace SiteListExport
