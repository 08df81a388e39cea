/*
 * Writes a finished xlsx archive again, member by member, into a new archive, replacing the inline
 * text of remembered cells in the first worksheet. putInto copies every other member raw, still
 * packed and with its own checksum and size. It streams the worksheet through a SheetPatcher,
 * which looks for each cell's reference in turn and swaps the text of its <is><t> element for the
 * remembered one. add() turns a row and column counted from 0 into a reference such as "A1".
 * Causes of failure are Persian texts, taken from errno when a write stopped.
 */
#include "LongCellTexts.h"

#include "files/FileFailure.h"

#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <functional>
#include <unzip.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(longCellLog, "korvel.sheet")

const QByteArray Sheet = "xl/worksheets/sheet1.xml";
constexpr int ChunkSize = 1 << 16;

// Letters in bijective base 26: column 25 gives "Z", and column 26 gives rest 27, so (27-1)%26 = 0
// → 'A', then rest (27-1)/26 = 1 → 'A', giving "AA".
QByteArray columnName(int column)
{
    QByteArray name;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(char('A' + (rest - 1) % 26));
    return name;
}

// The text as XML character data: markup characters as entities, and the control characters
// that XML cannot hold as the format's escapes ("_x0001_"), as the library writes them.
QByteArray asCharacterData(const QByteArray &text)
{
    QByteArray data;
    data.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes need no entity in element content. Tab and newline are valid XML and are kept,
        // while byte 0x01 becomes "_x0001_". Bytes from 0x80 up pass unchanged, so UTF-8 sequences
        // survive.
        if (c == '&')
            data += "&amp;";
        else if (c == '<')
            data += "&lt;";
        else if (c == '>')
            data += "&gt;";
        else if (byte < 0x20 && c != '\t' && c != '\n')
            data += "_x00" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper() + '_';
        else
            data += c;
    }
    return data;
}

using Sink = std::function<bool(const QByteArray &)>;

// Copies the worksheet's XML to `sink` as it arrives, with the text of each long cell in place
// of its stand-in. The cells come in the order of the sheet; everything the user wrote is
// escaped in the XML, so the markup searched for is the library's own.
class SheetPatcher
{
public:
    // Only references to the two lists are kept, so they must outlive the patcher; a reference and
    // a text are paired by index.
    SheetPatcher(const QList<QByteArray> &references, const QList<QByteArray> &texts, Sink sink)
        : m_references(references), m_texts(texts), m_sink(std::move(sink))
    {
    }

    // Called with each chunk and once more with an empty chunk and `last` true. On the last call,
    // a cell or text element still missing makes it return false, as does any failed write to the
    // sink.
    bool feed(const QByteArray &chunk, bool last)
    {
        m_pending += chunk;
        while (m_next < m_references.size()) {
            // The trailing space keeps "A1" from matching "A10".
            const QByteArray cell = "<c r=\"" + m_references.at(m_next) + "\" ";
            const qsizetype at = m_pending.indexOf(cell);
            if (at < 0) {
                if (last)
                    return false;
                // Whatever cannot begin the cell goes on.
                const qsizetype keep = std::min<qsizetype>(m_pending.size(), cell.size() - 1);
                if (!m_sink(m_pending.left(m_pending.size() - keep)))
                    return false;
                m_pending.remove(0, m_pending.size() - keep);
                return true;
            }
            const qsizetype textStart = m_pending.indexOf("<is><t", at);
            const qsizetype textOpenEnd = textStart < 0 ? -1 : m_pending.indexOf('>', textStart);
            const qsizetype textEnd = textOpenEnd < 0 ? -1 : m_pending.indexOf("</t>", textOpenEnd);
            // The cell is found, but its text has not all arrived: bytes before the cell go on and
            // the rest waits.
            if (textEnd < 0) {
                if (last)
                    return false;
                if (!m_sink(m_pending.left(at)))
                    return false;
                m_pending.remove(0, at);
                return true;
            }
            // The opening tag is rewritten with xml:space="preserve" so leading and trailing
            // spaces survive; the old text and "</t>" (4 bytes) are then dropped.
            if (!m_sink(m_pending.left(textStart)) ||
                !m_sink("<is><t xml:space=\"preserve\">" + asCharacterData(m_texts.at(m_next)) + "</t>"))
                return false;
            m_pending.remove(0, textEnd + 4);
            ++m_next;
        }
        // Once every cell is replaced, the buffer and each later chunk go straight to the sink.
        const bool written = m_sink(m_pending);
        m_pending.clear();
        return written;
    }

    // putInto counts the sheet as patched only when this holds.
    bool isDone() const { return m_next == m_references.size() && m_pending.isEmpty(); }

private:
    const QList<QByteArray> &m_references;
    const QList<QByteArray> &m_texts;
    Sink m_sink;
    QByteArray m_pending;
    qsizetype m_next = 0;
};

QString writeFailure()
{
    // A write that stopped without setting errno is reported as a full disk.
    return errno != 0 ? FileFailure::causeOfErrno(errno) : FileFailure::diskFull();
}

} // namespace

QByteArray LongCellTexts::standIn()
{
    return "...";
}

void LongCellTexts::add(std::int64_t row, int column, QByteArray text)
{
    // References count rows from 1: row 0, column 0 becomes "A1".
    m_cells.append({columnName(column) + QByteArray::number(row + 1), std::move(text)});
}

bool LongCellTexts::putInto(const QString &workbook, const QString &patched, QString *cause) const
{
    unzFile in = unzOpen64(QFile::encodeName(workbook).constData());
    if (!in) {
        *cause = u"فايل اکسل خوانده نشد."_s;
        return false;
    }
    errno = 0;
    // APPEND_STATUS_CREATE makes the archive anew in place of the existing file.
    zipFile out = zipOpen64(QFile::encodeName(patched).constData(), APPEND_STATUS_CREATE);
    if (!out) {
        unzClose(in);
        *cause = writeFailure();
        return false;
    }
    // These lists live through the whole loop because each SheetPatcher holds only references to
    // them.
    QList<QByteArray> references;
    QList<QByteArray> texts;
    for (const Cell &cell : m_cells) {
        references << cell.reference;
        texts << cell.text;
    }
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    // `whole` stays true only while every step has succeeded; the first failure ends the loop.
    bool whole = unzGoToFirstFile(in) == UNZ_OK;
    bool sheetPatched = false;
    while (whole) {
        char name[512] = {};
        unz_file_info64 info{};
        whole = unzGetCurrentFileInfo64(in, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK;
        if (!whole)
            break;
        zip_fileinfo written{};
        written.dosDate = info.dosDate;
        written.internal_fa = info.internal_fa;
        written.external_fa = info.external_fa;
        const bool isSheet = Sheet == name;
        int method = 0;
        int level = 0;
        // Every other part is copied as it is stored, without packing it again.
        whole =
            unzOpenCurrentFile2(in, &method, &level, isSheet ? 0 : 1) == UNZ_OK &&
            zipOpenNewFileInZip2_64(out, name, &written, nullptr, 0, nullptr, 0, nullptr,
                                    isSheet ? Z_DEFLATED : method, isSheet ? Z_DEFAULT_COMPRESSION : level,
                                    isSheet ? 0 : 1, info.uncompressed_size >= 0xffffffffu ? 1 : 0) == ZIP_OK;
        // A patcher is made for every member but fed only for the sheet; its sink skips empty
        // writes, so the final empty flush writes nothing.
        SheetPatcher patcher(references, texts, [out](const QByteArray &bytes) {
            return bytes.isEmpty() ||
                   zipWriteInFileInZip(out, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        });
        // `read` starts at 1 to enter the loop, and the sheet's last read of 0 is still fed, so
        // the patcher can flush or report cells it never found.
        for (int read = 1; whole && read > 0;) {
            read = unzReadCurrentFile(in, buffer.data(), unsigned(buffer.size()));
            whole = read >= 0;
            if (!whole)
                break;
            const QByteArray chunk(buffer.constData(), read);
            if (isSheet)
                whole = patcher.feed(chunk, read == 0);
            else if (read > 0)
                whole = zipWriteInFileInZip(out, chunk.constData(), unsigned(read)) == ZIP_OK;
        }
        if (isSheet)
            sheetPatched = whole && patcher.isDone();
        // Closed even after a failure; for the unpacked sheet this is also where a checksum
        // mismatch shows.
        whole = unzCloseCurrentFile(in) == UNZ_OK && whole;
        // The repacked sheet gets its size and checksum from the writer, while raw members are
        // closed with those read from the source.
        whole = (isSheet ? zipCloseFileInZip(out)
                         : zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc)) == ZIP_OK &&
                whole;
        // At the end of the list unzGoToNextFile stops the loop but leaves `whole` true.
        if (!whole || unzGoToNextFile(in) != UNZ_OK)
            break;
    }
    // The output is closed in every case, so its directory is written or its handle let go.
    const int closed = zipClose(out, nullptr);
    unzClose(in);
    if (!whole || closed != ZIP_OK || !sheetPatched) {
        qCWarning(longCellLog).noquote()
            << workbook << "could not take its long cells" << whole << closed << sheetPatched;
        *cause = sheetPatched || !whole ? writeFailure() : u"فايل اکسل ساخته نشد."_s;
        return false;
    }
    return true;
}
