#pragma once

#include "FeedReading.h"
#include "threads/OffThread.h"

#include <QObject>
#include <QString>
#include <memory>

// Writes the feed window's page file, always on a worker thread, so the window answers
// throughout: a short page (the start page, the loading page, a message) as it is, a fetched
// feed once it is read and turned into its page. Whatever is asked last wins: a newer request
// or cancel() abandons the work in progress, whose page is then neither written nor announced,
// and never lands after a newer one.
class FeedPageBuilder : public QObject
{
    Q_OBJECT
public:
    // `pageFile` is written; `styleSheetFile` is the style sheet feeds are read through.
    FeedPageBuilder(const QString &pageFile, const QString &styleSheetFile, QObject *parent = nullptr);
    ~FeedPageBuilder() override;

    // Writes `page`; written() follows.
    void write(const QString &page);
    // Reads `feed` and writes its page; written() follows.
    void build(const FetchedFeed &feed);
    // Drops the page in the making, if any.
    void cancel();
    // Whether a page asked for is still being made or written.
    bool isBusy() const { return m_job.isBusy(); }

    // Removes what writes of `pageFile` cut short (the program killed, the machine off) left
    // beside it; nothing else. Every write of the page does so first.
    static void removeLeftovers(const QString &pageFile);

signals:
    // The page file holds the page asked for last; or, when it could not be written
    // (`written` false, `cause` tells why in Persian), what it held.
    void written(bool written, const QString &cause);

private:
    struct Shared;
    struct Outcome;
    template <typename MakePage> void start(MakePage makePage);

    std::shared_ptr<Shared> m_shared;
    QString m_pageFile;
    QString m_styleSheetFile;
    OffThreadJob m_job;
};
