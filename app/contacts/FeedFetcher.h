#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

// Fetches one feed at a time over http or https without holding up the window: a total
// time limit, a size limit, at most five redirects (never from https to http). A new
// fetch drops the one still running, whose answer then never arrives.
class FeedFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 20000;
    static constexpr qint64 DefaultSizeLimit = 10 * 1024 * 1024;

    explicit FeedFetcher(QObject *parent = nullptr);
    ~FeedFetcher() override;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }

    void fetch(const QUrl &address);
    // Drops the fetch in progress, if any.
    void cancel();
    bool isFetching() const { return m_reply != nullptr; }

signals:
    // `contentType` is the answer's Content-Type field as sent (it may name a charset).
    void fetched(const QByteArray &feed, const QString &contentType);
    void failed(const QString &reason);

private:
    void readMore();
    void checkAnnouncedSize();
    void finish();
    void fail(const QString &reason);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    int m_timeLimitMs = DefaultTimeLimitMs;
    qint64 m_sizeLimit = DefaultSizeLimit;
};
