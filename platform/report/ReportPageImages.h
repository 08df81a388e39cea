#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QSet>
#include <QSize>
#include <memory>

class ReportLayout;
class ThreadMailbox;

// The pages of a laid-out report drawn as pictures for the screen, on worker threads, in
// bands of rows a page wide, so that the window's thread only ever copies finished pictures
// and a large zoom costs no more than the part shown. Only the bands asked for last are
// kept: the memory goes with what the window shows, not with the length of the report.
class ReportPageImages : public QObject
{
    Q_OBJECT
public:
    // Device pixels of one band (the last band of a page may be lower).
    static constexpr int BandHeight = 256;

    explicit ReportPageImages(QObject *parent = nullptr);
    // Tells the drawing under way to stop (it does within one item) and drops every picture,
    // without waiting for the drawing.
    ~ReportPageImages() override;

    // The report and the paper its pages were laid out on; drops every picture.
    void setReport(std::shared_ptr<const ReportLayout> layout, const QPageLayout &pageLayout);
    // Draws pages at `dotsPerInch` device pixels to the inch, into pictures of that device
    // pixel ratio; drops every picture drawn at another resolution.
    void setResolution(qreal dotsPerInch, qreal devicePixelRatio);

    // A page's size in device pixels at the current resolution.
    QSize pageSize() const;
    int bandCount() const;

    // Band `band` of page `page` when drawn; otherwise null, and it is drawn soon
    // (bandReady() follows) as long as it stays wanted.
    QImage band(int page, int band);
    // The bands to keep and draw, as keys of bandKey(); every other one is dropped.
    void keepOnly(const QSet<quint64> &wanted);
    static quint64 bandKey(int page, int band) { return (quint64(page) << 20) | quint64(band); }

    // Pictures held now (for the memory's sake, and the tests').
    int heldBands() const { return int(m_bands.size()); }

signals:
    void bandReady(int page, int band);

private:
    struct Shared;
    void drop();
    void received(quint64 generation, quint64 key, const QImage &image);

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<ThreadMailbox> m_drawn; // where the workers hand their pictures
    std::shared_ptr<const ReportLayout> m_layout;
    QPageLayout m_pageLayout;
    qreal m_dotsPerInch = 96;
    qreal m_devicePixelRatio = 1;
    quint64 m_generation = 0;
    QHash<quint64, QImage> m_bands;
    QSet<quint64> m_pending;
    QSet<quint64> m_wanted;
};
