#pragma once

#include "LongCellTexts.h"
#include "WorkbookCheck.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A spreadsheet workbook (xlsx) of one right-to-left worksheet whose cells are all text,
// never formulas or numbers: a value such as "=1+1" or "+98 21" stays the text it is, and so
// does a text that looks like the format's escape of a character ("_x0041_"). A text longer
// than a cell holds (32,767 characters, as the reader sees them) is cut, and the cut cells are
// counted. The workbook is
// written to a side file beside its target (the library's scratch files go there too) and
// moved over the target only when it is complete and reads back whole, so a failure leaves the
// target as it was; a target the user may not write is refused. The new file has the mode of
// the file it replaces, or a new file's usual mode. Rows go to the file as they come (constant
// memory).
class SheetWriter
{
public:
    // Rows of a worksheet, the header row included.
    static constexpr std::int64_t MaximumRows = 1048576;

    explicit SheetWriter(QString targetPath);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    // Starts the temporary workbook beside the target.
    bool begin();
    // Writes the next row in bold.
    bool writeBoldRow(const QStringList &cells);
    // Writes the next row; an empty text leaves its cell empty.
    bool writeRow(const QStringList &cells);
    // Completes the workbook in its temporary file (for a long list this takes about as long
    // as writing its rows); the target is not touched yet.
    bool complete();
    // Completes the workbook, unless complete() did, and puts it in the target's place.
    bool finish();

    // Rows written so far.
    std::int64_t rowsWritten() const { return m_row; }
    // Cells whose text was longer than a cell holds and was cut.
    std::int64_t cellsCut() const { return m_cellsCut; }
    // Why the last call failed, in Persian.
    QString errorText() const { return m_error; }

private:
    bool write(const QStringList &cells, lxw_format *format);
    bool putLongCells(QString *cause);
    bool fail(const QString &error);
    void discard();

    QString m_target;
    QString m_temporary;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    bool m_completed = false; // the workbook is complete in the temporary file
    std::int64_t m_row = 0;
    std::int64_t m_cellsCut = 0;
    WorkbookCheck::Expected m_written; // what the finished workbook must hold
    LongCellTexts m_longCells;
    QString m_error;
};
