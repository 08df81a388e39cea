/*
 * Serves requests on the loopback address from a table of scripted answers kept per path. accept
 * parents each socket to the server, answer gathers bytes until the request head ends, records the
 * path and head, and looks up the script (or a 404), which play then sends one step at a time
 * through single-shot timers. At an UntilReleased pause the socket is parked in m_held until
 * release raises that path's count. Per-socket state lives in the dynamic properties answered,
 * path, pausesPassed and ended, and endAnswer counts each answer once, as whole or abandoned.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    listen();
}

LocalHttpServer::LocalHttpServer(const TlsIdentity &identity, QObject *parent) : QObject(parent), m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    // The server asks no certificate of the client.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    // A client that refuses the certificate ends the handshake; nothing to answer then.
    connect(server.get(), &QSslServer::errorOccurred, server.get(),
            [](QSslSocket *socket, QAbstractSocket::SocketError) { socket->abort(); });
    // listen connects to m_server, so the server must be in place first.
    m_server = std::move(server);
    listen();
}

LocalHttpServer::~LocalHttpServer()
{
    // Connections still open go without calling back into a server that is half gone.
    m_server->close();
    // Sockets are children through accept; they are deleted only by the QObject base destructor,
    // after the hashes their disconnected handlers touch are gone.
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
}

void LocalHttpServer::listen()
{
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
    // Port 0 lets the system pick one, which port() then reports; a failure leaves isListening
    // false.
    m_server->listen(QHostAddress::LocalHost, 0);
}

void LocalHttpServer::accept(QTcpSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_pending.remove(socket);
        m_held.remove(socket);
        // A client gone before the script ran out makes an abandoned answer; endAnswer ignores
        // sockets never answered or already counted.
        endAnswer(socket, false);
        socket->deleteLater();
    });
    // Bytes that came before readyRead was connected would otherwise wait for more data that may
    // never arrive.
    if (socket->bytesAvailable() > 0)
        answer(socket);
}

QString LocalHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString LocalHttpServer::url(const QString &path) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort() + path;
}

QByteArray LocalHttpServer::responseHead(int status, const QList<QByteArray> &fields)
{
    // Any status but 200 gets the reason "Other", so a 404 reads "HTTP/1.1 404 Other".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Other") + "\r\n";
    for (const QByteArray &field : fields)
        head += field + "\r\n";
    return head + "\r\n";
}

QByteArray LocalHttpServer::okHead(qint64 length)
{
    return responseHead(200, {"Content-Length: " + QByteArray::number(length)});
}

quint16 LocalHttpServer::unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe closes on return, so another program may take the port afterwards.
    return probe.serverPort();
}

void LocalHttpServer::serve(const QString &path, const QByteArray &body, int status,
                            const QByteArray &contentType)
{
    const QByteArray head =
        responseHead(status, {"Content-Type: " + contentType,
                              "Content-Length: " + QByteArray::number(body.size()), "Connection: close"});
    serveScript(path, {{head + body, 0}});
}

void LocalHttpServer::serveScript(const QString &path, const QList<Step> &steps, bool closeAtEnd)
{
    // Replaces any earlier script for the path, for requests that arrive afterwards.
    m_answers.insert(path, {steps, closeAtEnd});
}

void LocalHttpServer::answer(QTcpSocket *socket)
{
    // Waits for the whole request head; request bodies are not needed here.
    if (socket->property("answered").toBool()) {
        // Only the first request on a connection is answered; later bytes are dropped.
        socket->readAll();
        return;
    }
    // The head builds up across readyRead calls until the blank line arrives.
    QByteArray &head = m_pending[socket];
    head += socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // "GET /feed HTTP/1.1" splits into three parts, and the path is the second, query included.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    m_requestHeads << head.left(end + 4);
    m_pending.remove(socket);
    socket->setProperty("answered", true);
    const QString path = requestLine.size() >= 2 ? QString::fromUtf8(requestLine.at(1)) : QString();
    socket->setProperty("path", path);
    m_requests << path;

    const QByteArray notFound = "not found";
    const Answer found =
        m_answers.value(path, {{{responseHead(404, {"Content-Length: " + QByteArray::number(notFound.size()),
                                                    "Connection: close"}) +
                                     notFound,
                                 0}},
                               true});
    play(socket, found.steps, found.closeAtEnd);
}

void LocalHttpServer::play(QTcpSocket *socket, QList<Step> steps, bool closeAtEnd)
{
    // The script ran out, so the answer counts as sent whole before the socket closes.
    if (steps.isEmpty()) {
        endAnswer(socket, true);
        if (closeAtEnd)
            socket->disconnectFromHost();
        return;
    }
    if (steps.constFirst().delayMs == UntilReleased) {
        const QString path = socket->property("path").toString();
        const int passed = socket->property("pausesPassed").toInt();
        // After one release(), each answer passes its first pause and holds at its second.
        if (passed >= m_releases.value(path)) {
            m_held.insert(socket, {path, steps, closeAtEnd});
            return;
        }
        socket->setProperty("pausesPassed", passed + 1);
        steps.first().delayMs = 0;
    }
    const Step step = steps.takeFirst();
    // The socket may be deleted or closed before the timer fires; its disconnected handler does
    // the counting then.
    QPointer<QTcpSocket> alive = socket;
    // Each timer sends one step and schedules the rest, so delays add up: steps of 100 and 50 ms
    // send the second block at 150 ms.
    QTimer::singleShot(step.delayMs, this, [this, alive, step, steps = std::move(steps), closeAtEnd] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState)
            return;
        alive->write(step.bytes);
        alive->flush();
        play(alive, steps, closeAtEnd);
    });
}

void LocalHttpServer::release(const QString &path)
{
    // The count rises before resuming, so the held sockets pass their pause when play checks it
    // again.
    ++m_releases[path];
    // Keys are copied because the loop removes entries from m_held.
    const QList<QTcpSocket *> sockets = m_held.keys();
    for (QTcpSocket *socket : sockets) {
        const Held held = m_held.value(socket);
        if (held.path != path)
            continue;
        m_held.remove(socket);
        play(socket, held.steps, held.closeAtEnd);
    }
}

void LocalHttpServer::endAnswer(QTcpSocket *socket, bool sentWhole)
{
    // A connection that closed before a whole head never got answered set, matching m_requests,
    // which allAnswersEnded compares against.
    if (!socket->property("answered").toBool() || socket->property("ended").toBool())
        return;
    socket->setProperty("ended", true);
    ++m_answersEnded;
    const QString path = socket->property("path").toString();
    if (!sentWhole)
        ++m_abandoned[path];
}
