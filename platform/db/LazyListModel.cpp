/*
 * Keeps the ID of every listed row in m_ids and reads cells by ID in pages of PageRows, caching
 * the most recently used pages. run() lists rows in one of three ways: an ID query on the database
 * for orders the folded copy cannot give, a search on the copy at once for a small table, or a
 * numbered background search whose result returns through searchDone(). While the copy is still
 * missing, pages read straight from the table fill the list. showIds() puts in a finished ID list
 * as a layout change. listed() turns the shown query into two closures that read on a reader
 * connection of their own.
 */
#include "LazyListModel.h"

#include "Connection.h"
#include "ListSearcher.h"
#include "ModelRoles.h"
#include "PersianCollation.h"
#include "SqlNames.h"
#include "Statement.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// With PageRows at 128, at most 1,024 rows of cells stay in memory.
constexpr int KeptPages = 8;

} // namespace

LazyListModel::LazyListModel(ListTable table, QObject *parent)
    : QAbstractTableModel(parent), m_table(std::move(table))
{
    // Only searched columns reach the searcher, in table order; run() numbers them the same way
    // when it builds ListSearcher::Order.
    QStringList searched;
    for (const ListColumn &column : std::as_const(m_table.columns)) {
        if (column.searched)
            searched << column.field;
    }
    m_searcher = new ListSearcher(m_table.table, searched, this);
    connect(m_searcher, &ListSearcher::finished, this, &LazyListModel::searchDone);
}

LazyListModel::~LazyListModel() = default;

void LazyListModel::setConnection(std::shared_ptr<Connection> connection)
{
    // This is a reset, not a layout change, because the old IDs mean nothing on the new
    // connection. m_awaited goes to 0 so searchDone() drops a late result from the old search, and
    // m_pageQuery is dropped because it was prepared on the old connection.
    beginResetModel();
    m_connection = std::move(connection);
    m_searcher->setConnection(m_connection);
    m_awaited = 0;
    m_pageQuery.reset();
    m_pages.clear();
    m_ids.clear();
    endResetModel();
}

bool LazyListModel::showAll()
{
    // requested() rather than m_shown, so that an order asked for while a background search runs
    // survives a change of search text.
    Query query = requested();
    query.search.reset();
    return run(query);
}

bool LazyListModel::showMatching(const QString &text)
{
    Query query = requested();
    query.search = text;
    return run(query);
}

QString LazyListModel::columnList() const
{
    QStringList fields;
    for (const ListColumn &column : m_table.columns)
        fields << quotedSqlName(column.field);
    return fields.join(u',');
}

// One text with PageRows placeholders lets fetchPage() prepare the statement once and reuse it for
// every page; slots past a page's end are bound to Null, which IN never matches.
QString LazyListModel::pageQueryText() const
{
    QStringList placeholders;
    for (int i = 0; i < PageRows; ++i)
        placeholders << u"?"_s;
    return u"SELECT "_s + columnList() + u" FROM "_s + quotedSqlName(m_table.table) +
           u" WHERE \"ID\" IN ("_s + placeholders.join(u',') + u')';
}

// Every term uses ?1, so a single bind of the pattern serves every searched column; searched Name
// and Email give Name LIKE ?1 OR Email LIKE ?1, each name quoted.
QString LazyListModel::searchCondition() const
{
    QStringList terms;
    for (const ListColumn &column : m_table.columns) {
        if (column.searched)
            terms << quotedSqlName(column.field) + u" LIKE ?1"_s;
    }
    return terms.join(u" OR "_s);
}

void LazyListModel::setBackgroundFrom(int rows)
{
    m_searcher->setAtOnceRows(rows);
}

bool LazyListModel::isSearching() const
{
    return m_awaited != 0;
}

bool LazyListModel::reload()
{
    return run(requested());
}

bool LazyListModel::run(const Query &query)
{
    // Forgets any background search still awaited; searchDone() drops its result unless start()
    // below hands out a new number.
    m_awaited = 0;
    // The copy orders the rows by its own (searched) columns as well; the other columns, and
    // the ID from the oldest, are ordered by the database.
    const bool sortedBySearched = m_table.columns.at(query.sortColumn).searched;
    ListSearcher::Order order;
    if (sortedBySearched) {
        order.descending = query.sortOrder == Qt::DescendingOrder;
        // Counts the searched columns before the sort column and adds one more for the sort column
        // itself, so order.searchedColumn names the sort column by its place among the searched
        // columns only.
        for (int column = 0; column < query.sortColumn; ++column)
            order.searchedColumn += m_table.columns.at(column).searched ? 1 : 0;
        ++order.searchedColumn;
    }
    // Newest first is the ID column descending, which the copy can give even when the ID column is
    // not searched.
    const bool newestFirst = query.sortColumn == 0 && query.sortOrder == Qt::DescendingOrder;
    // Any other order, or no connection, is read from the database at once; cancel() means no
    // earlier background search is the latest any more.
    if ((!newestFirst && !sortedBySearched) || !m_connection) {
        m_searcher->cancel();
        QVector<qint64> ids;
        if (!runIdQuery(query, ids))
            return false; // the list keeps the rows it had, and their query
        showIds(ids, query);
        return true;
    }
    // A small table is searched on this thread, and the rows are shown before run() returns.
    if (!m_searcher->runsInBackground()) {
        QVector<qint64> ids;
        QString error;
        if (!m_searcher->searchNow(query.search, order, ids, &error)) {
            // The list keeps the rows it had, and their query.
            m_lastError = error;
            return false;
        }
        showIds(ids, query);
        return true;
    }
    // Only with no search text, newest first, no copy yet and nothing listed does the list start
    // from pages read straight from the table.
    if (!query.search && newestFirst && !m_searcher->isReady() && m_ids.isEmpty()) {
        // While the copy is made, the first page shows at once and the rest follows as the
        // view scrolls. A list that already shows rows keeps them until the new ones come,
        // so that the user's current row is not lost on the way.
        beginResetModel();
        m_shown = query;
        m_pages.clear();
        m_ids.clear();
        m_complete = false;
        fetchNextPage();
        endResetModel();
    }
    // Until searchDone() gets this number, requested() returns m_pending while m_shown still
    // describes the rows on screen.
    m_pending = query;
    m_awaited = m_searcher->start(query.search, order);
    return true;
}

void LazyListModel::showIds(const QVector<qint64> &ids, const Query &query)
{
    // A change of layout rather than a reset: every persistent index (the view's current row,
    // its selection) moves with its ID to wherever the new list shows it, and becomes invalid
    // only when that ID is no longer listed.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newRowOf looks each old row up once for all of its indexes. If row 5 held ID 42 and 42 is
    // first in ids, every index on row 5 moves to row 0; if 42 is absent, they become invalid.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    QHash<int, int> newRowOf; // by the row before
    for (const QModelIndex &index : before) {
        auto row = newRowOf.constFind(index.row());
        if (row == newRowOf.cend())
            row = newRowOf.insert(index.row(), int(ids.indexOf(idAt(index.row()))));
        after << (*row < 0 ? QModelIndex() : createIndex(*row, index.column()));
    }
    // The lookups above must finish first: idAt() has to see the old IDs. Cached pages go because
    // their first rows count positions in the old list.
    m_pages.clear();
    m_ids = ids;
    m_shown = query;
    m_complete = true;
    m_lastError.clear();
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LazyListModel::searchDone(quint64 generation, const QVector<qint64> &ids, const QString &error)
{
    // Only the number stored by the last start() is shown. An older result, or one that arrives
    // after run() or setConnection() set m_awaited to 0, is ignored.
    if (generation != m_awaited)
        return; // superseded
    m_awaited = 0;
    if (error.isEmpty()) {
        showIds(ids, m_pending);
    } else {
        m_lastError = error;
        emit readFailed();
    }
    emit searchFinished();
}

// ?2 is bound to the lowest ID read so far, and ?1 to the search pattern.
QString LazyListModel::whereClause(const Query &query, bool afterLastId) const
{
    QStringList conditions;
    if (afterLastId)
        conditions << u"\"ID\" < ?2"_s;
    if (query.search)
        conditions << u'(' + searchCondition() + u')';
    return conditions.isEmpty() ? QString() : u" WHERE "_s + conditions.join(u" AND "_s);
}

bool LazyListModel::fetchNextPage()
{
    if (!m_connection) {
        m_lastError = DatabaseProblem::noDatabaseText();
        m_complete = true;
        return false;
    }
    // IDs arrive newest first here, so the last one is the lowest read; the next page is the
    // PageRows rows below it.
    const bool afterLastId = !m_ids.isEmpty();
    Statement query(m_connection, u"SELECT "_s + columnList() + u" FROM "_s + quotedSqlName(m_table.table) +
                                      whereClause(m_shown, afterLastId) + u" ORDER BY \"ID\" DESC LIMIT "_s +
                                      QString::number(PageRows));
    if (m_shown.search && !query.bind(1, QString(u'%' + *m_shown.search + u'%'))) {
        m_lastError = query.readFailureText();
        m_complete = true;
        return false;
    }
    if (afterLastId && !query.bind(2, m_ids.constLast())) {
        m_lastError = query.readFailureText();
        m_complete = true;
        return false;
    }
    Page page;
    // The cells come with the IDs and are cached, so the view's first look at these rows does not
    // read them again.
    page.first = int(m_ids.size());
    Statement::Step step;
    while ((step = query.step()) == Statement::Step::Row) {
        m_ids.append(query.int64(0));
        QStringList cells;
        cells.reserve(columnCount());
        for (int column = 0; column < columnCount(); ++column)
            cells << query.text(column);
        page.rows.append(cells);
    }
    if (step == Statement::Step::Error) {
        m_lastError = query.readFailureText();
        m_complete = true;
        return false;
    }
    // A short page ends the list. 300 matches read 128, 128, then 44, and the third read marks the
    // list complete. Exactly 256 rows end with a third, empty read that keeps no page.
    m_complete = page.rows.size() < PageRows;
    if (!page.rows.isEmpty())
        keepPage(std::move(page));
    m_lastError.clear();
    return true;
}

bool LazyListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void LazyListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // rowCount() is m_ids.size(), so the IDs that fetchNextPage() appended are cut back and added
    // again between beginInsertRows and endInsertRows. A failed read adds nothing and sets
    // m_complete, which stops further fetches.
    const int before = int(m_ids.size());
    // Read first, then announce exactly the rows that arrived.
    fetchNextPage();
    const QVector<qint64> arrived = m_ids.mid(before);
    if (arrived.isEmpty())
        return;
    m_ids.resize(before);
    beginInsertRows({}, before, before + int(arrived.size()) - 1);
    m_ids += arrived;
    endInsertRows();
}

// Text columns use the Persian collation. Sorting by Name ascending gives ORDER BY Name COLLATE
// ... ASC, "ID" DESC. Column 0 gets no tie-breaker because it is the ID.
QString LazyListModel::orderClause(const Query &query) const
{
    const ListColumn &sortColumn = m_table.columns.at(query.sortColumn);
    QString order = u" ORDER BY "_s + quotedSqlName(sortColumn.field);
    if (!sortColumn.numeric)
        order += u" COLLATE "_s + QLatin1StringView(PersianCollationName);
    order += query.sortOrder == Qt::AscendingOrder ? u" ASC"_s : u" DESC"_s;
    if (query.sortColumn != 0)
        order += u", \"ID\" DESC"_s;
    return order;
}

// Appends to `ids`; on failure they may be partly filled, and run() then discards them.
bool LazyListModel::runIdQuery(const Query &query, QVector<qint64> &ids)
{
    if (!m_connection) {
        m_lastError = DatabaseProblem::noDatabaseText();
        return false;
    }
    const QString sql = u"SELECT \"ID\" FROM "_s + quotedSqlName(m_table.table) + whereClause(query, false) +
                        orderClause(query);
    Statement read(m_connection, sql);
    if (query.search && !read.bind(1, QString(u'%' + *query.search + u'%'))) {
        m_lastError = read.readFailureText();
        return false;
    }
    Statement::Step step;
    while ((step = read.step()) == Statement::Step::Row)
        ids.append(read.int64(0));
    if (step == Statement::Step::Error) {
        m_lastError = read.readFailureText();
        return false;
    }
    return true;
}

// count is what remains of the list, at most PageRows: with 300 IDs, first 256 gives 44, and the
// other 84 slots are bound to Null. Rows come back in the database's order, so slotOfId maps each
// ID to its place in the page.
LazyListModel::Page LazyListModel::fetchPage(int first) const
{
    Page page;
    page.first = first;
    const int count = qMin(PageRows, int(m_ids.size()) - first);
    page.rows.resize(count);
    if (!m_pageQuery)
        m_pageQuery = std::make_unique<Statement>(m_connection, pageQueryText());
    Statement &query = *m_pageQuery;
    // bound stays false after any failed reset or bind, so the statement is not stepped and the
    // page keeps empty rows.
    bool bound = query.reset();
    QHash<qint64, int> slotOfId;
    slotOfId.reserve(count);
    for (int i = 0; i < PageRows; ++i) {
        if (i < count) {
            slotOfId.insert(m_ids.at(first + i), i);
            bound = query.bind(i + 1, m_ids.at(first + i)) && bound;
        } else {
            bound = query.bind(i + 1, QVariant()) && bound;
        }
    }
    // Rows that cannot be read show as empty cells, as deleted rows do.
    while (bound && query.step() == Statement::Step::Row) {
        const auto slot = slotOfId.constFind(query.int64(0));
        if (slot == slotOfId.cend())
            continue;
        QStringList &cells = page.rows[*slot];
        cells.reserve(columnCount());
        for (int column = 0; column < columnCount(); ++column)
            cells << query.text(column);
    }
    // A row deleted since the query shows as empty cells until the next reload.
    return page;
}

// first rounds the row down to its page: row 300 gives 256. A page found in the cache moves to the
// front, so the least recently used page is the one evicted. The members involved are mutable,
// which lets this const method change them.
const LazyListModel::Page *LazyListModel::pageFor(int row) const
{
    if (row < 0 || row >= m_ids.size() || !m_connection)
        return nullptr;
    const int first = row - row % PageRows;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).first == first) {
            if (i != 0)
                m_pages.move(i, 0);
            return &m_pages.first();
        }
    }
    // keepPage() puts the new page first and drops the oldest beyond KeptPages.
    keepPage(fetchPage(first));
    return &m_pages.first();
}

void LazyListModel::keepPage(Page page) const
{
    m_pages.prepend(std::move(page));
    while (m_pages.size() > KeptPages)
        m_pages.removeLast();
}

qint64 LazyListModel::idAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0;
}

QString LazyListModel::textAt(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    const Page *page = pageFor(row);
    if (!page)
        return {};
    // A row that was not read has no cells, so the size check below returns empty text.
    const QStringList &cells = page->rows.at(row - page->first);
    if (column >= cells.size())
        return {};
    const ListColumn &shown = m_table.columns.at(column);
    // shownAs() yields the function that turns the stored text into what the column shows.
    return shown.shownAs ? shown.shownAs()(cells.at(column)) : cells.at(column);
}

int LazyListModel::rowOfId(qint64 id) const
{
    return int(m_ids.indexOf(id));
}

int LazyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int LazyListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant LazyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(m_table.columns.at(index.column()).alignment);
    case ModelRoles::TextDirection:
        return int(m_table.columns.at(index.column()).direction);
    default:
        return {};
    }
}

QVariant LazyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // A first click on a header sorts text from alef to yeh, and the ID newest first.
    if (role == Qt::InitialSortOrderRole)
        return int(m_table.columns.at(section).numeric ? Qt::DescendingOrder : Qt::AscendingOrder);
    return {};
}

bool LazyListModel::isSortable(int column) const
{
    return column >= 0 && column < columnCount() && !m_table.columns.at(column).shownAs;
}

void LazyListModel::sort(int column, Qt::SortOrder order)
{
    if (!isSortable(column))
        return;
    Query query = requested();
    // The same column and order as asked last: nothing runs again.
    if (column == query.sortColumn && order == query.sortOrder)
        return;
    query.sortColumn = column;
    query.sortOrder = order;
    // sort() returns nothing, so a failure reaches the window only through readFailed().
    if (!run(query))
        emit readFailed();
}

ListedRows LazyListModel::listed(const QList<int> &columns) const
{
    // Without a connection the result is a default ListedRows.
    if (!m_connection)
        return {};
    // What the window shows now, fixed: the reading runs on whichever thread reads, on a
    // connection of its own, with its own copies of what turns stored values into shown ones.
    const std::shared_ptr<Connection> connection = m_connection;
    const QString from = u" FROM "_s + quotedSqlName(m_table.table) + whereClause(m_shown, false);
    const std::optional<QString> pattern =
        m_shown.search ? std::optional<QString>(u'%' + *m_shown.search + u'%') : std::nullopt;
    QStringList fields;
    QList<ListColumn::ShowStored> shownAs;
    for (int column : columns) {
        const ListColumn &listed = m_table.columns.at(column);
        fields << quotedSqlName(listed.field);
        shownAs << (listed.shownAs ? listed.shownAs() : ListColumn::ShowStored());
    }
    const QString rowsQuery = u"SELECT "_s + fields.join(u',') + from + orderClause(m_shown);

    // The count ignores `columns`, so countListed() passes none.
    const QString countQuery = u"SELECT COUNT(*)"_s + from;
    // -1 when no reader opens, the bind fails or no row comes back.
    auto count = [connection, countQuery, pattern]() -> qint64 {
        const std::shared_ptr<Connection> reader = connection->openReader();
        if (!reader)
            return -1;
        Statement query(reader, countQuery);
        if (pattern && !query.bind(1, *pattern))
            return -1;
        return query.step() == Statement::Step::Row ? query.int64(0) : -1;
    };
    auto read = [connection, rowsQuery, pattern, shownAs](const ListedRows::Take &take, QString *cause) {
        DatabaseProblem problem;
        const std::shared_ptr<Connection> reader = connection->openReader(&problem);
        if (!reader) {
            *cause = problem.readText();
            return false;
        }
        Statement query(reader, rowsQuery);
        if (pattern && !query.bind(1, *pattern)) {
            *cause = query.readFailureText();
            return false;
        }
        QStringList cells;
        Statement::Step step;
        while ((step = query.step()) == Statement::Step::Row) {
            cells.clear();
            for (int i = 0; i < shownAs.size(); ++i)
                cells << (shownAs.at(i) ? shownAs.at(i)(query.text(i)) : query.text(i));
            // When `take` returns false, reading stops, and the read still counts as a success.
            if (!take(cells))
                return true;
        }
        if (step == Statement::Step::Done)
            return true;
        *cause = query.readFailureText();
        return false;
    };
    return ListedRows(std::move(count), std::move(read));
}

qint64 LazyListModel::countListed() const
{
    return listed({}).count();
}

bool LazyListModel::readListed(const QList<int> &columns,
                               const std::function<bool(const QStringList &)> &take) const
{
    return listed(columns).read(take);
}
