/*
 * Fetches the body of an http or https address as text, either for a callback or by waiting in a
 * nested event loop. Each request gets a UrlTextFetch that owns its connection manager, reply and
 * deadline timer. The first of four events calls deliver(): a complete answer, a body over
 * FetchUrlTextLimit, the deadline, or a bad address. deliver() passes the text on once and deletes
 * the object later. The fetch is a child of `context`, so deleting the context ends it without a
 * callback.
 */
#include "FetchUrlText.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// One fetch: its own connection manager, the body gathered up to the limit, the deadline.
// It delivers its text once and then deletes itself.
class UrlTextFetch : public QObject
{
public:
    UrlTextFetch(QObject *context, std::function<void(const QString &)> done)
        : QObject(context), m_done(std::move(done))
    {
        m_manager.setProxy(QNetworkProxy::NoProxy);
    }

    void start(const QString &url, int deadlineMs)
    {
        const QUrl address(url);
        if (!address.isValid() || (address.scheme() != u"http"_s && address.scheme() != u"https"_s)) {
            // Even a refused address answers later from the event loop, never before start()
            // returns.
            QTimer::singleShot(0, this, [this] { deliver(QString()); });
            return;
        }
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::UserAgentHeader, u"Korvel"_s);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setMaximumRedirectsAllowed(5);
        m_reply = m_manager.get(request);
        // The reply holds back at most one byte past the limit, which is just enough for gather()
        // to see that the body passed it.
        m_reply->setReadBufferSize(FetchUrlTextLimit + 1);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &UrlTextFetch::checkAnnouncedLength);
        connect(m_reply, &QNetworkReply::readyRead, this, &UrlTextFetch::gather);
        connect(m_reply, &QNetworkReply::finished, this, &UrlTextFetch::answerComplete);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { fail(); });
        m_deadline.start(deadlineMs);
    }

private:
    void checkAnnouncedLength()
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > FetchUrlTextLimit)
            fail();
    }

    void gather()
    {
        // Reads only what still fits under the limit plus one byte. With a limit of 100 and 95
        // bytes held, it reads at most 6, and a sixth byte fails the fetch.
        m_body += m_reply->read(FetchUrlTextLimit + 1 - m_body.size());
        if (m_body.size() > FetchUrlTextLimit)
            fail();
    }

    void answerComplete()
    {
        if (m_delivered)
            return;
        gather();
        // gather() can fail the fetch on the last bytes and deliver the empty text itself, so this
        // second check keeps it from delivering twice.
        if (m_delivered)
            return;
        // A reply that ended in a network failure may still have delivered an error page;
        // only an answer that arrived whole counts.
        const QNetworkReply::NetworkError error = m_reply->error();
        const bool arrived = error == QNetworkReply::NoError ||
                             m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        deliver(arrived ? QString::fromUtf8(m_body) : QString());
    }

    void fail()
    {
        if (m_reply) {
            // The fetch is cut from the reply first, so the finished() that abort() raises does
            // not come back into answerComplete().
            m_reply->disconnect(this);
            m_reply->abort();
        }
        deliver(QString());
    }

    void deliver(const QString &text)
    {
        if (m_delivered)
            return;
        m_delivered = true;
        m_deadline.stop();
        deleteLater();
        const auto done = std::move(m_done);
        done(text);
    }

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_body;
    std::function<void(const QString &)> m_done;
    bool m_delivered = false;
};

} // namespace

void FetchUrlText(const QString &url, QObject *context, std::function<void(const QString &)> done,
                  int deadlineMs)
{
    auto *fetch = new UrlTextFetch(context, std::move(done));
    fetch->start(url, deadlineMs);
}

QString FetchUrlText(const QString &url, int deadlineMs)
{
    QEventLoop loop;
    QString text;
    bool finished = false;
    FetchUrlText(
        url, &loop,
        [&](const QString &answer) {
            text = answer;
            finished = true;
            loop.quit();
        },
        deadlineMs);
    // An answer that came before exec() made a quit() that exec() would not see, so the loop is
    // entered only while the fetch is still waiting.
    if (!finished)
        loop.exec();
    return text;
}
