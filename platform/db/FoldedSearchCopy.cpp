/*
 * Holds one table's searched columns as a single folded byte string, with each column ended by
 * 0xFF. Row start offsets, per-row Null masks and IDs are kept in descending ID order. build
 * appends rows from a callback; patched makes a new copy by merging changed rows into the old
 * order. search folds the query and uses memchr to look for its rarest byte. It maps each hit to
 * its row by binary search on the row offsets and checks patterns with FoldedLikeMatch one column
 * at a time. The byte counts only choose which needle byte memchr hunts for.
 */
#include "FoldedSearchCopy.h"

#include "FoldedLike.h"
#include "PersianCollation.h"

#include <algorithm>
#include <cstring>

namespace {

// Ends each column in the copy. It is no byte of any valid UTF-8 text, and the search text
// is always valid UTF-8, so no match ever spans two columns or two rows.
constexpr char ColumnEnd = '\xFF';

// Rows searched between two looks at the cancellation.
constexpr size_t RowsPerChunk = 4096;

// The longest run of the folded text without a wildcard: every match contains it.
std::string_view longestLiteral(std::string_view folded)
{
    // Splits at every wildcard: "ab_cde%f" gives "ab", "cde", "f" and returns "cde". The strict
    // comparison keeps the first of equal runs, and "%_" gives an empty view.
    std::string_view best;
    size_t start = 0;
    for (size_t i = 0; i <= folded.size(); ++i) {
        if (i == folded.size() || folded[i] == '%' || folded[i] == '_') {
            if (i - start > best.size())
                best = folded.substr(start, i - start);
            start = i + 1;
        }
    }
    return best;
}

} // namespace

std::shared_ptr<const FoldedSearchCopy> FoldedSearchCopy::build(int columns,
                                                                const std::function<bool(SourceRow &)> &next)
{
    // One bit per column in a uint32_t Null mask limits the copy to 32 columns.
    Q_ASSERT(columns > 0 && columns <= 32);
    auto copy = std::make_shared<FoldedSearchCopy>();
    copy->m_columns = columns;
    // Shifting 1u by 32 is undefined, so 32 columns take every bit directly; 3 columns give 0b111.
    copy->m_allNull = columns == 32 ? ~0u : (1u << columns) - 1;
    SourceRow row;
    while (next(row))
        copy->append(row);
    // The closing offset lets every row, the last included, span [m_rowStart[r], m_rowStart[r+1]).
    copy->m_rowStart.push_back(copy->m_text.size());
    copy->countBytes();
    return copy;
}

void FoldedSearchCopy::countBytes()
{
    m_byteCounts.fill(0);
    for (const char byte : m_text)
        ++m_byteCounts[static_cast<unsigned char>(byte)];
}

size_t FoldedSearchCopy::rarestByte(std::string_view needle) const
{
    size_t rarest = 0;
    // Ties keep the earliest index. With counts a=10, b=3, c=3, the needle "abc" gives 1.
    for (size_t i = 1; i < needle.size(); ++i) {
        if (m_byteCounts[static_cast<unsigned char>(needle[i])] <
            m_byteCounts[static_cast<unsigned char>(needle[rarest])])
            rarest = i;
    }
    return rarest;
}

// The first place in [from, end) that holds `needle`, or null. It looks for the needle's
// rarest byte with memchr, which skips most of the text at memory speed, and compares the
// whole needle only where that byte is.
const char *FoldedSearchCopy::find(const char *from, const char *end, std::string_view needle,
                                   size_t rarest) const
{
    const char rare = needle[rarest];
    const size_t length = needle.size();
    // Starting rarest bytes in keeps start = at - rarest from ever falling before `from`.
    const char *scan = from + rarest;
    while (scan < end) {
        const auto *at = static_cast<const char *>(memchr(scan, rare, size_t(end - scan)));
        if (!at)
            return nullptr;
        const char *start = at - rarest;
        // A later occurrence of the byte would start even later, so nothing further can fit.
        if (size_t(end - start) < length)
            return nullptr;
        if (memcmp(start, needle.data(), length) == 0)
            return start;
        scan = at + 1;
    }
    return nullptr;
}

void FoldedSearchCopy::append(const SourceRow &row)
{
    m_ids.push_back(row.id);
    m_rowStart.push_back(m_text.size());
    uint32_t mask = 0;
    for (int c = 0; c < m_columns; ++c) {
        // A column past the end of texts counts as Null. An isNull shorter than texts leaves the
        // columns it does not cover not Null.
        const bool null =
            size_t(c) >= row.texts.size() || (size_t(c) < row.isNull.size() && row.isNull[size_t(c)]);
        if (null)
            mask |= 1u << c;
        else
            AppendFolded(row.texts[size_t(c)], m_text);
        // Null columns get their end byte too, so column() can count ends to reach column c.
        m_text.push_back(ColumnEnd);
    }
    m_nullMask.push_back(mask);
}

void FoldedSearchCopy::appendFrom(const FoldedSearchCopy &other, size_t row)
{
    m_ids.push_back(other.m_ids[row]);
    m_rowStart.push_back(m_text.size());
    // Copies the row's folded bytes, column ends included, without folding again.
    m_text.append(other.m_text, other.m_rowStart[row], other.m_rowStart[row + 1] - other.m_rowStart[row]);
    m_nullMask.push_back(other.m_nullMask[row]);
}

std::shared_ptr<const FoldedSearchCopy> FoldedSearchCopy::patched(std::vector<SourceRow> changed,
                                                                  const std::vector<qint64> &deleted) const
{
    // Sorting descending matches the order of m_ids, so the two can be merged in one pass.
    std::sort(changed.begin(), changed.end(),
              [](const SourceRow &a, const SourceRow &b) { return a.id > b.id; });
    // Each changed ID also counts as gone, so its old version is dropped and only the new one is
    // appended. Sorting ascending allows binary_search.
    std::vector<qint64> gone = deleted;
    for (const SourceRow &row : changed)
        gone.push_back(row.id);
    std::sort(gone.begin(), gone.end());

    auto copy = std::make_shared<FoldedSearchCopy>();
    copy->m_columns = m_columns;
    copy->m_allNull = m_allNull;
    copy->m_ids.reserve(m_ids.size() + changed.size());
    copy->m_rowStart.reserve(m_ids.size() + changed.size() + 1);
    copy->m_nullMask.reserve(m_ids.size() + changed.size());
    copy->m_text.reserve(m_text.size());
    size_t next = 0;
    for (size_t row = 0; row < m_ids.size(); ++row) {
        const qint64 id = m_ids[row];
        // Changed rows with a greater ID go before the old row. With old 9,5,2 and changed 7,5,
        // this gives 9, 7, the new 5, then 2.
        for (; next < changed.size() && changed[next].id > id; ++next)
            copy->append(changed[next]);
        if (!std::binary_search(gone.begin(), gone.end(), id))
            copy->appendFrom(*this, row);
    }
    // Changed rows older than every old row go at the end.
    for (; next < changed.size(); ++next)
        copy->append(changed[next]);
    copy->m_rowStart.push_back(copy->m_text.size());
    // The counts only steer the search; those of the old copy serve as well.
    copy->m_byteCounts = m_byteCounts;
    return copy;
}

size_t FoldedSearchCopy::byteSize() const
{
    // Capacities count the reserved memory as well as the used part.
    return m_text.capacity() + m_ids.capacity() * sizeof(qint64) + m_rowStart.capacity() * sizeof(size_t) +
           m_nullMask.capacity() * sizeof(uint32_t);
}

std::string_view FoldedSearchCopy::column(size_t row, int column) const
{
    size_t start = m_rowStart[row];
    for (int c = 0; c < column; ++c)
        start = m_text.find(ColumnEnd, start) + 1;
    return std::string_view(m_text).substr(start, m_text.find(ColumnEnd, start) - start);
}

template <typename Check>
bool FoldedSearchCopy::scanRows(size_t first, size_t last, Check &&check, std::vector<qint64> &ids,
                                const std::function<bool()> &cancelled) const
{
    for (size_t chunk = first; chunk < last; chunk += RowsPerChunk) {
        // Cancellation is seen at most one chunk of 4096 rows late. On false, ids holds the
        // matches of the chunks already scanned.
        if (cancelled && cancelled())
            return false;
        check(chunk, std::min(last, chunk + RowsPerChunk), ids);
    }
    return true;
}

bool FoldedSearchCopy::search(std::string_view text, std::vector<qint64> &ids,
                              const std::function<bool()> &cancelled) const
{
    ids.clear();
    std::string folded;
    AppendFolded(text, folded);
    const size_t rows = m_ids.size();
    const bool wildcards = folded.find_first_of("%_") != std::string::npos;

    if (folded.empty()) {
        // "%%" matches every column that is not Null.
        return scanRows(
            0, rows,
            [this](size_t from, size_t to, std::vector<qint64> &out) {
                for (size_t row = from; row < to; ++row) {
                    // A mask equal to m_allNull means every column is Null, and such a row cannot
                    // match.
                    if (m_nullMask[row] != m_allNull)
                        out.push_back(m_ids[row]);
                }
            },
            ids, cancelled);
    }

    // Rows holding the needle (the whole text, or the longest literal part of a pattern)
    // somewhere: found with one pass over the folded bytes.
    const std::string_view needle = wildcards ? longestLiteral(folded) : std::string_view(folded);
    const size_t rarest = rarestByte(needle);
    // Same shape as the SQL "'%' || text || '%'".
    const std::string pattern = '%' + folded + '%';
    auto matchesPattern = [this, &pattern](size_t row) {
        for (int c = 0; c < m_columns; ++c) {
            // Matching one column at a time keeps '%' from spanning a column end.
            if (!(m_nullMask[row] & (1u << c)) && FoldedLikeMatch(pattern, column(row, c)))
                return true;
        }
        return false;
    };
    return scanRows(
        0, rows,
        [&](size_t from, size_t to, std::vector<qint64> &out) {
            // A pattern made only of wildcards, such as "_", has no literal, so every row is
            // checked in full.
            if (needle.empty()) {
                for (size_t row = from; row < to; ++row) {
                    if (matchesPattern(row))
                        out.push_back(m_ids[row]);
                }
                return;
            }
            const char *base = m_text.data();
            // Only this chunk's bytes are searched, from its first row's start to the start of the
            // row after it.
            size_t at = m_rowStart[from];
            const size_t end = m_rowStart[to];
            while (at < end) {
                const char *hit = find(base + at, base + end, needle, rarest);
                if (!hit)
                    break;
                const size_t offset = size_t(hit - base);
                // upper_bound finds the first row starting after the hit, and the row before it
                // holds the hit. With starts 0, 10, 25 and a hit at 12, the result is row 1.
                const auto next = std::upper_bound(m_rowStart.begin() + ptrdiff_t(from),
                                                   m_rowStart.begin() + ptrdiff_t(to), offset);
                const size_t row = size_t(next - m_rowStart.begin()) - 1;
                // Without wildcards the literal hit is itself the match.
                if (!wildcards || matchesPattern(row))
                    out.push_back(m_ids[row]);
                // Jumping to the next row's start adds each row at most once, in order.
                at = m_rowStart[row + 1];
            }
        },
        ids, cancelled);
}

void FoldedSearchCopy::sortByColumn(std::vector<qint64> &ids, int column, bool descending) const
{
    struct Entry
    {
        std::string key;
        bool null;
        qint64 id;
    };
    std::vector<Entry> entries;
    entries.reserve(ids.size());
    for (const qint64 id : ids) {
        // m_ids is descending, hence std::greater. IDs not in the copy are dropped.
        const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id, std::greater<>());
        if (at == m_ids.end() || *at != id)
            continue;
        const size_t row = size_t(at - m_ids.begin());
        const bool null = m_nullMask[row] & (1u << column);
        // A Null row gets an empty key, and its null flag orders it.
        entries.push_back({null ? std::string() : PersianSortKey(this->column(row, column)), null, id});
    }
    // Each text's sort key is made once; comparing keys is comparing bytes.
    const auto before = [](const Entry &a, const Entry &b) {
        // Null comes before any text, and two Nulls compare equal, keeping their input order.
        if (a.null || b.null)
            return a.null && !b.null;
        return a.key < b.key;
    };
    // Swapping the comparator's arguments, rather than reversing the result, keeps equal rows in
    // input order and puts Null last.
    if (descending)
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const Entry &a, const Entry &b) { return before(b, a); });
    else
        std::stable_sort(entries.begin(), entries.end(), before);
    ids.clear();
    for (const Entry &entry : entries)
        ids.push_back(entry.id);
}
