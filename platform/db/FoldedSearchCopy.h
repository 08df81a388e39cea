#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The searched columns of every row of a table, folded as the database's LIKE folds them
// (Latin letter case, Arabic letter forms, digit forms), held in memory newest first so that
// a live search never reads the encrypted table. Searching the copy gives exactly the rows
// that "col1 LIKE '%' || text || '%' OR col2 LIKE ..." gives, in the same order: a Null
// column never matches, an empty one matches the empty text, '%' and '_' in the text keep
// their wildcard meaning. The copy itself never changes; a changed copy is a new one.
class FoldedSearchCopy
{
public:
    // One row as read from the table: its ID and its searched columns (as stored, UTF-8).
    struct SourceRow
    {
        qint64 id = 0;
        std::vector<std::string> texts;
        std::vector<bool> isNull;
    };

    // Reads rows newest first from `next` (false at the end) into a new copy.
    static std::shared_ptr<const FoldedSearchCopy> build(int columns,
                                                         const std::function<bool(SourceRow &)> &next);

    // A copy with the rows of `changed` (newest first, any IDs) put in place of their old
    // versions or added, and the rows of `deleted` left out.
    std::shared_ptr<const FoldedSearchCopy> patched(std::vector<SourceRow> changed,
                                                    const std::vector<qint64> &deleted) const;

    int rowCount() const { return int(m_ids.size()); }
    int columnCount() const { return m_columns; }
    const std::vector<qint64> &ids() const { return m_ids; }
    // Bytes held, for the memory figures.
    size_t byteSize() const;

    // The IDs of the rows matching `text` (UTF-8), newest first. Stops early and gives
    // false when `cancelled` turns true.
    [[nodiscard]] bool search(std::string_view text, std::vector<qint64> &ids,
                              const std::function<bool()> &cancelled = {}) const;

    // Orders `ids` (IDs of rows of this copy) by searched column `column` in Persian
    // alphabetical order (PersianCompare, which folds as the copy does), Null first, then the
    // reverse when `descending`; rows that compare equal keep their order in `ids`.
    void sortByColumn(std::vector<qint64> &ids, int column, bool descending) const;

private:
    void append(const SourceRow &row);
    void appendFrom(const FoldedSearchCopy &other, size_t row);
    template <typename Check>
    bool scanRows(size_t first, size_t last, Check &&check, std::vector<qint64> &ids,
                  const std::function<bool()> &cancelled) const;
    std::string_view column(size_t row, int column) const;
    const char *find(const char *from, const char *end, std::string_view needle, size_t rarest) const;
    size_t rarestByte(std::string_view needle) const;
    void countBytes();

    int m_columns = 0;
    uint32_t m_allNull = 0;
    std::vector<qint64> m_ids;              // newest first
    std::vector<size_t> m_rowStart;         // where each row's text begins in m_text; one past the last
    std::vector<uint32_t> m_nullMask;       // bit c: searched column c is Null
    std::string m_text;                     // each row's folded columns, each ended by an 0xFF byte
    std::array<size_t, 256> m_byteCounts{}; // how often each byte occurs in m_text
};
