/*
 * Checks a written xlsx by reading it back. holds() walks every member of the archive and parses
 * each .xml and .rels member to its end through readMember(). It then compares the row and cell
 * elements counted in the first worksheet with the counts the writer expected. A member that
 * cannot be opened, read, parsed or checksummed, a missing sheet, or a count that differs all give
 * the same Persian cause, with the details logged.
 */
#include "WorkbookCheck.h"

#include "files/FileFailure.h"

#include <QFile>
#include <QLoggingCategory>
#include <QXmlStreamReader>
#include <unzip.h>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(workbookLog, "korvel.sheet")

const QByteArray FirstSheet = "xl/worksheets/sheet1.xml";

// An open zip archive, closed however the check ends.
struct Archive
{
    unzFile file;
    // A failed open leaves `file` null, for holds() to report; the destructor closes only an
    // opened file.
    explicit Archive(const QString &path) : file(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (file)
            unzClose(file);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;
};

struct Counted
{
    std::int64_t rows = 0;
    std::int64_t cells = 0;
};

// Reads the current member of `zip` to its end as XML, counting the rows and cells of a
// worksheet; false when it is not whole (cut short, not well formed, or its checksum fails).
bool readMember(unzFile zip, Counted *counted, QString *problem)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        *problem = u"member cannot be opened"_s;
        return false;
    }
    // The reader is fed piece by piece. Running out of data partway shows as
    // PrematureEndOfDocumentError, which means a cut member only once no bytes remain.
    QXmlStreamReader xml;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    bool whole = true;
    for (;;) {
        const int read = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
        if (read < 0) {
            *problem = u"member cannot be read: %1"_s.arg(read);
            whole = false;
            break;
        }
        if (read > 0)
            xml.addData(QByteArray(chunk.constData(), read));
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                // Matched by local name, so every row and c element counts, whatever its prefix.
                if (xml.name() == u"row"_s)
                    ++counted->rows;
                else if (xml.name() == u"c"_s)
                    ++counted->cells;
            }
            if (xml.hasError())
                break;
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            *problem = xml.errorString();
            whole = false;
            break;
        }
        // A read of 0 ends the member, after the last bytes have been parsed.
        if (read == 0)
            break;
    }
    // A member whose bytes were cut short is not a whole document.
    if (whole && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        *problem = u"member ends early"_s;
        whole = false;
    }
    // Closing a fully read member is where a checksum mismatch shows; a problem already found
    // keeps its own message.
    if (unzCloseCurrentFile(zip) != UNZ_OK && whole) {
        *problem = u"member checksum"_s;
        whole = false;
    }
    return whole;
}

QString notWhole()
{
    // The library's unchecked writes are the only way to a workbook that is not whole.
    return u"فايل اکسل کامل نوشته نشد: %1"_s.arg(FileFailure::diskFull());
}

} // namespace

namespace WorkbookCheck {

bool holds(const QString &path, const Expected &expected, QString *cause)
{
    Archive archive(path);
    if (!archive.file || unzGoToFirstFile(archive.file) != UNZ_OK) {
        qCWarning(workbookLog).noquote() << path << "is no zip archive";
        *cause = notWhole();
        return false;
    }
    Counted sheet;
    bool sheetFound = false;
    do {
        char name[512] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive.file, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            *cause = notWhole();
            return false;
        }
        const bool isSheet = FirstSheet == name;
        const bool isXml = QByteArray(name).endsWith(".xml") || QByteArray(name).endsWith(".rels");
        // Other members, such as images, are never read, so their checksums go unchecked;
        // `continue` in a do-while still moves to the next member.
        if (!isXml)
            continue;
        Counted counted;
        QString problem;
        if (!readMember(archive.file, &counted, &problem)) {
            qCWarning(workbookLog).noquote() << path << name << problem;
            *cause = notWhole();
            return false;
        }
        if (isSheet) {
            sheet = counted;
            sheetFound = true;
        }
    } while (unzGoToNextFile(archive.file) == UNZ_OK);
    // A bold header row and 1,000 rows of 5 filled cells must read back as 1,001 rows and 5,005
    // cells.
    if (!sheetFound || sheet.rows != expected.rows || sheet.cells != expected.cells) {
        qCWarning(workbookLog).noquote() << path << "holds" << sheet.rows << "rows and" << sheet.cells
                                         << "cells of" << expected.rows << "and" << expected.cells;
        *cause = notWhole();
        return false;
    }
    return true;
}

} // namespace WorkbookCheck
