#pragma once

#include "ResponseHeadReader.h"
#include "mod_Download.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QSslSocket;
class QFile;

// One file fetched with our own HTTP/1.0 request over a TCP connection (TLS with the
// certificate checked for "https://" addresses), without widgets. The body goes into a
// side file beside the target (SideFiles), which takes the target's place only when the
// download is complete; until then an existing file under that name stays as it was. The file
// gets the mode of the file it replaces, or a new file's usual mode.
class HttpDownload : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Complete,          // the whole body is in the target file
        NotFound,          // the server answered "404"
        BadNewAddress,     // a "302" to an address that cannot be used
        TooManyRedirects,  // more than MaximumRedirects "302" answers
        ConnectionRefused, // nothing listens at the host and port
        HostNotFound,      // the host name does not resolve
        TlsFailure,        // the TLS handshake failed, e.g. an untrusted certificate
        TimedOut,          // no data for the idle time-out
        BadAnswer,         // not an HTTP answer, or a head without its end
        ServerStatus,      // any other status; see serverStatus()
        Incomplete,        // the connection ended before the announced length
        ConnectionFailed,  // any other network failure
        WriteFailed,       // the temporary file could not be written
        ReplaceFailed      // the target could not be replaced after ReplaceAttempts tries
    };
    Q_ENUM(Outcome)

    static constexpr int MaximumRedirects = 5;
    static constexpr int ReplaceAttempts = 5;
    static constexpr int DefaultIdleTimeoutMs = 30000;

    // The request for `path` on `host`: GET over HTTP/1.0 with the Host line (no port),
    // "Connection: close", "Accept: */*" and "Accept-Encoding: binary".
    static QByteArray requestText(const QString &host, const QString &path);

    explicit HttpDownload(QObject *parent = nullptr);
    ~HttpDownload() override;

    void setIdleTimeout(int ms) { m_idleTimer.setInterval(ms); }
    void setReplaceRetryInterval(int ms) { m_replaceRetryMs = ms; }

    // Starts fetching `address` into `targetPath`. Returns false, with nothing started and
    // the cause in *cause, for a target marked read-only (it is not replaced) and when the
    // temporary file beside the target cannot be made.
    bool start(const UrlParts &address, const QString &targetPath, QString *cause = nullptr);
    // Stops; the temporary file is removed, the target left as it was; no finished().
    void abort();
    bool isRunning() const { return m_running; }

    // The announced length; -1 when the answer does not announce it.
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 loadedBytes() const { return m_loadedBytes; }
    // Milliseconds since the connection in use was made and the request sent.
    qint64 msecsSinceConnected() const { return m_sinceConnected.isValid() ? m_sinceConnected.elapsed() : 0; }
    // The status of an answer that ended in ServerStatus.
    QByteArray serverStatus() const { return m_serverStatus; }
    // Where the request went last (after redirects).
    const UrlParts &address() const { return m_address; }

signals:
    // The connection is made and the request sent.
    void requestSent();
    // A block of the body was written.
    void bodyReceived();
    void finished(HttpDownload::Outcome outcome);

private:
    void connectTo(const UrlParts &address);
    void dropSocket();
    void sendRequest();
    void readArrived();
    void takeBlock(QByteArrayView block);
    void takeHead();
    void followRedirect(const QString &location);
    void writeBody(QByteArrayView block);
    void connectionClosed();
    void socketFailed();
    void complete();
    void tryReplace();
    void end(Outcome outcome);

    UrlParts m_address;
    QString m_targetPath;
    QPointer<QSslSocket> m_socket;
    std::unique_ptr<QFile> m_file;
    ResponseHeadReader m_head;
    QElapsedTimer m_sinceConnected;
    QTimer m_idleTimer;
    QTimer m_replaceTimer;
    QByteArray m_serverStatus;
    qint64 m_totalBytes = -1;
    qint64 m_loadedBytes = 0;
    int m_redirects = 0;
    int m_replaceTries = 0;
    int m_replaceRetryMs = 200;
    bool m_answered = false; // a "200" head has arrived
    bool m_running = false;
};
