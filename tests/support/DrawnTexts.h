#pragma once

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>

class QPaintEngine;

// A paint device that shows nothing and keeps every run of text drawn on it: its letters
// after layout (an elided text as cut), its font, and the box it takes and the clip it was
// drawn under, in the device's units. With a painter left unscaled, a report page drawn on it
// in twips gives texts in twips.
class DrawnTexts : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QFont font;
        QRectF box;  // left and width of the run; top to bottom from ascent to descent
        QRectF clip; // null when drawn without clipping
    };

    explicit DrawnTexts(const QSize &size);
    ~DrawnTexts() override;

    const QList<Text> &texts() const { return m_texts; }
    // The runs whose box's middle lies inside `area`, left to right.
    QList<Text> textsIn(const QRectF &area) const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    QSize m_size;
    QList<Text> m_texts;
    std::unique_ptr<Engine> m_engine;
};
