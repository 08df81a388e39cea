#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A small web server on 127.0.0.1 that stands in for the maker's hosts, feeds and downloads
// in tests. Each path gets a fixed answer; any other path gets 404. It runs in the test's
// own thread, so the code under test must let the event loop run while it waits.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "127.0.0.1:port", the form a host setting takes.
    QString hostAndPort() const;
    // "http://127.0.0.1:port" + path.
    QString url(const QString &path) const;

    void serve(const QString &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "text/plain; charset=utf-8");
    // Answers `path` with a redirect to `location` (a full address, e.g. on another server).
    void serveRedirect(const QString &path, const QString &location, int status = 302);
    // Answers `path` only after `delayMs` milliseconds, as a slow host does.
    void serveDelayed(const QString &path, int delayMs, const QByteArray &body,
                      const QByteArray &contentType = "text/plain; charset=utf-8");

    // The paths asked for, in order.
    const QStringList &requests() const { return m_requests; }

private:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        QByteArray contentType;
        QByteArray location;
        int delayMs = 0;
    };
    void answer(QTcpSocket *socket);
    void send(QTcpSocket *socket, const Answer &found);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
};
