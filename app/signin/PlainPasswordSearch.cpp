/*
 * Runs SitePasswords::hasPlainValues once on a worker, through a reader connection of its own. The
 * answer is then recorded on the object's thread and done is emitted. The worker hands back a
 * Searched value, and a failed open or read leaves found false and logs the problem.
 */
#include "PlainPasswordSearch.h"

#include "credentials/SitePasswords.h"
#include "db/Connection.h"
#include "threads/OffThread.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(searchLog, "korvel.vault")

struct Searched
{
    bool found = false;
    QString problem;
};

} // namespace

void PlainPasswordSearch::start(const std::shared_ptr<Connection> &connection)
{
    // A second start does nothing. A missing connection finishes at once with none found, and
    // still emits done.
    if (std::exchange(m_started, true))
        return;
    if (!connection)
        return finish(false);
    RunOffThread(
        this,
        [connection] {
            Searched searched;
            DatabaseProblem problem;
            if (const std::shared_ptr<Connection> reader = connection->openReader(&problem))
                searched.found = SitePasswords::hasPlainValues(reader, &searched.problem);
            else
                searched.problem = problem.openText();
            return searched;
        },
        [this](const Searched &searched) {
            if (!searched.problem.isEmpty())
                qCWarning(searchLog).noquote()
                    << "plain website passwords were not looked for:" << searched.problem;
            finish(searched.found);
        });
}

void PlainPasswordSearch::finish(bool found)
{
    m_found = found;
    m_done = true;
    emit done();
}
