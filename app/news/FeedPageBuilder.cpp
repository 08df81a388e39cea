#include "FeedPageBuilder.h"

#include "FeedPage.h"

#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

// What the window and its worker share: the number of the latest request (an older one is
// dropped) and the lock under which the page file is replaced, so that a dropped page never
// lands after a newer one.
struct FeedPageBuilder::Shared
{
    std::atomic<quint64> generation{0};
    QMutex replacing;

    // Replaces the page file with `page` unless request `request` has been overtaken.
    bool replace(const QString &file, const QByteArray &page, quint64 request)
    {
        QSaveFile saved(file);
        if (!saved.open(QIODevice::WriteOnly) || saved.write(page) != page.size())
            return false;
        const QMutexLocker lock(&replacing);
        if (generation != request) {
            saved.cancelWriting();
            return false;
        }
        return saved.commit();
    }
};

namespace {

// One page at a time: a dropped page stops at its next step and the newer one follows, so
// pages in the making never pile up.
class PagePool : public QThreadPool
{
public:
    PagePool() { setMaxThreadCount(1); }
};

QThreadPool &pagePool()
{
    static PagePool pool;
    return pool;
}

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
    connect(&m_watcher, &QFutureWatcher<std::pair<quint64, bool>>::finished, this, [this] {
        if (m_watcher.future().resultCount() > 0 && m_watcher.result().first == m_shared->generation)
            emit built(m_watcher.result().second);
    });
}

FeedPageBuilder::~FeedPageBuilder()
{
    cancel();
}

void FeedPageBuilder::cancel()
{
    ++m_shared->generation;
}

bool FeedPageBuilder::write(const QString &page)
{
    cancel();
    return m_shared->replace(m_pageFile, page.toUtf8(), m_shared->generation);
}

void FeedPageBuilder::build(const FetchedFeed &feed)
{
    const quint64 request = ++m_shared->generation;
    m_watcher.setFuture(
        QtConcurrent::run(&pagePool(), [shared = m_shared, request, feed, pageFile = m_pageFile,
                                        styleSheetFile = m_styleSheetFile] {
            const auto abandoned = [&] { return shared->generation != request; };
            if (abandoned())
                return std::pair(request, false);
            const QString page = FeedPage::build(feed, readAll(styleSheetFile), abandoned);
            return std::pair(request, !abandoned() && shared->replace(pageFile, page.toUtf8(), request));
        }));
}
