/*
 * Wraps a BEGIN IMMEDIATE ... COMMIT pair: the object's lifetime is the transaction, and a
 * destructor that finds it still active rolls it back.
 */
#include "WriteTransaction.h"

#include "Connection.h"

using namespace Qt::StringLiterals;

WriteTransaction::WriteTransaction(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    if (!m_connection)
        m_error = DatabaseProblem::noDatabaseText();
    else
        m_active = m_connection->exec(u"BEGIN IMMEDIATE"_s, &m_error);
}

WriteTransaction::~WriteTransaction()
{
    // Also reached after a failed COMMIT, which leaves m_active set.
    if (m_active)
        m_connection->rollBack();
}

bool WriteTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_connection->exec(u"COMMIT"_s, &m_error))
        return false; // the destructor rolls back
    m_active = false;
    return true;
}
