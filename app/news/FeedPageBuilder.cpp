/*
 * Writes the feed window's page file on a worker thread. Each request takes the next generation
 * number and makes its page text, either as given or built from a feed plus the style sheet read
 * from disk. It copies that text into a pending file beside the page and commits it only if its
 * number is still the latest, checked under the shared lock. cancel() and the destructor bump the
 * number so work in progress stops at its next check, and the job's second callback emits
 * written() with the outcome.
 */
#include "FeedPageBuilder.h"

#include "FeedPage.h"
#include "files/PendingFile.h"
#include "files/SideFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

// What the window and its workers share: the number of the latest request (an older one is
// dropped) and the lock under which the page file is replaced, so that a dropped page never
// lands after a newer one.
struct FeedPageBuilder::Shared
{
    std::atomic<quint64> generation{0};
    std::mutex replacing;

    // Request 3 stops being the latest as soon as a newer request or cancel() makes the number 4.
    bool isLatest(quint64 request) const { return generation.load(std::memory_order_relaxed) == request; }
};

struct FeedPageBuilder::Outcome
{
    bool written = false;
    QString cause;
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

FeedPageBuilder::FeedPageBuilder(const QString &pageFile, const QString &styleSheetFile, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()), m_pageFile(pageFile),
      m_styleSheetFile(styleSheetFile)
{
    PrepareFeedReading();
}

FeedPageBuilder::~FeedPageBuilder()
{
    cancel();
}

void FeedPageBuilder::cancel()
{
    // Every running job now fails isLatest, so it stops at its next check or skips its commit.
    ++m_shared->generation;
    m_job.abandon();
}

void FeedPageBuilder::removeLeftovers(const QString &pageFile)
{
    SideFiles::removeStale(pageFile);
    // Earlier versions wrote the page through a temporary "<page>.XXXXXX" beside it.
    const QFileInfo page(pageFile);
    // For "feed.html" this matches "feed.html.a1B2c3" but not "feed.html.bak" or
    // "feed.html.a1B2c3d".
    const QRegularExpression earlier(u"\\A"_s + QRegularExpression::escape(page.fileName()) +
                                     u"\\.[A-Za-z0-9]{6}\\z"_s);
    const QFileInfoList entries = page.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && earlier.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

template <typename MakePage> void FeedPageBuilder::start(MakePage makePage)
{
    const quint64 request = ++m_shared->generation;
    m_job.start(
        [shared = m_shared, request, pageFile = m_pageFile,
         makePage = std::move(makePage)](const WorkStop &stop) {
            Outcome outcome;
            // Stops on the job's own stop or once a newer request or cancel() supersedes this one.
            const auto abandoned = [&] { return stop() || !shared->isLatest(request); };
            QByteArray page = makePage(abandoned).toUtf8();
            if (abandoned())
                return outcome;
            QBuffer source(&page);
            source.open(QIODevice::ReadOnly);
            removeLeftovers(pageFile);
            PendingFile pending(pageFile);
            if (!pending.copyFrom(source, &outcome.cause))
                return outcome;
            // The check and the commit share one lock, so a superseded request cannot commit after
            // a newer one.
            const std::lock_guard lock(shared->replacing);
            if (shared->isLatest(request))
                outcome.written = pending.commit(&outcome.cause);
            return outcome;
        },
        [this](const Outcome &outcome) { emit written(outcome.written, outcome.cause); });
}

void FeedPageBuilder::write(const QString &page)
{
    start([page](const std::function<bool()> &) { return page; });
}

void FeedPageBuilder::build(const FetchedFeed &feed)
{
    start([feed, styleSheetFile = m_styleSheetFile](const std::function<bool()> &abandoned) {
        // Checked before the style sheet file is read, so a superseded build does no disk work.
        if (abandoned())
            return QString();
        return FeedPage::build(feed, readAll(styleSheetFile), abandoned);
    });
}
