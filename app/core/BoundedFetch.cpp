#include "BoundedFetch.h"

#include <QNetworkProxy>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

BoundedFetch::BoundedFetch(const Limits &limits, QObject *parent) : QObject(parent)
{
    setLimits(limits);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { endAs(Answer::End::TimedOut); });
}

BoundedFetch::~BoundedFetch()
{
    cancel();
}

void BoundedFetch::setLimits(const Limits &limits)
{
    m_limits = limits;
    m_manager.setProxy(m_limits.bypassProxy ? QNetworkProxy(QNetworkProxy::NoProxy)
                                            : QNetworkProxy(QNetworkProxy::DefaultProxy));
}

void BoundedFetch::fetch(const QUrl &address)
{
    cancel();
    m_running = true;
    const quint64 number = ++m_fetches;
    if (!address.isValid() || (address.scheme() != u"http"_s && address.scheme() != u"https"_s)) {
        QTimer::singleShot(0, this, [this, number] {
            if (number == m_fetches && m_running)
                endAs(Answer::End::Unreachable);
        });
        return;
    }
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, u"Korvel"_s);
    if (!m_limits.accept.isEmpty())
        request.setRawHeader("Accept", m_limits.accept);
    // Asked for by the program, no encoding is unfolded by the network layer (see above).
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    m_body.clear();
    m_reply = m_manager.get(request);
    // The network layer keeps no more than the cap waiting for us either.
    m_reply->setReadBufferSize(m_limits.maxBytes + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &BoundedFetch::checkAnnouncedLength);
    connect(m_reply, &QNetworkReply::readyRead, this, &BoundedFetch::gather);
    connect(m_reply, &QNetworkReply::finished, this, &BoundedFetch::complete);
    m_deadline.start(m_limits.deadlineMs);
}

void BoundedFetch::cancel()
{
    m_running = false;
    m_deadline.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

void BoundedFetch::checkAnnouncedLength()
{
    // A compressed body unfolds to more than its announced length, never to less.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes) {
        endAs(Answer::End::TooLarge);
        return;
    }
    // The body grows into room made once for all it announced.
    if (length.isValid() && length.toLongLong() > 0)
        m_body.reserve(qsizetype(length.toLongLong()));
}

void BoundedFetch::gather()
{
    if (!m_reply)
        return;
    if (readSlice() && m_reply->bytesAvailable() > 0)
        readOnLater(&BoundedFetch::gather);
}

bool BoundedFetch::readSlice()
{
    // What has arrived is read straight onto the end of the body, one byte past the cap at
    // most: no buffer of the cap's size for each arrival, no second copy. A turn of the event
    // loop reads one slice, so a large body that has arrived at once is taken in over several
    // turns and the window stays responsive meanwhile.
    const qint64 room = m_limits.maxBytes + 1 - m_body.size();
    const qint64 arrived = qMin(qMin(m_reply->bytesAvailable(), room), MostReadPerTurn);
    if (arrived > 0) {
        const qsizetype before = m_body.size();
        m_body.resize(before + arrived);
        const qint64 read = m_reply->read(m_body.data() + before, arrived);
        m_body.resize(before + qMax<qint64>(read, 0));
    }
    if (m_body.size() > m_limits.maxBytes) {
        endAs(Answer::End::TooLarge);
        return false;
    }
    return true;
}

void BoundedFetch::readOnLater(void (BoundedFetch::*step)())
{
    QTimer::singleShot(0, this, [this, step, number = m_fetches] {
        if (number == m_fetches && m_running)
            (this->*step)();
    });
}

void BoundedFetch::complete()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    if (!readSlice())
        return;
    if (reply->bytesAvailable() > 0) {
        readOnLater(&BoundedFetch::complete);
        return;
    }
    Answer answer;
    answer.error = reply->error();
    answer.errorText = reply->errorString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply that ended in a network failure may still have brought an error page; only an
    // answer with a status arrived whole.
    if (answer.error == QNetworkReply::NoError || status.isValid()) {
        answer.end = Answer::End::Complete;
        answer.status = status.toInt();
        answer.body = m_body;
        answer.contentType = reply->rawHeader("Content-Type");
    }
    end(std::move(answer));
}

void BoundedFetch::endAs(Answer::End how)
{
    Answer answer;
    answer.end = how;
    if (m_reply) {
        answer.error = m_reply->error();
        answer.errorText = m_reply->errorString();
    }
    end(std::move(answer));
}

void BoundedFetch::end(Answer answer)
{
    if (!m_running)
        return;
    cancel();
    emit finished(answer);
}
