#pragma once

#include "ListTable.h"
#include "ListedRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class ListSearcher;
class Statement;

// A list window's grid over one table, read lazily and searched as the user types.
//
// The model holds the IDs of every row it lists and reads the cells of a few pages of rows
// by ID as the view shows them, so a list of 100,000 rows costs 100,000 IDs, not all their
// cells, and the view's scroll bar spans the whole list from the start.
//
// The search keeps the rows where any searched column is LIKE "%" + text + "%" ('%' and '_'
// in the text keep their wildcard meaning; letter forms, digit forms and Latin letter case
// are folded; a Null column never matches), newest first. It runs on a folded copy of the
// searched columns (ListSearcher): at once for a small table, in the background for a large
// one, where a newer search supersedes an older one and the list changes when the rows of
// the newest search are found. Until the copy is made, the whole list is read a page at a
// time, newest first.
//
// After a click on another column's header the rows are ordered by the database: text
// columns in Persian alphabetical order (the PERSIAN collation), the ID as a number, ties
// newest first.
//
// Whatever lists the rows anew (a search, a reload, another order, a background search that
// lands), the rows the view holds on to stay on their IDs: the current row and the selection
// follow their ID to its new place, and are dropped only when it is no longer listed.
//
// The search text and the order the model reports, prints and pages by are always those of
// the rows it shows: a new search or order takes their place only together with its rows, so a
// search or a sort that fails (or is still running in the background) leaves all of them as
// they were.
class LazyListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageRows = 128;

    explicit LazyListModel(ListTable table, QObject *parent = nullptr);
    ~LazyListModel() override;

    const ListTable &table() const { return m_table; }
    void setConnection(std::shared_ptr<Connection> connection);

    // Every row of the table.
    [[nodiscard]] bool showAll();
    // The rows matching `text` (see above).
    [[nodiscard]] bool showMatching(const QString &text);
    // Runs the last query again (after the data may have changed).
    [[nodiscard]] bool reload();

    // Tables of more than `rows` rows are searched in the background (20,000 unless set).
    void setBackgroundFrom(int rows);
    // True while a search runs in the background; searchFinished() follows when its rows are
    // shown.
    bool isSearching() const;

    qint64 idAt(int row) const;
    QString textAt(int row, int column) const;
    // The row showing `id`, or -1.
    int rowOfId(qint64 id) const;
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The whole list as it stands, read afresh without changing what the view holds: its
    // search and its order, every matching row, not only the rows read so far. For the
    // commands that print or export the list as the window shows it.
    // The cells of `columns`, fixed as the list stands now and readable on a worker thread.
    ListedRows listed(const QList<int> &columns) const;
    // The number of rows; -1 when the database cannot be read.
    qint64 countListed() const;
    // Hands `take` the cells of `columns` of each row in the list's order until it returns
    // false; false when the database cannot be read.
    [[nodiscard]] bool readListed(const QList<int> &columns,
                                  const std::function<bool(const QStringList &)> &take) const;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Reorders the list; a column shown other than stored (see ListColumn::shownAs) is not
    // sorted, and the order stays as it was.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool isSortable(int column) const;
    int sortColumn() const { return m_shown.sortColumn; }
    Qt::SortOrder sortOrder() const { return m_shown.sortOrder; }

signals:
    // The rows of a search that ran in the background are shown (or it failed: lastError()).
    void searchFinished();
    // The list could not be read as asked where no caller hears of it (a search in the
    // background, a click on a column header): lastError() tells why; the rows shown stay.
    void readFailed();

private:
    struct Page
    {
        int first = 0;
        QVector<QStringList> rows;
    };
    // What a list of rows was read by: its search and its order.
    struct Query
    {
        std::optional<QString> search;
        int sortColumn = 0;
        Qt::SortOrder sortOrder = Qt::DescendingOrder;
    };

    // The query asked for last: the one still running in the background, or the shown one.
    Query requested() const { return m_awaited != 0 ? m_pending : m_shown; }
    // Lists the rows of `query` at once, or starts finding them in the background.
    bool run(const Query &query);
    // Lists `ids`, the rows of `query`; the rows shown keep their IDs (see the class comment).
    void showIds(const QVector<qint64> &ids, const Query &query);
    void searchDone(quint64 generation, const QVector<qint64> &ids, const QString &error);
    QString columnList() const;
    QString pageQueryText() const;
    QString searchCondition() const;
    QString whereClause(const Query &query, bool afterLastId) const;
    QString orderClause(const Query &query) const;
    bool runIdQuery(const Query &query, QVector<qint64> &ids);
    bool fetchNextPage();
    const Page *pageFor(int row) const;
    Page fetchPage(int first) const;
    void keepPage(Page page) const;

    ListTable m_table;
    std::shared_ptr<Connection> m_connection;
    ListSearcher *m_searcher = nullptr;
    quint64 m_awaited = 0; // the background search whose rows are to be shown
    Query m_pending;       // what that search looks for
    Query m_shown;         // what the rows shown were read by
    QVector<qint64> m_ids;
    bool m_complete = true; // every matching ID has been read
    QString m_lastError;

    mutable std::unique_ptr<Statement> m_pageQuery;
    mutable QList<Page> m_pages; // most recently used first
};
