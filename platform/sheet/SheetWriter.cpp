#include "SheetWriter.h"

#include "LongCellTexts.h"
#include "WorkbookCheck.h"
#include "files/FileFailure.h"
#include "files/PendingFile.h"
#include "files/SideFiles.h"
#include "files/WritePermission.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(sheetLog, "korvel.sheet")

// The longest text a cell holds, in characters (UTF-16 code units, as the spreadsheet counts).
constexpr qsizetype CellLimit = 32767;
// What the workbook library takes at most, in code points of the text as it is passed on.
constexpr qsizetype LibraryLimit = 32767;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_x" followed by four hexadecimal digits and "_": the format's escape of a character.
bool looksLikeEscape(const QString &text, qsizetype at)
{
    if (at + 6 >= text.size() || text.at(at) != u'_' || text.at(at + 1) != u'x' || text.at(at + 6) != u'_')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        if (!isHexDigit(text.at(i)))
            return false;
    }
    return true;
}

struct CellText
{
    QByteArray utf8;
    qsizetype passedOn = 0; // code points of utf8, as the library counts them
    bool cut = false;
};

// `text` as the cell is to hold it: an underscore that would start the format's escape of a
// character is escaped itself ("_x005F_"), so that "_x0041_" reads back as written, not as
// "A"; and a text longer than a cell holds is cut before the first character that does not
// fit (a character outside the Basic Multilingual Plane is never split).
CellText cellText(const QString &text)
{
    CellText cell;
    QString kept;
    qsizetype units = 0;  // of the text the cell holds
    qsizetype points = 0; // of the text passed on, escapes included
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const bool escaped = looksLikeEscape(text, i);
        const qsizetype passed = escaped ? 7 : 1;
        if (units + width > CellLimit) {
            cell.cut = true;
            break;
        }
        if (escaped)
            kept += u"_x005F_"_s;
        else
            kept += text.mid(i, width);
        units += width;
        points += passed;
        i += width;
    }
    cell.utf8 = kept.toUtf8();
    cell.passedOn = points;
    return cell;
}

QString workbookFailure(lxw_error error)
{
    switch (error) {
    case LXW_NO_ERROR:
        return {};
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return u"حافظه کافي نيست."_s;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // The library tells no more; the system's error number says what stopped the file.
        return errno != 0 ? FileFailure::causeOfErrno(errno) : FileFailure::diskFull();
    default:
        break;
    }
    qCWarning(sheetLog).noquote() << lxw_strerror(error);
    return u"فايل اکسل نوشته نشد."_s;
}

} // namespace

SheetWriter::SheetWriter(QString targetPath) : m_target(std::move(targetPath)) {}

SheetWriter::~SheetWriter()
{
    discard();
}

bool SheetWriter::begin()
{
    discard();
    m_error.clear();
    m_cellsCut = 0;
    const QFileInfo target(m_target);
    if (target.fileName().isEmpty())
        return fail(u"نام فايل خالي است."_s);
    if (target.isDir())
        return fail(u"اين مسير يک پوشه است."_s);
    if (const QString readOnly = ReadOnlyFileCause(target.absoluteFilePath()); !readOnly.isEmpty())
        return fail(readOnly);
    // Reserve a unique name beside the target, on the same disk, so the finished file can
    // take the target's place in one step; it has the mode the target has, or a new file's.
    QString cause;
    const std::unique_ptr<QFile> reserved =
        SideFiles::create(target.absoluteFilePath(), SideFiles::Access::AsTarget, &cause);
    if (!reserved)
        return fail(cause);
    m_temporary = reserved->fileName();
    reserved->close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The library's scratch files go on the disk that is to hold the workbook, not into the
    // system's temporary folder, which may be small or full while the target's disk is not.
    const QByteArray scratchFolder = QFile::encodeName(target.absolutePath());
    options.tmpdir = const_cast<char *>(scratchFolder.constData());
    m_workbook = workbook_new_opt(QFile::encodeName(m_temporary).constData(), &options);
    if (!m_workbook)
        return fail(u"فايل اکسل ساخته نشد."_s);
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_bold = workbook_add_format(m_workbook);
    if (!m_sheet || !m_bold)
        return fail(u"فايل اکسل ساخته نشد."_s);
    format_set_bold(m_bold);
    worksheet_right_to_left(m_sheet);
    m_row = 0;
    m_written = {};
    m_longCells.clear();
    return true;
}

bool SheetWriter::writeBoldRow(const QStringList &cells)
{
    return write(cells, m_bold);
}

bool SheetWriter::writeRow(const QStringList &cells)
{
    return write(cells, nullptr);
}

bool SheetWriter::write(const QStringList &cells, lxw_format *format)
{
    if (!m_sheet)
        return fail(u"فايل اکسل باز نيست."_s);
    if (m_row >= MaximumRows)
        return fail(u"کاربرگ بيش از %1 سطر نمي گيرد."_s.arg(MaximumRows));
    bool rowHasCells = false;
    for (int column = 0; column < cells.size(); ++column) {
        if (cells.at(column).isEmpty())
            continue;
        rowHasCells = true;
        ++m_written.cells;
        const CellText cell = cellText(cells.at(column));
        // A text the library would refuse goes in after the library is done (LongCellTexts).
        const bool tooLongForTheLibrary = cell.passedOn > LibraryLimit;
        errno = 0;
        const lxw_error result = worksheet_write_string(
            m_sheet, lxw_row_t(m_row), lxw_col_t(column),
            tooLongForTheLibrary ? LongCellTexts::standIn().constData() : cell.utf8.constData(), format);
        if (result != LXW_NO_ERROR)
            return fail(workbookFailure(result));
        if (tooLongForTheLibrary)
            m_longCells.add(m_row, column, cell.utf8);
        if (cell.cut)
            ++m_cellsCut;
    }
    if (rowHasCells)
        ++m_written.rows;
    ++m_row;
    return true;
}

bool SheetWriter::complete()
{
    if (!m_workbook)
        return fail(u"فايل اکسل باز نيست."_s);
    errno = 0;
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_bold = nullptr;
    if (closed != LXW_NO_ERROR)
        return fail(workbookFailure(closed));
    QString cause;
    if (!m_longCells.isEmpty() && !putLongCells(&cause))
        return fail(cause);
    // The library did not check its writes to its scratch files: what it wrote is read back.
    if (!WorkbookCheck::holds(m_temporary, m_written, &cause))
        return fail(cause);
    m_completed = true;
    return true;
}

bool SheetWriter::putLongCells(QString *cause)
{
    // The workbook is written again beside the target, with the long texts in place (as a side
    // file of the workbook being written, which a new side file of the target would remove).
    const std::unique_ptr<QFile> patched = SideFiles::create(m_temporary, SideFiles::Access::AsTarget, cause);
    if (!patched)
        return false;
    const QString patchedPath = patched->fileName();
    patched->close();
    if (!m_longCells.putInto(m_temporary, patchedPath, cause) ||
        !ReplaceFile(patchedPath, m_temporary, cause)) {
        QFile::remove(patchedPath);
        return false;
    }
    m_longCells.clear();
    return true;
}

bool SheetWriter::finish()
{
    if (!m_completed && !complete())
        return false;
    // Replaces an existing target in one step (also on Windows); a target in use or a
    // folder in its way makes this fail and leaves the target untouched.
    QString cause;
    if (!ReplaceFile(m_temporary, m_target, &cause))
        return fail(cause);
    m_temporary.clear();
    m_completed = false;
    return true;
}

bool SheetWriter::fail(const QString &error)
{
    m_error = error;
    discard();
    return false;
}

void SheetWriter::discard()
{
    if (m_workbook) {
        // Closing is the library's only way to let go of a workbook; its file is removed below.
        workbook_close(m_workbook);
        m_workbook = nullptr;
        m_sheet = nullptr;
        m_bold = nullptr;
    }
    m_completed = false;
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}
