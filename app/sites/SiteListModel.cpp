#include "SiteListModel.h"

#include "ui/DirectionalItemDelegate.h"

#include "SiteColumns.h"
#include "db/Connection.h"
#include "db/SqlNames.h"
#include "db/Statement.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

constexpr int KeptPages = 8;

QString columnList()
{
    QStringList fields;
    for (const SiteColumn &column : SiteColumns)
        fields << quotedSqlName(QString::fromUtf16(column.field));
    return fields.join(u',');
}

QString searchCondition()
{
    QStringList terms;
    for (const SiteColumn &column : SiteColumns) {
        if (column.searched)
            terms << quotedSqlName(QString::fromUtf16(column.field)) + u" LIKE ?1"_s;
    }
    return terms.join(u" OR "_s);
}

QString pageQueryText()
{
    QStringList placeholders;
    for (int i = 0; i < SiteListModel::PageRows; ++i)
        placeholders << u"?"_s;
    return u"SELECT "_s + columnList() + u" FROM \"Table_Site\" WHERE \"ID\" IN ("_s +
           placeholders.join(u',') + u')';
}

} // namespace

SiteListModel::SiteListModel(QObject *parent) : QAbstractTableModel(parent) {}

SiteListModel::~SiteListModel() = default;

void SiteListModel::setConnection(std::shared_ptr<Connection> connection)
{
    beginResetModel();
    m_connection = std::move(connection);
    m_pageQuery.reset();
    m_pages.clear();
    m_ids.clear();
    endResetModel();
}

bool SiteListModel::showAll()
{
    m_search.reset();
    return reload();
}

bool SiteListModel::showMatching(const QString &text)
{
    m_search = text;
    return reload();
}

bool SiteListModel::reload()
{
    beginResetModel();
    m_pages.clear();
    m_ids.clear();
    m_complete = false;
    const bool ok = m_sortColumn == SiteColumnIndex::ID && m_sortOrder == Qt::DescendingOrder
                        ? fetchNextPage()
                        : runIdQuery();
    endResetModel();
    return ok;
}

QString SiteListModel::whereClause(bool afterLastId) const
{
    QStringList conditions;
    if (afterLastId)
        conditions << u"\"ID\" < ?2"_s;
    if (m_search)
        conditions << u'(' + searchCondition() + u')';
    return conditions.isEmpty() ? QString() : u" WHERE "_s + conditions.join(u" AND "_s);
}

bool SiteListModel::fetchNextPage()
{
    if (!m_connection) {
        m_lastError = u"no database"_s;
        m_complete = true;
        return false;
    }
    const bool afterLastId = !m_ids.isEmpty();
    Statement query(m_connection, u"SELECT "_s + columnList() + u" FROM \"Table_Site\""_s +
                                      whereClause(afterLastId) + u" ORDER BY \"ID\" DESC LIMIT "_s +
                                      QString::number(PageRows));
    if (m_search && !query.bind(1, QString(u'%' + *m_search + u'%'))) {
        m_lastError = query.errorText();
        m_complete = true;
        return false;
    }
    if (afterLastId)
        query.bind(2, m_ids.constLast());
    Page page;
    page.first = int(m_ids.size());
    Statement::Step step;
    while ((step = query.step()) == Statement::Step::Row) {
        m_ids.append(query.int64(0));
        QStringList cells;
        cells.reserve(SiteColumnCount);
        for (int column = 0; column < SiteColumnCount; ++column)
            cells << query.text(column);
        page.rows.append(cells);
    }
    if (step == Statement::Step::Error) {
        m_lastError = query.errorText();
        m_complete = true;
        return false;
    }
    m_complete = page.rows.size() < PageRows;
    if (!page.rows.isEmpty())
        keepPage(std::move(page));
    m_lastError.clear();
    return true;
}

bool SiteListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void SiteListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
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

bool SiteListModel::fetchAll()
{
    bool ok = true;
    while (ok && !m_complete) {
        const int before = int(m_ids.size());
        fetchMore({});
        ok = m_lastError.isEmpty() && (m_complete || m_ids.size() > before);
    }
    return ok;
}

QString SiteListModel::orderClause() const
{
    const QString sortField = quotedSqlName(SiteColumnField(m_sortColumn));
    const QString direction = m_sortOrder == Qt::AscendingOrder ? u" ASC"_s : u" DESC"_s;
    QString order = u" ORDER BY "_s + sortField + direction;
    if (m_sortColumn != SiteColumnIndex::ID)
        order += u", \"ID\" DESC"_s;
    return order;
}

bool SiteListModel::runIdQuery()
{
    m_complete = true;
    if (!m_connection) {
        m_lastError = u"no database"_s;
        return false;
    }
    Statement query(m_connection,
                    u"SELECT \"ID\" FROM \"Table_Site\""_s + whereClause(false) + orderClause());
    if (m_search && !query.bind(1, QString(u'%' + *m_search + u'%'))) {
        m_lastError = query.errorText();
        return false;
    }
    Statement::Step step;
    while ((step = query.step()) == Statement::Step::Row)
        m_ids.append(query.int64(0));
    if (step == Statement::Step::Error) {
        m_lastError = query.errorText();
        return false;
    }
    m_lastError.clear();
    return true;
}

SiteListModel::Page SiteListModel::fetchPage(int first) const
{
    Page page;
    page.first = first;
    const int count = qMin(PageRows, int(m_ids.size()) - first);
    page.rows.resize(count);
    if (!m_pageQuery)
        m_pageQuery = std::make_unique<Statement>(m_connection, pageQueryText());
    Statement &query = *m_pageQuery;
    query.reset();
    QHash<qint64, int> slotOfId;
    slotOfId.reserve(count);
    for (int i = 0; i < PageRows; ++i) {
        if (i < count) {
            slotOfId.insert(m_ids.at(first + i), i);
            query.bind(i + 1, m_ids.at(first + i));
        } else {
            query.bind(i + 1, QVariant());
        }
    }
    while (query.step() == Statement::Step::Row) {
        const auto slot = slotOfId.constFind(query.int64(0));
        if (slot == slotOfId.cend())
            continue;
        QStringList &cells = page.rows[*slot];
        cells.reserve(SiteColumnCount);
        for (int column = 0; column < SiteColumnCount; ++column)
            cells << query.text(column);
    }
    // A row deleted since the query shows as empty cells until the next reload.
    return page;
}

const SiteListModel::Page *SiteListModel::pageFor(int row) const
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
    keepPage(fetchPage(first));
    return &m_pages.first();
}

void SiteListModel::keepPage(Page page) const
{
    m_pages.prepend(std::move(page));
    while (m_pages.size() > KeptPages)
        m_pages.removeLast();
}

qint64 SiteListModel::idAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0;
}

QString SiteListModel::textAt(int row, int column) const
{
    if (column < 0 || column >= SiteColumnCount)
        return {};
    const Page *page = pageFor(row);
    if (!page)
        return {};
    const QStringList &cells = page->rows.at(row - page->first);
    return column < cells.size() ? cells.at(column) : QString();
}

int SiteListModel::rowOfId(qint64 id) const
{
    return int(m_ids.indexOf(id));
}

int SiteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int SiteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SiteColumnCount;
}

QVariant SiteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(SiteColumns.at(size_t(index.column())).alignment);
    case DirectionalItemDelegate::TextDirectionRole:
        return int(SiteColumns.at(size_t(index.column())).direction);
    default:
        return {};
    }
}

QVariant SiteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= SiteColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf16(SiteColumns.at(size_t(section)).caption);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void SiteListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= SiteColumnCount)
        return;
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    reload();
}

qint64 SiteListModel::countListed() const
{
    if (!m_connection)
        return -1;
    Statement query(m_connection, u"SELECT COUNT(*) FROM \"Table_Site\""_s + whereClause(false));
    if (m_search && !query.bind(1, QString(u'%' + *m_search + u'%')))
        return -1;
    return query.step() == Statement::Step::Row ? query.int64(0) : -1;
}

bool SiteListModel::readListed(const QList<int> &columns,
                               const std::function<bool(const QStringList &)> &take) const
{
    if (!m_connection)
        return false;
    QStringList fields;
    for (int column : columns)
        fields << quotedSqlName(SiteColumnField(column));
    Statement query(m_connection, u"SELECT "_s + fields.join(u',') + u" FROM \"Table_Site\""_s +
                                      whereClause(false) + orderClause());
    if (m_search && !query.bind(1, QString(u'%' + *m_search + u'%')))
        return false;
    QStringList cells;
    Statement::Step step;
    while ((step = query.step()) == Statement::Step::Row) {
        cells.clear();
        for (int i = 0; i < columns.size(); ++i)
            cells << query.text(i);
        if (!take(cells))
            return true;
    }
    return step == Statement::Step::Done;
}
