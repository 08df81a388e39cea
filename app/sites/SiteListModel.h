#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class Statement;

// The website list as a lazy table. In the list's own order (newest first) the rows are
// read a page at a time as the view scrolls down to them, each page starting after the
// last ID read, so a search shows its first screen after reading only that much. After a
// click on another column's header the matching IDs are read at once in that order. Only
// the IDs are kept for every row read; the cells of a few pages are kept and read again
// by ID when needed. A list of 100,000 websites costs 100,000 IDs, not 1.6 million cells.
class SiteListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageRows = 128;

    explicit SiteListModel(QObject *parent = nullptr);
    ~SiteListModel() override;

    void setConnection(std::shared_ptr<Connection> connection);

    // Every row of the table.
    bool showAll();
    // The rows whose searched columns are LIKE "%" + text + "%" (the text is a bound
    // parameter; '%' and '_' in it keep their wildcard meaning).
    bool showMatching(const QString &text);
    // Runs the last query again (after the data may have changed).
    bool reload();

    qint64 idAt(int row) const;
    QString textAt(int row, int column) const;
    // The row showing `id`, or -1.
    int rowOfId(qint64 id) const;
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Reads every remaining row's ID (for commands that act on the whole list).
    bool fetchAll();

    // The whole list as it stands, read afresh without changing what the view holds: its
    // search and its order, every matching row, not only the rows read so far. For the
    // commands that print or export the list as the window shows it.
    // The number of rows; -1 when the database cannot be read.
    qint64 countListed() const;
    // Hands `take` the cells of `columns` of each row in the list's order until it returns
    // false; false when the database cannot be read.
    bool readListed(const QList<int> &columns, const std::function<bool(const QStringList &)> &take) const;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Page
    {
        int first = 0;
        QVector<QStringList> rows;
    };

    QString whereClause(bool afterLastId) const;
    QString orderClause() const;
    bool runIdQuery();
    bool fetchNextPage();
    const Page *pageFor(int row) const;
    Page fetchPage(int first) const;
    void keepPage(Page page) const;

    std::shared_ptr<Connection> m_connection;
    std::optional<QString> m_search;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    QVector<qint64> m_ids;
    bool m_complete = true; // every matching ID has been read
    QString m_lastError;

    mutable std::unique_ptr<Statement> m_pageQuery;
    mutable QList<Page> m_pages; // most recently used first
};
