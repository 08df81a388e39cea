#include "ListSearcher.h"

#include "Connection.h"
#include "FoldedSearchCopy.h"
#include "SqlNames.h"
#include "Statement.h"
#include "threads/ThreadMailbox.h"
#include "threads/WorkerThreads.h"

#include <atomic>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

// A search asked for: its text, its order and its number.
struct ListSearchRequest
{
    std::optional<QString> text;
    ListSearcher::Order order;
    quint64 generation = 0;
};

// What the searches of one connection share, on whatever thread they run. The lock guards
// memory only: it is never held while the database is used, because the change watcher
// takes it from inside the database's own writes.
struct ListSearchState
{
    std::string table;
    int columns = 0;
    QString readAllSql;
    QString readOneSql;
    QString spanSql;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<ThreadMailbox::Address> results; // where the worker hands its results
    std::atomic<quint64> latest{0};                  // the search that is still wanted
    std::atomic<bool> abandoned{false};              // the searcher let go: stop reading

    std::mutex lock;
    std::shared_ptr<const FoldedSearchCopy> copy;
    qint64 dataVersion = -1;
    std::map<qint64, quint64> changed; // rows written since the copy was made: ID, change number
    quint64 changes = 0;

    // The searches run one after the other on one worker at a time; of those waiting, only the
    // newest is kept.
    std::mutex queueLock;
    std::optional<ListSearchRequest> pending;
    bool running = false;
};

namespace {

void readRow(const Statement &query, int columns, FoldedSearchCopy::SourceRow &row)
{
    row.id = query.int64(0);
    row.texts.resize(size_t(columns));
    row.isNull.assign(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        row.isNull[size_t(c)] = query.isNull(c + 1);
        row.texts[size_t(c)].assign(query.utf8(c + 1));
    }
}

// Counts the commits of other connections to the file.
qint64 dataVersion(const std::shared_ptr<Connection> &connection)
{
    Statement query(connection, u"PRAGMA data_version"_s);
    return query.step() == Statement::Step::Row ? query.int64(0) : -1;
}

// The copy made from every row of the table; null when the table cannot be read (with the
// cause in *error) or when the searcher let go of the state while it was read.
std::shared_ptr<const FoldedSearchCopy> readWholeTable(ListSearchState &state, QString *error)
{
    Statement query(state.connection, state.readAllSql);
    bool failed = false;
    bool stopped = false;
    auto copy = FoldedSearchCopy::build(state.columns, [&](FoldedSearchCopy::SourceRow &row) {
        if (state.abandoned.load(std::memory_order_relaxed)) {
            stopped = true;
            return false;
        }
        const Statement::Step step = query.step();
        failed = step == Statement::Step::Error;
        if (step != Statement::Step::Row)
            return false;
        readRow(query, state.columns, row);
        return true;
    });
    if (stopped)
        return nullptr;
    if (failed) {
        if (error)
            *error = query.readFailureText();
        return nullptr;
    }
    return copy;
}

// The copy with the rows written since it was made read again; null when one cannot be read.
std::shared_ptr<const FoldedSearchCopy> withChanges(ListSearchState &state, const FoldedSearchCopy &copy,
                                                    const std::map<qint64, quint64> &changed, QString *error)
{
    std::vector<FoldedSearchCopy::SourceRow> rows;
    std::vector<qint64> deleted;
    Statement query(state.connection, state.readOneSql);
    for (const auto &[id, change] : changed) {
        if (state.abandoned.load(std::memory_order_relaxed))
            return nullptr;
        const bool bound = query.reset() && query.bind(1, id);
        const Statement::Step step = bound ? query.step() : Statement::Step::Error;
        if (step == Statement::Step::Error) {
            if (error)
                *error = query.readFailureText();
            return nullptr;
        }
        if (step == Statement::Step::Done) {
            deleted.push_back(id);
            continue;
        }
        rows.emplace_back();
        readRow(query, state.columns, rows.back());
    }
    return copy.patched(std::move(rows), deleted);
}

// The copy as it stands now: made from the table when there is none yet or another
// connection changed the file, with the rows written since put in. Null when the table
// cannot be read.
std::shared_ptr<const FoldedSearchCopy> currentCopy(ListSearchState &state, QString *error)
{
    if (!state.connection) {
        if (error)
            *error = DatabaseProblem::noDatabaseText();
        return nullptr;
    }
    const qint64 version = dataVersion(state.connection);
    std::shared_ptr<const FoldedSearchCopy> base;
    std::map<qint64, quint64> changed;
    quint64 changes = 0;
    bool whole = false;
    {
        const std::lock_guard guard(state.lock);
        base = state.copy;
        whole = !base || version != state.dataVersion;
        changes = state.changes;
        if (!whole)
            changed = state.changed;
    }
    if (!whole && changed.empty())
        return base;

    // Whatever is written from now on is noted with a higher change number and put in later.
    auto copy = whole ? readWholeTable(state, error) : withChanges(state, *base, changed, error);
    if (!copy)
        return nullptr;
    const std::lock_guard guard(state.lock);
    // Two searches may bring the copy up to date at once; only the first one keeps its copy.
    if (state.copy == base) {
        state.copy = copy;
        state.dataVersion = version;
        for (auto it = state.changed.begin(); it != state.changed.end();)
            it = it->second <= changes ? state.changed.erase(it) : std::next(it);
    }
    return copy;
}

bool search(ListSearchState &state, const std::optional<QString> &text, ListSearcher::Order order,
            quint64 generation, QVector<qint64> &ids, QString *error)
{
    const auto copy = currentCopy(state, error);
    if (!copy)
        return false;
    std::vector<qint64> found;
    if (!text) {
        found = copy->ids();
    } else {
        const QByteArray utf8 = text->toUtf8();
        const bool complete =
            copy->search({utf8.constData(), size_t(utf8.size())}, found,
                         [&state, generation] { return generation != 0 && state.latest != generation; });
        if (!complete)
            return false;
    }
    if (order.searchedColumn >= 0)
        copy->sortByColumn(found, order.searchedColumn, order.descending);
    ids = QVector<qint64>(found.cbegin(), found.cend());
    return true;
}

} // namespace

// Runs the searches asked for until none waits, on a worker thread.
void ListSearcher::runSearches(const std::shared_ptr<ListSearchState> &state, ListSearcher *searcher)
{
    for (;;) {
        ListSearchRequest request;
        {
            const std::lock_guard guard(state->queueLock);
            if (!state->pending || state->abandoned) {
                state->pending.reset();
                state->running = false;
                return;
            }
            request = std::move(*state->pending);
            state->pending.reset();
        }
        // A search superseded before it began is dropped.
        if (state->latest != request.generation)
            continue;
        QVector<qint64> ids;
        QString error;
        const bool done = search(*state, request.text, request.order, request.generation, ids, &error);
        if (state->latest != request.generation || (!done && error.isEmpty()))
            continue;
        const quint64 generation = request.generation;
        state->results->post([searcher, state, generation, ids, error] {
            if (searcher->isCurrent(*state, generation))
                emit searcher->finished(generation, ids, error);
        });
    }
}

ListSearcher::ListSearcher(const QString &table, const QStringList &searched, QObject *parent)
    : QObject(parent), m_state(std::make_shared<ListSearchState>()), m_mailbox(new ThreadMailbox(this))
{
    m_state->results = m_mailbox->address();
    QStringList fields{u"\"ID\""_s};
    for (const QString &field : searched)
        fields << quotedSqlName(field);
    const QString from = u" FROM "_s + quotedSqlName(table);
    m_state->table = table.toStdString();
    m_state->columns = int(searched.size());
    m_state->readAllSql = u"SELECT "_s + fields.join(u',') + from + u" ORDER BY \"ID\" DESC"_s;
    m_state->readOneSql = u"SELECT "_s + fields.join(u',') + from + u" WHERE \"ID\" = ?"_s;
    m_state->spanSql =
        u"SELECT (SELECT max(\"ID\")"_s + from + u") - (SELECT min(\"ID\")"_s + from + u") + 1"_s;
}

ListSearcher::~ListSearcher()
{
    letGo();
}

void ListSearcher::letGo()
{
    cancel();
    m_state->abandoned = true;
    if (m_state->connection && m_watcher)
        m_state->connection->unwatchChanges(m_watcher);
    m_watcher = 0;
}

void ListSearcher::setConnection(std::shared_ptr<Connection> connection)
{
    letGo();
    auto state = std::make_shared<ListSearchState>();
    state->table = m_state->table;
    state->columns = m_state->columns;
    state->readAllSql = m_state->readAllSql;
    state->readOneSql = m_state->readOneSql;
    state->spanSql = m_state->spanSql;
    state->results = m_mailbox->address();
    state->connection = std::move(connection);
    m_state = state;
    if (!state->connection)
        return;
    std::weak_ptr<ListSearchState> watched = state;
    m_watcher = state->connection->watchChanges([watched](const char *table, qint64 id) {
        const auto s = watched.lock();
        if (!s || s->table != table)
            return;
        const std::lock_guard guard(s->lock);
        s->changed[id] = ++s->changes;
    });
}

bool ListSearcher::isCurrent(const ListSearchState &state, quint64 generation) const
{
    return m_state.get() == &state && m_state->latest == generation;
}

bool ListSearcher::isReady() const
{
    const std::lock_guard guard(m_state->lock);
    return m_state->copy != nullptr;
}

bool ListSearcher::runsInBackground()
{
    {
        const std::lock_guard guard(m_state->lock);
        if (m_state->copy)
            return m_state->copy->rowCount() > m_atOnceRows;
    }
    if (!m_state->connection)
        return false;
    // IDs are unique, so the span from the lowest to the highest is at least the row count.
    Statement span(m_state->connection, m_state->spanSql);
    return span.step() == Statement::Step::Row && !span.isNull(0) && span.int64(0) > m_atOnceRows;
}

bool ListSearcher::searchNow(const std::optional<QString> &text, Order order, QVector<qint64> &ids,
                             QString *error)
{
    cancel();
    return search(*m_state, text, order, 0, ids, error);
}

quint64 ListSearcher::start(const std::optional<QString> &text, Order order)
{
    const quint64 generation = ++m_generation;
    m_state->latest = generation;
    bool startWorker = false;
    {
        const std::lock_guard guard(m_state->queueLock);
        m_state->pending = ListSearchRequest{text, order, generation};
        startWorker = !m_state->running;
        m_state->running = true;
    }
    if (startWorker)
        WorkerThreads::run([state = m_state, searcher = this] { runSearches(state, searcher); });
    return generation;
}

void ListSearcher::cancel()
{
    m_state->latest = ++m_generation;
}
