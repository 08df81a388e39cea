#pragma once

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <memory>

class ReportLayout;
class ReportPageImages;

// The pages of a report one below the other on a grey ground, as they will print, at a zoom
// or fitted to the view's width or to a whole page. The pages are drawn off the window's
// thread as they come into view (see ReportPageImages); a page not drawn yet shows blank.
// Until the report is set, the view shows a notice instead.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Fit
    {
        None,  // the zoom as set
        Width, // a page as wide as the view
        Page   // a whole page in the view
    };

    explicit ReportPageView(QWidget *parent = nullptr);
    ~ReportPageView() override;

    void setNotice(const QString &text);
    void setReport(std::shared_ptr<const ReportLayout> layout, const QPageLayout &pageLayout);

    int pageCount() const;
    // The page at the middle of the view (from 0).
    int currentPage() const;
    // Scrolls page `page` (from 0) to the top of the view.
    void showPage(int page);

    // 1 is the paper's true size on the screen.
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);

    static constexpr qreal MinimumZoom = 0.1;
    static constexpr qreal MaximumZoom = 5;

    const ReportPageImages &images() const { return *m_images; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(qreal zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The size of a page on the screen, in logical pixels.
    QSizeF pageSize() const;
    // Where page `page` stands in the whole column of pages, in logical pixels.
    QRectF pageRect(int page) const;
    QPointF scrolled() const;
    void applyZoom(qreal zoom);
    void applyFit();
    void updateScrollBars();
    void updateResolution();
    void noteCurrentPage();

    ReportPageImages *m_images;
    std::shared_ptr<const ReportLayout> m_layout;
    QPageLayout m_pageLayout;
    QString m_notice;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_lastCurrentPage = -1;
};
