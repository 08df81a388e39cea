#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ListedRows;

// The spreadsheet export of the website list: one right-to-left worksheet whose first row
// holds the seven captions in bold and whose next rows hold, for every row of the list as
// the window shows it (its search, its order, every row), the title, address, category,
// e-mail, manager, telephone and notes as stored, each cell a text.
namespace SiteListExport {

// Data rows a worksheet holds below its header row.
inline constexpr qint64 MaximumRows = 1048575;

// "عنوان", "آدرس", "دسته بندي", "ايميل", "مدير", "تلفن", "توضيحات".
QStringList captions();
// The list's columns under those captions, for SiteListHost::wholeList().
QList<int> columns();

struct Outcome
{
    bool written = false;
    bool cancelled = false; // stopped on request; nothing was written
    qint64 rows = 0;        // data rows written
    qint64 cellsCut = 0;    // cells whose text was longer than a cell holds and was cut
    QString failure;        // what went wrong, when nothing was written
};

// What the success message adds when cells had to be cut; empty when none was.
QString cutCellsNote(qint64 cellsCut);

// Called as the export goes with the steps done and the steps in all (each row one, and as
// many again for completing the workbook); returns false to stop, and then nothing is written.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Writes the workbook of `rows` (read with columns()) to `path`, replacing a file there only
// when the whole workbook was written. Touches no window, so it may run on a worker thread.
Outcome write(const ListedRows &rows, const QString &path, const Progress &progress = {});

} // namespace SiteListExport
