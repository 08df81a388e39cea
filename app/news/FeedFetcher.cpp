/*
 * Wraps a BoundedFetch with the feed's limits and turns its finished answer into either fetched or
 * failed. The limits start from the class defaults. Each setter copies the current limits, changes
 * one field and sets them back, so the other limit keeps its value.
 */
#include "FeedFetcher.h"

using namespace Qt::StringLiterals;

namespace {

BoundedFetch::Limits feedLimits()
{
    BoundedFetch::Limits limits;
    limits.deadlineMs = FeedFetcher::DefaultTimeLimitMs;
    limits.maxBytes = FeedFetcher::DefaultSizeLimit;
    // The feed types come first in the Accept header, then any type, so a server that labels its
    // feed otherwise still answers.
    limits.accept = "application/rss+xml, application/atom+xml, application/xml, text/xml, */*";
    return limits;
}

} // namespace

FeedFetcher::FeedFetcher(QObject *parent) : QObject(parent), m_fetch(new BoundedFetch(feedLimits(), this))
{
    connect(m_fetch, &BoundedFetch::finished, this, &FeedFetcher::answered);
}

void FeedFetcher::setTimeLimit(int milliseconds)
{
    BoundedFetch::Limits limits = m_fetch->limits();
    limits.deadlineMs = milliseconds;
    m_fetch->setLimits(limits);
}

void FeedFetcher::setSizeLimit(qint64 bytes)
{
    BoundedFetch::Limits limits = m_fetch->limits();
    limits.maxBytes = bytes;
    m_fetch->setLimits(limits);
}

void FeedFetcher::fetch(const QUrl &address)
{
    m_fetch->fetch(address);
}

void FeedFetcher::cancel()
{
    m_fetch->cancel();
}

void FeedFetcher::answered(const BoundedFetch::Answer &answer)
{
    using End = BoundedFetch::Answer::End;
    const BoundedFetch::Limits &limits = m_fetch->limits();
    switch (answer.end) {
    case End::Complete:
        // A complete answer that carries a network error falls through to the general failure
        // below.
        if (answer.error == QNetworkReply::NoError) {
            emit fetched(answer.body, QString::fromLatin1(answer.contentType));
            return;
        }
        break;
    case End::TooLarge:
        // The message gives the limit in megabytes; with the default 10 * 1024 * 1024 bytes it
        // shows 10.
        emit failed(u"حجم خبرها بيش از %1 مگابايت است"_s.arg(double(limits.maxBytes) / (1024 * 1024)));
        return;
    case End::TimedOut:
        // The message gives the limit in seconds; with the default 20000 ms it shows 20.
        emit failed(u"زمان دريافت خبرها (%1 ثانيه) به پايان رسيد"_s.arg(limits.deadlineMs / 1000.0));
        return;
    case End::Unreachable:
        break;
    }
    // This covers an unreachable address and a complete answer with an error. With no error text,
    // the address is reported as not a web address.
    emit failed(answer.errorText.isEmpty() ? u"آدرس خبرها آدرس وب نيست"_s : answer.errorText);
}
