#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

LocalHttpServer::~LocalHttpServer()
{
    // Connections still open go without calling back into a server that is half gone.
    m_server.close();
    const QList<QTcpSocket *> sockets = m_server.findChildren<QTcpSocket *>() + findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
}

QString LocalHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://") + hostAndPort() + path;
}

void LocalHttpServer::serve(const QString &path, const QByteArray &body, int status,
                            const QByteArray &contentType)
{
    m_answers.insert(path, {body, status, contentType, {}, 0});
}

void LocalHttpServer::serveRedirect(const QString &path, const QString &location, int status)
{
    m_answers.insert(path, {QByteArrayLiteral("moved"), status, "text/plain", location.toUtf8(), 0});
}

void LocalHttpServer::serveDelayed(const QString &path, int delayMs, const QByteArray &body,
                                   const QByteArray &contentType)
{
    m_answers.insert(path, {body, 200, contentType, {}, delayMs});
}

void LocalHttpServer::answer(QTcpSocket *socket)
{
    // Waits for the whole request head; request bodies are not needed here.
    QByteArray &head = m_pending[socket];
    head += socket->readAll();
    if (!head.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    m_pending.remove(socket);
    const QString path = requestLine.size() >= 2 ? QString::fromUtf8(requestLine.at(1)) : QString();
    m_requests << path;

    const Answer found = m_answers.value(path, {QByteArrayLiteral("not found"), 404, "text/plain", {}, 0});
    if (found.delayMs > 0) {
        QTimer::singleShot(found.delayMs, this, [this, socket = QPointer<QTcpSocket>(socket), found] {
            if (socket)
                send(socket, found);
        });
        return;
    }
    send(socket, found);
}

void LocalHttpServer::send(QTcpSocket *socket, const Answer &found)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(found.status) +
                          (found.status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: " + found.contentType +
                          "\r\nContent-Length: " + QByteArray::number(found.body.size());
    if (!found.location.isEmpty())
        response += "\r\nLocation: " + found.location;
    response += "\r\nConnection: close\r\n\r\n" + found.body;
    socket->write(response);
    socket->disconnectFromHost();
}
