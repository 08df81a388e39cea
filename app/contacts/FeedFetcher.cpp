/*
 * Runs one HTTP GET at a time through its own QNetworkAccessManager and gathers the body in m_body
 * while enforcing a size limit and a time limit. fetch() drops any previous reply and wires the
 * new one: metaDataChanged goes to checkAnnouncedSize(), readyRead to readMore() and finished to
 * finish(). The single-shot timer fails the fetch if it fires first. Every ending passes through
 * cancel(), which clears m_reply first, so fail() and finish() emit at most one signal per fetch.
 */
#include "FeedFetcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

FeedFetcher::FeedFetcher(QObject *parent) : QObject(parent)
{
    // Single shot: the limit covers the whole fetch and is started once in fetch().
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { fail(u"زمان دريافت خبرها (%1 ثانيه) به پايان رسيد"_s.arg(m_timeLimitMs / 1000.0)); });
}

FeedFetcher::~FeedFetcher()
{
    cancel();
}

void FeedFetcher::fetch(const QUrl &address)
{
    cancel();
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, u"Korvel"_s);
    request.setRawHeader("Accept",
                         "application/rss+xml, application/atom+xml, application/xml, text/xml, */*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Loaded from the network and never saved to the cache, so each fetch sees the feed as it is
    // now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    m_body.clear();
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FeedFetcher::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedFetcher::readMore);
    connect(m_reply, &QNetworkReply::finished, this, &FeedFetcher::finish);
    m_deadline.start(m_timeLimitMs);
}

void FeedFetcher::cancel()
{
    m_deadline.stop();
    if (QNetworkReply *reply = m_reply) {
        // Cleared and disconnected before abort(), so any finished signal that abort() raises
        // finds no reply and emits nothing.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

void FeedFetcher::checkAnnouncedSize()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Fails before the body arrives when the announced length is already over the limit; an answer
    // with no length is caught later by readMore().
    if (length.isValid() && length.toLongLong() > m_sizeLimit)
        fail(u"حجم خبرها بيش از %1 مگابايت است"_s.arg(double(m_sizeLimit) / (1024 * 1024)));
}

void FeedFetcher::readMore()
{
    // Reads at most one byte past the limit, enough to tell that the limit was passed without
    // holding more. With a 10 MiB limit and 4 bytes held, it asks for 10485757 bytes.
    m_body += m_reply->read(m_sizeLimit + 1 - m_body.size());
    if (m_body.size() > m_sizeLimit)
        fail(u"حجم خبرها بيش از %1 مگابايت است"_s.arg(double(m_sizeLimit) / (1024 * 1024)));
}

void FeedFetcher::finish()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    // Takes whatever is still unread. readMore() may fail the fetch for size, which clears
    // m_reply.
    readMore();
    if (!m_reply)
        return;
    const QByteArray body = m_body;
    const QString contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    // cancel() clears m_body, so the body is copied first.
    cancel();
    emit fetched(body, contentType);
}

void FeedFetcher::fail(const QString &reason)
{
    if (!m_reply)
        return;
    cancel();
    emit failed(reason);
}
