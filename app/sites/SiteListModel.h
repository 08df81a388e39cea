#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class Connection;
class Statement;

// The website list as a lazy table: a query keeps only the matching rows' IDs in their
// order; the cells are read from the database a page of rows at a time when the view
// shows them, and only a few pages are kept. A list of 100,000 websites therefore costs
// 100,000 IDs, not 1.6 million cells.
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

    bool runIdQuery();
    const Page *pageFor(int row) const;
    Page fetchPage(int first) const;

    std::shared_ptr<Connection> m_connection;
    std::optional<QString> m_search;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    QVector<qint64> m_ids;
    QString m_lastError;

    mutable std::unique_ptr<Statement> m_pageQuery;
    mutable QList<Page> m_pages; // most recently used first
};
