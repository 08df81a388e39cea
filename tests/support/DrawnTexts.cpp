/*
 * Provides a paint device whose engine draws nothing and instead records each text item painted on
 * it: its string, its font, its box in device coordinates and any clip in force. Tests can then
 * ask which texts landed in an area. QPainter hands text to drawTextItem, while pixmaps, paths and
 * polygons are dropped. textsIn filters the record by where each box's centre falls and orders the
 * texts by left edge. metric reports the given size at 96 dpi, so layout code measures as it would
 * on a plain screen.
 */
#include "DrawnTexts.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

class DrawnTexts::Engine : public QPaintEngine
{
public:
    // The engine claims every feature, so QPainter passes text items to it directly instead of
    // emulating them through other calls.
    explicit Engine(DrawnTexts &device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QTransform toDevice = painter()->deviceTransform();
        // The box is built up from the baseline. For example, origin (10, 50) with ascent 12,
        // descent 4 and width 30 gives the rectangle (10, 38, 30, 16) before mapping. Mapping
        // through the device transform keeps scaled or translated painters such as
        // DrawnReportPage's in device units.
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        QRectF clip;
        // When the painter has no clipping, clip stays an empty QRectF.
        if (painter()->hasClipping())
            clip = toDevice.mapRect(painter()->clipBoundingRect());
        m_device.m_texts.append({item.text(), item.font(), toDevice.mapRect(box), clip});
    }

private:
    DrawnTexts &m_device;
};

DrawnTexts::DrawnTexts(const QSize &size) : m_size(size), m_engine(std::make_unique<Engine>(*this)) {}

DrawnTexts::~DrawnTexts() = default;

QList<DrawnTexts::Text> DrawnTexts::textsIn(const QRectF &area) const
{
    QList<Text> inside;
    for (const Text &text : m_texts) {
        // Only the centre is tested, so a text that straddles the edge of the area belongs to
        // whichever side holds its centre.
        if (area.contains(text.box.center()))
            inside.append(text);
    }
    std::sort(inside.begin(), inside.end(),
              [](const Text &a, const Text &b) { return a.box.left() < b.box.left(); });
    return inside;
}

QPaintEngine *DrawnTexts::paintEngine() const
{
    return m_engine.get();
}

int DrawnTexts::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // This converts at 96 dpi: px × 25.4 / 96 = px × 254 / 960, so 960 px gives 254 mm.
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
