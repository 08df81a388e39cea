#pragma once

#include <QString>
#include <memory>

class Connection;

// A transaction that takes the database's write lock when it begins: every write made on the
// connection until commit() reaches the file together, or, when commit() is not reached or
// fails, none does.
class WriteTransaction
{
public:
    explicit WriteTransaction(std::shared_ptr<Connection> connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // False when the transaction could not begin (another connection holds the lock, or the
    // database is read-only); errorText() tells why.
    bool isActive() const { return m_active; }
    // Makes the writes lasting; false (and nothing written) when that fails.
    [[nodiscard]] bool commit();
    QString errorText() const { return m_error; }

private:
    std::shared_ptr<Connection> m_connection;
    bool m_active = false;
    QString m_error;
};
