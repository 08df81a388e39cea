#pragma once

#include <QString>
#include <cstdint>

// Reads a finished workbook back as a spreadsheet program would, before it takes a target's
// place: the workbook library writes through scratch files whose writes it does not check, so
// a disk that fills up under them leaves a workbook that is cut short or lacks rows, with no
// error. The check finds that from what is in the file.
namespace WorkbookCheck {

struct Expected
{
    std::int64_t rows = 0;  // rows that hold at least one cell
    std::int64_t cells = 0; // cells that hold a text
};

// True when every part of the workbook at `path` is whole and its first worksheet holds the
// rows and cells expected; false, with the Persian cause in *cause, otherwise.
bool holds(const QString &path, const Expected &expected, QString *cause);

} // namespace WorkbookCheck
