/*
 * Drives one download as a chain of slots. start() opens the side file and connectTo() the socket,
 * and sendRequest() writes the request once the socket is connected or encrypted. readArrived()
 * then feeds blocks through the head reader until a head is complete, and takeHead() writes the
 * body, follows a 302 or ends. complete() flushes the side file and swaps it in, retrying the
 * replace on a timer. Success and every failure go through end(), which emits finished() only
 * while m_running is set, and abort() clears that flag and removes the side file.
 */
#include "HttpDownload.h"

#include "HttpResponseHead.h"
#include "files/PendingFile.h"
#include "files/SideFiles.h"
#include "files/WritePermission.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslSocket>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 ReadBlockSize = 64 * 1024;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The path as it goes into the request line. Blanks, line breaks and letters beyond ASCII are
// percent-encoded, so the address can never end the request line or add a line of its own.
// An address copied from a browser is often encoded already: its escapes ("%20") are kept as
// they are, and only a "%" that starts none is encoded.
QByteArray encodedPath(const QString &path)
{
    // Besides ASCII letters and digits, only these bytes pass unchanged. Every other byte, each
    // byte of a multi-byte UTF-8 letter included, becomes %XX, so "a b" gives "a%20b".
    static const QByteArray kept = "/?&=:;@+$,!~*'()#[]-._";
    const QByteArray utf8 = path.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        // A "%" with two hex digits after it is an existing escape and stays. A lone "%" or "%zz"
        // becomes "%25".
        const bool escape =
            c == '%' && i + 2 < utf8.size() && isHexDigit(utf8.at(i + 1)) && isHexDigit(utf8.at(i + 2));
        if (escape || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            (c != '\0' && kept.contains(c)))
            encoded += c;
        else
            encoded += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    }
    return encoded;
}

} // namespace

QByteArray HttpDownload::requestText(const QString &host, const QString &path)
{
    // The Host line carries the name in its ASCII-compatible form, so a host name beyond ASCII
    // puts no raw UTF-8 into the head. With "Connection: close", a body without an announced
    // length ends where the connection closes.
    return "GET " + encodedPath(path) + " HTTP/1.0\r\n" + "Host: " + QUrl::toAce(host) + "\r\n" +
           "Connection: close\r\n" + "Accept: */*\r\n" + "Accept-Encoding: binary\r\n" + "\r\n";
}

HttpDownload::HttpDownload(QObject *parent) : QObject(parent)
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(DefaultIdleTimeoutMs);
    // The timer is single-shot and is restarted at connect, at the request and at each read. It
    // therefore fires only after a whole interval with none of these.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    m_replaceTimer.setSingleShot(true);
    connect(&m_replaceTimer, &QTimer::timeout, this, &HttpDownload::tryReplace);
}

HttpDownload::~HttpDownload()
{
    abort();
}

bool HttpDownload::start(const UrlParts &address, const QString &targetPath, QString *cause)
{
    // A new start drops any running download and its side file first, without a finished() for it.
    abort();
    const QFileInfo target(targetPath);
    // A read-only target is refused before any side file exists. Otherwise the side file is made
    // beside the target, and a failure to make it fills the same cause.
    QString failure = ReadOnlyFileCause(target.absoluteFilePath());
    if (failure.isEmpty())
        m_file = SideFiles::create(target.absoluteFilePath(), SideFiles::Access::AsTarget, &failure);
    if (!m_file) {
        if (cause)
            *cause = failure;
        return false;
    }
    m_targetPath = target.absoluteFilePath();
    m_totalBytes = -1;
    m_loadedBytes = 0;
    m_redirects = 0;
    m_replaceTries = 0;
    m_answered = false;
    m_serverStatus.clear();
    // The clock stays invalid until the request is sent, so msecsSinceConnected() reads 0 while
    // connecting.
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
    if (m_file) {
        m_file->close();
        m_file->remove();
        m_file.reset();
    }
}

void HttpDownload::connectTo(const UrlParts &address)
{
    dropSocket();
    m_address = address;
    m_head = ResponseHeadReader();
    m_socket = new QSslSocket(this);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpDownload::readArrived);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpDownload::connectionClosed);
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpDownload::socketFailed);
    if (address.tls) {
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
    m_socket = nullptr;
    // Cutting this object's slots before abort() keeps the abort's own signals from reaching
    // connectionClosed() or socketFailed(). The socket is deleted later, from the event loop,
    // since this may run inside one of its signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HttpDownload::sendRequest()
{
    // The clock starts at the request, so the speed leaves out name lookup and handshake time.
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
    // takeBlock() may end the download or follow a redirect, which clears or replaces m_socket;
    // the loop then stops instead of reading the old socket.
    while (m_running && socket && socket == m_socket && socket->bytesAvailable() > 0)
        takeBlock(socket->read(ReadBlockSize));
}

void HttpDownload::takeBlock(QByteArrayView block)
{
    if (m_answered) {
        writeBody(block);
        return;
    }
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
    // Only 200, 302 and 404 are acted on. Any other code, 301 included, ends as ServerStatus and
    // is kept for serverStatus().
    if (head->status == "200") {
        m_answered = true;
        m_totalBytes = head->contentLength.value_or(-1);
        // Body bytes that came in the same block as the head are written at once. With a length of
        // 0, this empty write completes the download.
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
    // The count spans the whole download, so the sixth 302 ends it as TooManyRedirects.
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
    // The download completes as soon as the announced length is in, without waiting for the server
    // to close.
    if (m_totalBytes >= 0 && m_loadedBytes >= m_totalBytes)
        complete();
}

void HttpDownload::connectionClosed()
{
    if (!m_running)
        return;
    // Bytes still buffered when the peer closes are read first, so the last block is not lost.
    if (m_socket && m_socket->bytesAvailable() > 0)
        readArrived();
    if (!m_running)
        return;
    // A close before any 200 head is a bad answer. With no announced length, the close itself
    // marks the end of the body.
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
    dropSocket();
    // A failed flush ends as WriteFailed, before the side file is closed or moved into place.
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
    // m_file is released before end(), so abort() does not try to remove the file that has taken
    // the target's place.
    if (ReplaceFile(m_file->fileName(), m_targetPath, nullptr)) {
        m_file.reset();
        return end(Outcome::Complete);
    }
    // Another program may hold the file for a moment: try again a little later.
    if (++m_replaceTries >= ReplaceAttempts)
        return end(Outcome::ReplaceFailed);
    // There are ReplaceAttempts tries in all, m_replaceRetryMs apart: with 5 tries at 200 ms, that
    // is about 800 ms of waiting.
    m_replaceTimer.start(m_replaceRetryMs);
}

void HttpDownload::end(Outcome outcome)
{
    // Only the first outcome of a download is told. abort() runs before the signal, so a slot may
    // start a new download at once.
    if (!m_running)
        return;
    abort();
    emit finished(outcome);
}
