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

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "127.0.0.1:port", the form a host setting takes.
    QString hostAndPort() const;
    // "http://127.0.0.1:port" + path.
    QString url(const QString &path) const;

    void serve(const QString &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "text/plain; charset=utf-8");

    // The paths asked for, in order.
    const QStringList &requests() const { return m_requests; }

private:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        QByteArray contentType;
    };
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
};
