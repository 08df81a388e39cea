#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

// One web fetch over http or https that cannot run away: it ends at a deadline counted from
// the request (a trickle of bytes never keeps it going), at a cap on the body's bytes as they
// arrive, and after a few redirects, never from https to http. The request asks for the body
// as it is, uncompressed, and a body compressed all the same is never unfolded: the network
// layer would unfold a small compressed answer whole into memory before a single byte could
// be counted against the cap. It never holds up its thread: finished() tells how it ended,
// always later from the event loop. A new fetch, or cancel(), drops the one still running,
// whose end is then never told.
class BoundedFetch : public QObject
{
    Q_OBJECT
public:
    // What differs between the program's fetches.
    struct Limits
    {
        int deadlineMs = 15000;
        qint64 maxBytes = 64 * 1024;
        // The system's proxy is not used (for a check whose answer a proxy must not shape).
        bool bypassProxy = false;
        // The request's Accept field; none when empty.
        QByteArray accept;
    };

    struct Answer
    {
        enum class End
        {
            Complete,   // a whole answer arrived, whatever its status
            TooLarge,   // the body (announced, or as received) passed the cap
            TimedOut,   // not complete at the deadline
            Unreachable // no answer: no web address, no connection, a refused certificate, too many redirects
        };
        End end = End::Unreachable;
        int status = 0;                                             // the HTTP status of a complete answer
        QNetworkReply::NetworkError error = QNetworkReply::NoError; // also set for an error status
        QString errorText;                                          // the network layer's words, for the log
        QByteArray body;                                            // the body of a complete answer
        QByteArray contentType;                                     // its Content-Type, parameters included
    };

    static constexpr int MaxRedirects = 5;

    explicit BoundedFetch(const Limits &limits, QObject *parent = nullptr);
    ~BoundedFetch() override;

    const Limits &limits() const { return m_limits; }
    // Limits for the fetches from now on.
    void setLimits(const Limits &limits);
    void fetch(const QUrl &address);
    void cancel();
    bool isFetching() const { return m_running; }

signals:
    void finished(const BoundedFetch::Answer &answer);

private:
    // The most of the body read in one turn of the event loop.
    static constexpr qint64 MostReadPerTurn = 512 * 1024;

    void checkAnnouncedLength();
    void gather();
    // Reads one slice of what has arrived; false when that passed the cap and ended the fetch.
    bool readSlice();
    // Runs `step` again at a later turn, unless this fetch has ended or another has begun.
    void readOnLater(void (BoundedFetch::*step)());
    void complete();
    void end(Answer answer);
    void endAs(Answer::End how);

    Limits m_limits;
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_running = false;
    quint64 m_fetches = 0; // numbers the fetches, so a dropped one tells nothing
};
