#pragma once

#include "FeedReading.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <memory>

// Writes the feed window's page file. A feed is read, turned into its page and written on a
// worker thread, one page at a time, so the window answers throughout; a short page (the start
// page, a message) is written at once. Whatever is asked last wins: a newer request or
// cancel() drops the work in progress, whose page is then neither written nor announced.
class FeedPageBuilder : public QObject
{
    Q_OBJECT
public:
    // `pageFile` is written; `styleSheetFile` is the style sheet feeds are read through.
    FeedPageBuilder(const QString &pageFile, const QString &styleSheetFile, QObject *parent = nullptr);
    ~FeedPageBuilder() override;

    // Writes `page` now; false when the file cannot be written (it stays as it was).
    [[nodiscard]] bool write(const QString &page);
    // Reads `feed` and writes its page in the background; built() follows.
    void build(const FetchedFeed &feed);
    // Drops the page in the making, if any.
    void cancel();

signals:
    // The page file holds the feed's page, or, when it could not be written (`written` false),
    // what it held.
    void built(bool written);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QString m_pageFile;
    QString m_styleSheetFile;
    // The request a worker served, and whether its page was written.
    QFutureWatcher<std::pair<quint64, bool>> m_watcher;
};
