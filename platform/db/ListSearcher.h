#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class Connection;
class ThreadMailbox;
struct ListSearchState;

// Finds the IDs of a table's rows for a list: every row, or the rows whose searched columns
// match a search text as the database's LIKE "%" + text + "%" would, newest first. It works
// on a folded copy of the searched columns kept in memory (see FoldedSearchCopy), made from
// the table on first use, kept in step with every row the program writes through the
// connection, and made again when another connection has changed the file.
//
// A search runs either at once, or in the background on a worker thread, so that typing is
// never held up by a large table: then finished() brings the IDs. A newer search supersedes
// an older one: a search that has not started is dropped and one that runs stops, and
// neither brings a result; the copy that an older search is making is finished for the
// newer one. Letting go of the connection (or of the searcher, with its window) never waits
// for a worker: the copy being made is dropped, and the worker stops at its next look.
class ListSearcher : public QObject
{
    Q_OBJECT
public:
    // `table` and its `searched` columns are names the program fixed.
    ListSearcher(const QString &table, const QStringList &searched, QObject *parent = nullptr);
    ~ListSearcher() override;

    void setConnection(std::shared_ptr<Connection> connection);

    // Rows up to which a search runs at once rather than in the background (20,000 unless set).
    void setAtOnceRows(int rows) { m_atOnceRows = rows; }
    // Whether a search of this table is better run in the background.
    bool runsInBackground();
    // Whether the copy is made (a search then needs no full read of the table).
    bool isReady() const;

    // The order of the IDs found: newest first, or by a searched column (its place in
    // `searched`) in Persian alphabetical order, ties newest first.
    struct Order
    {
        int searchedColumn = -1;
        bool descending = false;
    };

    // Searches at once on this thread: every row when `text` is empty (nullopt), else the
    // matching rows. False with `error` set when the table cannot be read.
    [[nodiscard]] bool searchNow(const std::optional<QString> &text, Order order, QVector<qint64> &ids,
                                 QString *error = nullptr);
    // Starts the search in the background and supersedes any earlier one; gives the number
    // that finished() will carry.
    quint64 start(const std::optional<QString> &text, Order order);
    // Supersedes every search started so far.
    void cancel();

signals:
    // The IDs of search `generation`; `error` is empty unless the table could not be read.
    void finished(quint64 generation, const QVector<qint64> &ids, const QString &error);

private:
    static void runSearches(const std::shared_ptr<ListSearchState> &state, ListSearcher *searcher);
    // Whether `generation` is the search still wanted of `state`, the searcher's state.
    bool isCurrent(const ListSearchState &state, quint64 generation) const;
    // Supersedes every search and lets go of the state and its connection without waiting.
    void letGo();

    std::shared_ptr<ListSearchState> m_state;
    ThreadMailbox *m_mailbox = nullptr;
    int m_watcher = 0;
    quint64 m_generation = 0;
    int m_atOnceRows = 20000;
};
