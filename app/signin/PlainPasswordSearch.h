#pragma once

#include <QObject>
#include <memory>

class Connection;

// Whether any website password is still plain (see SitePasswords::hasPlainValues). The search
// reads the whole table, so the sign-in window starts it on a worker, with a connection of its
// own, as soon as it has opened the database: by the time the user has typed the password and
// the password has been checked, it has mostly ended, and a sign-in seldom waits for it.
class PlainPasswordSearch : public QObject
{
    Q_OBJECT
public:
    explicit PlainPasswordSearch(QObject *parent = nullptr) : QObject(parent) {}

    // Starts the search in the database `connection` is open on (once).
    void start(const std::shared_ptr<Connection> &connection);
    bool isDone() const { return m_done; }
    // Whether plain passwords were found. A table that could not be read counts as none: they
    // stay as they are until a later sign-in.
    bool found() const { return m_found; }

signals:
    void done();

private:
    void finish(bool found);

    bool m_started = false;
    bool m_done = false;
    bool m_found = false;
};
