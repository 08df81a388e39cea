/*
 * Draws bands of a laid-out report's pages on worker threads and hands the finished pictures back
 * through a ThreadMailbox. Every request carries a generation number. setReport() and
 * setResolution() raise it through drop(), so workers and deliveries of an older generation are
 * ignored. The wanted set is held twice: m_wanted for the owner's thread, and a copy under
 * Shared's mutex that workers check before, during and after drawing. Shared is held by every
 * worker, so it stays alive after this object is destroyed; the destructor only raises its
 * stopping flag.
 */
#include "ReportPageImages.h"

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "threads/ThreadMailbox.h"
#include "threads/WorkerThreads.h"

#include <QPainter>
#include <atomic>
#include <mutex>

// What the drawing threads read: which drawing is current and which bands are still wanted.
struct ReportPageImages::Shared
{
    std::atomic<quint64> generation{0};
    std::atomic<bool> stopping{false};
    std::mutex lock;
    QSet<quint64> wanted;

    bool isWanted(quint64 generationOfBand, quint64 key)
    {
        // The atomics are checked first, so a stale or stopping worker returns without taking the
        // lock.
        if (stopping || generation != generationOfBand)
            return false;
        const std::lock_guard guard(lock);
        return wanted.contains(key);
    }
};

ReportPageImages::ReportPageImages(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()), m_drawn(std::make_unique<ThreadMailbox>())
{
}

ReportPageImages::~ReportPageImages()
{
    m_shared->stopping = true;
}

void ReportPageImages::setReport(std::shared_ptr<const ReportLayout> layout, const QPageLayout &pageLayout)
{
    m_layout = std::move(layout);
    m_pageLayout = pageLayout;
    drop();
}

void ReportPageImages::setResolution(qreal dotsPerInch, qreal devicePixelRatio)
{
    // An unchanged resolution keeps the drawn bands. Any change starts a new generation and draws
    // them again.
    if (qFuzzyCompare(dotsPerInch, m_dotsPerInch) && qFuzzyCompare(devicePixelRatio, m_devicePixelRatio))
        return;
    m_dotsPerInch = dotsPerInch;
    m_devicePixelRatio = devicePixelRatio;
    drop();
}

void ReportPageImages::drop()
{
    // Drawings of the earlier generation still waiting for a worker end as soon as they get one.
    m_generation = ++m_shared->generation;
    m_bands.clear();
    m_pending.clear();
}

QSize ReportPageImages::pageSize() const
{
    // Example: A4, 8.27 by 11.69 inches, at 96 dpi is about 794 by 1123 pixels.
    return (m_pageLayout.fullRect(QPageLayout::Inch).size() * m_dotsPerInch).toSize();
}

int ReportPageImages::bandCount() const
{
    // Rounds up: 1123 rows make 5 bands, the last one 99 rows high.
    return (pageSize().height() + BandHeight - 1) / BandHeight;
}

void ReportPageImages::keepOnly(const QSet<quint64> &wanted)
{
    m_wanted = wanted;
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->wanted = wanted;
    }
    m_bands.removeIf(
        [&wanted](const QHash<quint64, QImage>::iterator &held) { return !wanted.contains(held.key()); });
    // Pending keys no longer wanted are forgotten, so they can be asked for again later. Their
    // workers see the shared copy and stop.
    m_pending.intersect(wanted);
}

QImage ReportPageImages::band(int page, int band)
{
    const quint64 key = bandKey(page, band);
    if (const auto held = m_bands.constFind(key); held != m_bands.cend())
        return *held;
    // Starts a drawing only once per key and generation, and only for keys named in keepOnly().
    // Every other call returns null and starts nothing.
    if (!m_layout || page < 0 || page >= m_layout->pageCount() || band < 0 || band >= bandCount() ||
        m_pending.contains(key) || !m_wanted.contains(key))
        return {};
    m_pending.insert(key);

    const QSize size = pageSize();
    const int top = band * BandHeight;
    // The last band holds only the page's remaining rows.
    const QSize bandSize(size.width(), qMin(BandHeight, size.height() - top));
    const QPointF printableCorner = m_pageLayout.paintRect(QPageLayout::Inch).topLeft() * m_dotsPerInch;
    WorkerThreads::run([this, drawn = m_drawn->address(), shared = m_shared, layout = m_layout,
                        pageLayout = m_pageLayout, dpi = m_dotsPerInch, ratio = m_devicePixelRatio,
                        generation = m_generation, key, page, top, bandSize, printableCorner] {
        if (!shared->isWanted(generation, key))
            return;
        QImage image(bandSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The band's rows of the page, in the printable area's coordinates.
            painter.translate(printableCorner.x(), printableCorner.y() - top);
            // The band's rows, expressed in the printable area's dots, so that only items there
            // need drawing.
            const QRectF shown(-printableCorner.x(), top - printableCorner.y(), bandSize.width(),
                               bandSize.height());
            ReportDocument::paintPage(painter, *layout, page, pageLayout, dpi, shown,
                                      [&] { return !shared->isWanted(generation, key); });
        }
        image.setDevicePixelRatio(ratio);
        if (!shared->isWanted(generation, key))
            return;
        // The picture is posted to the owner's thread; received() then checks the generation again
        // there.
        drawn->post([this, generation, key, image] { received(generation, key, image); });
    });
    return {};
}

void ReportPageImages::received(quint64 generation, quint64 key, const QImage &image)
{
    // A picture from an earlier generation is dropped, and `m_pending` is left untouched, since
    // drop() already cleared it.
    if (generation != m_generation)
        return;
    m_pending.remove(key);
    if (!m_wanted.contains(key))
        return;
    m_bands.insert(key, image);
    // Splits the key back: the page from the bits above the lowest 20, the band from those 20.
    emit bandReady(int(key >> 20), int(key & 0xFFFFF));
}
