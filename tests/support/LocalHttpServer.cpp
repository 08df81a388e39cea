#include "LocalHttpServer.h"

#include <QTcpSocket>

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
    m_answers.insert(path, {body, status, contentType});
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

    const Answer found = m_answers.value(path, {QByteArrayLiteral("not found"), 404, "text/plain"});
    QByteArray response = "HTTP/1.1 " + QByteArray::number(found.status) +
                          (found.status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: " + found.contentType +
                          "\r\nContent-Length: " + QByteArray::number(found.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + found.body;
    socket->write(response);
    socket->disconnectFromHost();
}
