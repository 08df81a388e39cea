#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Connection;

// A private program folder for a benchmark: a copy of the shipped database, filled with
// `rows` websites and `contacts` contacts of plausible length and mixed Persian and Latin text.
class BenchDatabase
{
public:
    explicit BenchDatabase(int rows, int contacts = 0);
    bool isValid() const { return m_valid; }
    QString folder() const { return m_dir.path(); }
    std::shared_ptr<Connection> connection() const { return m_connection; }
    // Lets go of the filling connection, so that a measurement opens the file as the program does.
    void close() { m_connection.reset(); }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<Connection> m_connection;
    bool m_valid = false;
};
