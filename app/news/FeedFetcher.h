#pragma once

#include "core/BoundedFetch.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// Fetches one feed at a time over http or https without holding up the window: a total
// time limit, a size limit on what arrives, at most five redirects (never from https to
// http). A new fetch drops the one still running, whose answer then never arrives.
class FeedFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 20000;
    static constexpr qint64 DefaultSizeLimit = 10 * 1024 * 1024;

    explicit FeedFetcher(QObject *parent = nullptr);

    void setTimeLimit(int milliseconds);
    void setSizeLimit(qint64 bytes);

    void fetch(const QUrl &address);
    // Drops the fetch in progress, if any.
    void cancel();
    bool isFetching() const { return m_fetch->isFetching(); }

signals:
    // `contentType` is the answer's Content-Type field as sent (it may name a charset).
    void fetched(const QByteArray &feed, const QString &contentType);
    void failed(const QString &reason);

private:
    void answered(const BoundedFetch::Answer &answer);

    BoundedFetch *m_fetch = nullptr;
};
