#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <memory>

// A small web server on 127.0.0.1 that stands in for the maker's hosts, feeds and downloads
// in tests, over plain HTTP or over TLS with a test certificate. Each path gets a fixed
// answer, or a script of blocks sent with pauses in between; any other path gets 404. It
// runs in the test's own thread, so the code under test must let the event loop run while
// it waits.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    // A certificate with its private key, for answering over TLS.
    struct TlsIdentity
    {
        QSslCertificate certificate;
        QSslKey key;
    };
    // A pause that lasts until the test calls release(): a step after it is never sent on its
    // own, so a test can show what happens while an answer is on its way without a timing.
    static constexpr int UntilReleased = -1;
    // One part of a scripted answer: after `delayMs` (or UntilReleased), these bytes are sent.
    struct Step
    {
        QByteArray bytes;
        int delayMs = 0;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);
    // Answers over TLS with `identity`.
    explicit LocalHttpServer(const TlsIdentity &identity, QObject *parent = nullptr);
    ~LocalHttpServer() override;

    bool isListening() const { return m_server->isListening(); }
    quint16 port() const { return m_server->serverPort(); }
    // "127.0.0.1:port", the form a host setting takes.
    QString hostAndPort() const;
    // "http://127.0.0.1:port" + path ("https://" over TLS).
    QString url(const QString &path) const;

    void serve(const QString &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "text/plain; charset=utf-8");
    // Answers `path` with the script's blocks in order, then closes the connection unless
    // `closeAtEnd` is false (the connection then stays open until the client closes it).
    void serveScript(const QString &path, const QList<Step> &steps, bool closeAtEnd = true);

    // A response head: the status line, the fields, and the empty line that ends it.
    static QByteArray responseHead(int status, const QList<QByteArray> &fields = {});
    // The head of a "200" answer that announces `length` body bytes.
    static QByteArray okHead(qint64 length);
    // A port on 127.0.0.1 where nothing listens (it was free a moment ago).
    static quint16 unusedPort();

    // Lets every answer to `path`, those on their way and those still to come, go on past one
    // more UntilReleased pause (a pause it reaches later is passed then).
    void release(const QString &path);
    // How many answers to `path` the client abandoned: it went away before the last of the
    // answer was sent (a client that drops a request ends it so).
    int answersAbandoned(const QString &path) const { return m_abandoned.value(path); }
    // Whether the answer to every request that has come has ended: sent whole, or abandoned.
    bool allAnswersEnded() const { return m_answersEnded == m_requests.size(); }

    // The paths asked for, in order.
    const QStringList &requests() const { return m_requests; }
    // The whole request heads, in order, exactly as they arrived.
    const QList<QByteArray> &requestHeads() const { return m_requestHeads; }

private:
    struct Answer
    {
        QList<Step> steps;
        bool closeAtEnd = true;
    };
    void listen();
    void accept(QTcpSocket *socket);
    void answer(QTcpSocket *socket);
    void play(QTcpSocket *socket, QList<Step> steps, bool closeAtEnd);
    // Counts the answer on `socket` as ended, once.
    void endAnswer(QTcpSocket *socket, bool sentWhole);

    struct Held
    {
        QString path;
        QList<Step> steps;
        bool closeAtEnd = true;
    };

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QHash<QTcpSocket *, Held> m_held;
    QHash<QString, int> m_releases; // how many pauses the answers to a path may pass
    QHash<QString, int> m_abandoned;
    int m_answersEnded = 0;
    QStringList m_requests;
    QList<QByteArray> m_requestHeads;
};
