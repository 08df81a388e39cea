/*
 * A scroll area that shows the laid-out pages in one column with a gap between them, at a zoom
 * where 1 means 96 logical pixels to the inch of paper. Scroll bar values are content coordinates.
 * scrolled() turns them into the view's origin, allowing for right-to-left and for centring. Each
 * paint names the bands in and near view to ReportPageImages, draws those that are ready, and
 * paints again on bandReady. A fit mode recomputes the zoom on every resize, and setZoom() turns
 * fitting off. currentPageChanged is emitted only when the page at the middle of the view changes.
 */
#include "ReportPageView.h"

#include "ReportLayout.h"
#include "ReportPageImages.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <cmath>

namespace {

constexpr qreal Gap = 12;       // logical pixels around and between the pages
constexpr qreal ScreenDpi = 96; // logical pixels of one inch of paper at zoom 1
constexpr int ScrollStep = 40;  // logical pixels of one arrow key
const QColor PageEdge(96, 96, 96);

} // namespace

ReportPageView::ReportPageView(QWidget *parent)
    : QAbstractScrollArea(parent), m_images(new ReportPageImages(this))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // A finished band only triggers a repaint, and paintEvent() then fetches it.
    connect(m_images, &ReportPageImages::bandReady, viewport(), qOverload<>(&QWidget::update));
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::setNotice(const QString &text)
{
    m_notice = text;
    viewport()->update();
}

void ReportPageView::setReport(std::shared_ptr<const ReportLayout> layout, const QPageLayout &pageLayout)
{
    m_layout = std::move(layout);
    m_pageLayout = pageLayout;
    m_images->setReport(m_layout, m_pageLayout);
    // Forgets the old page, so the new report's first page is announced even when its number is
    // the same.
    m_lastCurrentPage = -1;
    // The fit sets the zoom first; the resolution and scroll ranges then follow from it, and the
    // view goes back to the top.
    applyFit();
    updateResolution();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    noteCurrentPage();
}

int ReportPageView::pageCount() const
{
    return m_layout ? m_layout->pageCount() : 0;
}

QSizeF ReportPageView::pageSize() const
{
    if (!m_layout)
        return {};
    // Example: A4 at zoom 1 is about 794 by 1123 logical pixels.
    return m_pageLayout.fullRect(QPageLayout::Inch).size() * ScreenDpi * m_zoom;
}

QRectF ReportPageView::pageRect(int page) const
{
    const QSizeF size = pageSize();
    // Pages stack at a pitch of height plus Gap. Example: page 2's top is 12 + 2 × (1123 + 12) =
    // 2282.
    return QRectF(QPointF(Gap, Gap + page * (size.height() + Gap)), size);
}

QPointF ReportPageView::scrolled() const
{
    // Right to left, the horizontal scroll bar starts at the right end of the pages.
    const QScrollBar *across = horizontalScrollBar();
    // Right to left, a scroll value of 0 shows the right end, so the offset is counted back from
    // the maximum.
    const qreal x = isRightToLeft() ? across->maximum() - across->value() : across->value();
    // A view wider than the pages shows them in its middle.
    const qreal contentWidth = pageSize().width() + 2 * Gap;
    // Example: a view 1000 wide and content 818 wide give 91, which moves the pages 91 pixels
    // right.
    const qreal centring = qMax<qreal>(0, (viewport()->width() - contentWidth) / 2);
    return QPointF(x - centring, verticalScrollBar()->value());
}

int ReportPageView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    const qreal middle = scrolled().y() + viewport()->height() / 2.0;
    // Taking off half a gap puts each page boundary in the middle of its gap. Example: middle 1200
    // and pitch 1135 give floor(1194 / 1135) = page 1.
    const int page = int(std::floor((middle - Gap / 2) / (pageSize().height() + Gap)));
    return qBound(0, page, pageCount() - 1);
}

void ReportPageView::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = qBound(0, page, pageCount() - 1);
    // Scrolling to one Gap above the page's top also shows the gap over it.
    verticalScrollBar()->setValue(int(pageRect(page).top() - Gap));
    noteCurrentPage();
}

void ReportPageView::setZoom(qreal zoom)
{
    m_fit = Fit::None;
    applyZoom(zoom);
}

void ReportPageView::applyZoom(qreal zoom)
{
    // The zoom is clamped first, and a zoom that ends up unchanged does nothing, not even emit a
    // signal.
    zoom = qBound(MinimumZoom, zoom, MaximumZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The page at the middle of the view stays there.
    const int page = currentPage();
    // The fraction of that page's height at the view's top is kept across the change. Example: 30%
    // into page 3 stays 30% into page 3.
    const qreal within = pageCount() > 0 ? (scrolled().y() - pageRect(page).top()) / pageSize().height() : 0;
    m_zoom = zoom;
    updateResolution();
    updateScrollBars();
    if (pageCount() > 0)
        verticalScrollBar()->setValue(int(pageRect(page).top() + within * pageSize().height()));
    viewport()->update();
    emit zoomChanged(m_zoom);
    noteCurrentPage();
}

void ReportPageView::setFit(Fit fit)
{
    m_fit = fit;
    applyFit();
    // Emitted even when the fit left the zoom unchanged, so listeners always see the mode's zoom.
    emit zoomChanged(m_zoom);
}

void ReportPageView::applyFit()
{
    if (m_fit == Fit::None || !m_layout)
        return;
    const QSizeF paper = m_pageLayout.fullRect(QPageLayout::Inch).size() * ScreenDpi;
    if (paper.isEmpty())
        return;
    // Example: a viewport 818 wide and A4 paper of 794 give (818 - 24) / 794, a zoom of 1.
    qreal zoom = (viewport()->width() - 2 * Gap) / paper.width();
    // Page fit takes the smaller of the width fit and the height fit, so the whole page shows.
    if (m_fit == Fit::Page)
        zoom = qMin(zoom, (viewport()->height() - 2 * Gap) / paper.height());
    applyZoom(zoom);
}

void ReportPageView::updateResolution()
{
    const qreal ratio = devicePixelRatioF();
    // Bands are drawn in device pixels. At zoom 1 on a ratio-2 screen that is 192 dpi, and the
    // pictures carry ratio 2 so they paint at logical size.
    m_images->setResolution(ScreenDpi * m_zoom * ratio, ratio);
}

void ReportPageView::updateScrollBars()
{
    const QSizeF size = pageSize();
    const int contentWidth = qCeil(size.width() + 2 * Gap);
    // No pages means no height. Otherwise there is one Gap on top and each page adds its height
    // plus one Gap.
    const int contentHeight = pageCount() > 0 ? qCeil(Gap + pageCount() * (size.height() + Gap)) : 0;
    const QSize shown = viewport()->size();
    // Content narrower or shorter than the viewport gives a range of 0, so that bar cannot move.
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
    horizontalScrollBar()->setSingleStep(ScrollStep);
    verticalScrollBar()->setRange(0, qMax(0, contentHeight - shown.height()));
    verticalScrollBar()->setPageStep(shown.height());
    verticalScrollBar()->setSingleStep(ScrollStep);
}

void ReportPageView::noteCurrentPage()
{
    const int page = currentPage();
    if (page != m_lastCurrentPage) {
        m_lastCurrentPage = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    applyFit();
    updateScrollBars();
    noteCurrentPage();
}

// Nothing is scrolled pixel by pixel: every paint reads the scroll bars itself, so a repaint is
// enough.
void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    noteCurrentPage();
}

void ReportPageView::keyPressEvent(QKeyEvent *event)
{
    // Home and End act only with no modifiers; other keys, arrows and page keys among them, go to
    // the scroll area.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier)
        showPage(0);
    else if (event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier)
        showPage(pageCount() - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (!m_layout) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(viewport()->rect(), Qt::AlignCenter, m_notice);
        return;
    }
    // Done on every paint to catch a change of device pixel ratio, such as a move to another
    // screen. setResolution() ignores an unchanged value.
    updateResolution();
    const qreal ratio = devicePixelRatioF();
    const QPointF origin = -scrolled();
    const QRectF shown(scrolled(), QSizeF(viewport()->size()));
    // The bands in view, and half a view's worth above and below, ready before they are
    // scrolled to; every other band is let go.
    const QRectF kept = shown.adjusted(0, -shown.height() / 2, 0, shown.height() / 2);
    const qreal pitch = pageSize().height() + Gap;
    // The first and last pages touching the kept area, from the page pitch, clamped to existing
    // pages.
    const int firstPage = qBound(0, int((kept.top() - Gap) / pitch), pageCount() - 1);
    const int lastPage = qBound(0, int((kept.bottom() - Gap) / pitch), pageCount() - 1);
    // A band is BandHeight device pixels, so its logical height is 256 divided by the ratio.
    const qreal bandHeight = ReportPageImages::BandHeight / ratio;
    QSet<quint64> wanted;
    QList<std::pair<int, int>> bandsShown;
    for (int page = firstPage; page <= lastPage; ++page) {
        const QRectF paper = pageRect(page);
        for (int band = 0; band < m_images->bandCount(); ++band) {
            const QRectF rows(paper.left(), paper.top() + band * bandHeight, paper.width(), bandHeight);
            if (rows.intersects(kept))
                wanted.insert(ReportPageImages::bandKey(page, band));
            if (rows.intersects(shown))
                bandsShown.append({page, band});
        }
    }
    // Must come before the band() calls, which start drawing only keys named here.
    m_images->keepOnly(wanted);

    for (int page = firstPage; page <= lastPage; ++page) {
        const QRectF paper = pageRect(page).translated(origin);
        if (!paper.intersects(viewport()->rect()))
            continue;
        // A shadow offset by 2 pixels, then white paper, so bands not yet drawn show as blank
        // paper.
        painter.fillRect(paper.translated(2, 2), PageEdge.darker(150));
        painter.fillRect(paper, Qt::white);
    }
    for (const auto &[page, band] : std::as_const(bandsShown)) {
        // A band that is not ready yet comes back null and is started by this same call.
        const QImage drawn = m_images->band(page, band);
        if (!drawn.isNull())
            painter.drawImage(pageRect(page).translated(origin).topLeft() + QPointF(0, band * bandHeight),
                              drawn);
    }
    // The rest of the kept bands are drawn meanwhile, ready for scrolling.
    for (quint64 key : std::as_const(wanted))
        m_images->band(int(key >> 20), int(key & 0xFFFFF));
}
