#include "SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// The longest text a cell holds, in bytes of UTF-8.
constexpr int CellLimit = 32767;

// `text` as UTF-8, cut at a character boundary when it is longer than a cell holds.
QByteArray cellText(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= CellLimit)
        return bytes;
    int end = CellLimit;
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end; // never split a character
    bytes.truncate(end);
    return bytes;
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
    const QFileInfo target(m_target);
    if (target.fileName().isEmpty())
        return fail(u"نام فايل خالي است."_s);
    if (target.isDir())
        return fail(u"اين مسير يک پوشه است."_s);
    // Reserve a unique name beside the target, on the same disk, so the finished file can
    // take the target's place in one step.
    QTemporaryFile reserved(target.absoluteDir().filePath(u"."_s + target.fileName() + u".XXXXXX.tmp"_s));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return fail(reserved.errorString());
    m_temporary = reserved.fileName();
    reserved.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray temporaryFolder = QFile::encodeName(QDir::tempPath());
    options.tmpdir = const_cast<char *>(temporaryFolder.constData());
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
    for (int column = 0; column < cells.size(); ++column) {
        if (cells.at(column).isEmpty())
            continue;
        const lxw_error result = worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(column),
                                                        cellText(cells.at(column)).constData(), format);
        if (result != LXW_NO_ERROR)
            return fail(QString::fromUtf8(lxw_strerror(result)));
    }
    ++m_row;
    return true;
}

bool SheetWriter::finish()
{
    if (!m_workbook)
        return fail(u"فايل اکسل باز نيست."_s);
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_bold = nullptr;
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    // Replaces an existing target in one step (also on Windows); a target in use or a
    // folder in its way makes this fail and leaves the target untouched.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(m_temporary.toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), error);
    if (error)
        return fail(QString::fromLocal8Bit(error.message()));
    m_temporary.clear();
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
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}
