/*
 * Downloads one file over HTTP/1.0 on a raw socket, with TLS when the address asks for it. The
 * body goes into a temporary file beside the target, which replaces the target only once the body
 * is whole. Control runs from connectTo(), through sendRequest() once connected, readArrived() and
 * takeBlock() for each block, and takeHead() once the response head is read. writeBody() then runs
 * until the announced length or the connection's close calls complete() and tryReplace(). Every
 * end goes through end(), which clears all state and emits finished() once.
 */
#include "HttpDownload.h"

#include "HttpResponseHead.h"

#include <QDir>
#include <QFileInfo>
#include <QSslSocket>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 ReadBlockSize = 64 * 1024;

// Moves `from` onto `to`, replacing a file there in one step.
bool replaceFile(const QString &from, const QString &to)
{
    // The error_code overload reports a failed rename instead of throwing.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

} // namespace

QByteArray HttpDownload::requestText(const QString &host, const QString &path)
{
    // Blanks, line breaks and letters beyond ASCII in the path are percent-encoded, so the
    // address can never end the request line or add a line of its own.
    const QByteArray encodedPath = QUrl::toPercentEncoding(path, "/?&=%:;@+$,!~*'()#[]");
    // HTTP/1.0 with Connection: close lets a body without a Content-Length end where the
    // connection does. QUrl::toAce puts an international host name into its ASCII form.
    return "GET " + encodedPath + " HTTP/1.0\r\n" + "Host: " + QUrl::toAce(host) + "\r\n" +
           "Connection: close\r\n" + "Accept: */*\r\n" + "Accept-Encoding: binary\r\n" + "\r\n";
}

HttpDownload::HttpDownload(QObject *parent) : QObject(parent)
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(DefaultIdleTimeoutMs);
    // The timer is restarted on each connection, request and arrival, so it limits a silence, not
    // the download's whole length.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    m_replaceTimer.setSingleShot(true);
    connect(&m_replaceTimer, &QTimer::timeout, this, &HttpDownload::tryReplace);
}

HttpDownload::~HttpDownload()
{
    abort();
}

bool HttpDownload::start(const UrlParts &address, const QString &targetPath)
{
    abort();
    const QFileInfo target(targetPath);
    // The partial file sits in the target's own folder, so the final rename stays within one file
    // system.
    auto file = std::make_unique<QTemporaryFile>(
        target.absoluteDir().filePath(u"."_s + target.fileName() + u".XXXXXX.part"_s));
    // When the file cannot be made, nothing starts, and any earlier download has already been
    // dropped by abort() without a finished().
    if (!file->open())
        return false;
    m_file = std::move(file);
    m_targetPath = target.absoluteFilePath();
    m_totalBytes = -1;
    m_loadedBytes = 0;
    m_redirects = 0;
    m_replaceTries = 0;
    m_answered = false;
    m_serverStatus.clear();
    m_sinceConnected.invalidate();
    m_running = true;
    connectTo(address);
    return true;
}

void HttpDownload::abort()
{
    m_running = false;
    m_idleTimer.stop();
    m_replaceTimer.stop();
    dropSocket();
    m_file.reset(); // removes the temporary file
}

void HttpDownload::connectTo(const UrlParts &address)
{
    dropSocket();
    m_address = address;
    // Each hop, first or redirected, gets a fresh head reader and socket, so nothing of the last
    // answer carries over.
    m_head = ResponseHeadReader();
    m_socket = new QSslSocket(this);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpDownload::readArrived);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpDownload::connectionClosed);
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpDownload::socketFailed);
    if (address.tls) {
        // Over TLS the request waits for the handshake to finish, not just for the connection.
        connect(m_socket, &QSslSocket::encrypted, this, &HttpDownload::sendRequest);
        m_socket->connectToHostEncrypted(address.host, address.portNumber());
    } else {
        connect(m_socket, &QSslSocket::connected, this, &HttpDownload::sendRequest);
        m_socket->connectToHost(address.host, address.portNumber());
    }
    m_idleTimer.start();
}

void HttpDownload::dropSocket()
{
    if (!m_socket)
        return;
    QSslSocket *socket = m_socket;
    // m_socket is cleared before the abort, and the socket is deleted later, because this may run
    // inside one of that socket's own signals.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HttpDownload::sendRequest()
{
    m_sinceConnected.start();
    m_socket->write(requestText(m_address.host, m_address.path));
    m_idleTimer.start();
    emit requestSent();
}

void HttpDownload::readArrived()
{
    // Each block is taken from the socket that delivered it; a redirect or an end in
    // between leaves the rest unread.
    QPointer<QSslSocket> socket = m_socket;
    m_idleTimer.start();
    while (m_running && socket && socket == m_socket && socket->bytesAvailable() > 0)
        takeBlock(socket->read(ReadBlockSize));
}

void HttpDownload::takeBlock(QByteArrayView block)
{
    if (m_answered) {
        writeBody(block);
        return;
    }
    // Until the head is complete, blocks go to the head reader. Bytes that came after the head in
    // the same block come back through m_head.body().
    switch (m_head.add(block)) {
    case ResponseHeadReader::State::Incomplete:
        return;
    case ResponseHeadReader::State::TooLong:
        end(Outcome::BadAnswer);
        return;
    case ResponseHeadReader::State::Complete:
        takeHead();
        return;
    }
}

void HttpDownload::takeHead()
{
    const std::optional<HttpResponseHead> head = HttpResponseHead::parse(m_head.head());
    if (!head)
        return end(Outcome::BadAnswer);
    // Status codes are compared as text. Only 302 is followed, so any other redirect status ends
    // as ServerStatus.
    if (head->status == "200") {
        m_answered = true;
        m_totalBytes = head->contentLength.value_or(-1);
        writeBody(m_head.body());
    } else if (head->status == "302") {
        followRedirect(head->location);
    } else if (head->status == "404") {
        end(Outcome::NotFound);
    } else {
        m_serverStatus = head->status;
        end(Outcome::ServerStatus);
    }
}

void HttpDownload::followRedirect(const QString &location)
{
    if (++m_redirects > MaximumRedirects)
        return end(Outcome::TooManyRedirects);
    UrlParts next;
    if (location.startsWith(u'/')) {
        // A path alone stays on the host that sent it.
        next = m_address;
        next.path = location;
    } else {
        next = SplitUrl(location);
    }
    // A download that began over TLS never goes on in the clear.
    if (location.isEmpty() || !next.isUsable() || (m_address.tls && !next.tls))
        return end(Outcome::BadNewAddress);
    connectTo(next);
}

void HttpDownload::writeBody(QByteArrayView block)
{
    if (m_totalBytes >= 0)
        block = block.first(qMin(block.size(), m_totalBytes - m_loadedBytes));
    if (!block.isEmpty()) {
        if (m_file->write(block.data(), block.size()) != block.size())
            return end(Outcome::WriteFailed);
        m_loadedBytes += block.size();
        emit bodyReceived();
    }
    // Without a Content-Length, only the connection's close completes the download.
    if (m_totalBytes >= 0 && m_loadedBytes >= m_totalBytes)
        complete();
}

void HttpDownload::connectionClosed()
{
    if (!m_running)
        return;
    // Bytes still unread are taken first. That may end the download, hence the second check.
    if (m_socket && m_socket->bytesAvailable() > 0)
        readArrived();
    if (!m_running)
        return;
    // A close before the head means there was no answer. A close short of the announced length
    // ends as Incomplete.
    if (!m_answered)
        return end(Outcome::BadAnswer);
    if (m_totalBytes >= 0 && m_loadedBytes < m_totalBytes)
        return end(Outcome::Incomplete);
    complete();
}

void HttpDownload::socketFailed()
{
    if (!m_running || !m_socket)
        return;
    switch (m_socket->error()) {
    case QAbstractSocket::RemoteHostClosedError:
        return; // told by disconnected(), after the last data
    case QAbstractSocket::ConnectionRefusedError:
        return end(Outcome::ConnectionRefused);
    case QAbstractSocket::HostNotFoundError:
        return end(Outcome::HostNotFound);
    case QAbstractSocket::SocketTimeoutError:
        return end(Outcome::TimedOut);
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return end(Outcome::TlsFailure);
    default:
        return end(Outcome::ConnectionFailed);
    }
}

void HttpDownload::complete()
{
    m_idleTimer.stop();
    // The socket goes first so that no more bytes arrive. The file is flushed and closed before it
    // is renamed.
    dropSocket();
    if (!m_file->flush())
        return end(Outcome::WriteFailed);
    m_file->close();
    m_replaceTries = 0;
    tryReplace();
}

void HttpDownload::tryReplace()
{
    if (!m_running)
        return;
    if (replaceFile(m_file->fileName(), m_targetPath)) {
        // Keeps QTemporaryFile from trying to remove the name that was just moved onto the target.
        m_file->setAutoRemove(false);
        return end(Outcome::Complete);
    }
    // Another program may hold the file for a moment: try again a little later.
    if (++m_replaceTries >= ReplaceAttempts)
        return end(Outcome::ReplaceFailed);
    m_replaceTimer.start(m_replaceRetryMs);
}

void HttpDownload::end(Outcome outcome)
{
    if (!m_running)
        return;
    if (outcome == Outcome::Complete)
        m_file.reset();
    // State is cleared before finished() is emitted, so a handler may call start() at once.
    // m_running lets only the first end count.
    abort();
    emit finished(outcome);
}
