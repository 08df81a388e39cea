#include "ReportPainter.h"

#include "ReportLayout.h"
#include "ui/ReadingOrder.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextOption>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

constexpr int TwipsPerPoint = 20;
constexpr int TextInset = 30; // keeps text off a box's border
constexpr qreal MinimumFit = 0.6;

QFont fontOf(const ReportFont &font)
{
    QFont qfont(font.family);
    // The painter works in twips, so the size is given in twips too.
    qfont.setPixelSize(qMax(1, qRound(font.pointSize * TwipsPerPoint)));
    qfont.setBold(font.bold);
    return qfont;
}

void paintFrame(QPainter &painter, const ReportItem &item, const QRect &rect)
{
    if (!item.fill.isValid() && !item.border.isValid())
        return;
    painter.setPen(item.border.isValid() ? QPen(item.border, 15) : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(rect);
}

// Whether the label shows a page number ("%p") or the number of pages ("%P").
bool showsPageNumber(const ReportItem &item)
{
    return item.kind == ReportItem::Kind::Label &&
           (item.text.contains(u"%p"_s) || item.text.contains(u"%P"_s));
}

// The font `text` of `item` is drawn in.
QFont fontFor(const ReportItem &item, const QString &text, const ReportFont &defaultFont)
{
    if (item.leftToRightFont && ReadsLeftToRight(text))
        return fontOf(*item.leftToRightFont);
    return fontOf(item.font.value_or(defaultFont));
}

void paintText(QPainter &painter, const ReportItem &item, const QRect &rect, const QString &text,
               const ReportFont &defaultFont)
{
    if (text.isEmpty())
        return;
    const QRect inner = rect.adjusted(TextInset, 0, -TextInset, 0);
    QFont font = fontFor(item, text, defaultFont);
    QString shown = text;
    QRectF area(inner);
    bool clipped = true;
    if (!item.wordWrap && inner.width() > 0) {
        const QFontMetricsF metrics(font);
        const qreal width = metrics.horizontalAdvance(text);
        if (width > inner.width()) {
            if (item.kind == ReportItem::Kind::Field) {
                // A value longer than its column keeps the column's size and shows its
                // beginning, its end marked as cut ("…"), whichever way it reads.
                shown = metrics.elidedText(text, Qt::ElideRight, inner.width());
            } else if (showsPageNumber(item)) {
                // Page numbers keep their size whatever their digits, one number as large as
                // the other, and reach a little past their narrow boxes on both sides.
                clipped = false;
                const qreal beyond = (width - inner.width()) / 2 + 1;
                area.adjust(-beyond, 0, beyond, 0);
            } else {
                // A caption a little wider than its place (in a wider fallback font) is set a
                // little smaller rather than cut, down to a limit.
                font.setPixelSize(qMax(1, int(font.pixelSize() * qMax(MinimumFit, inner.width() / width))));
            }
        }
    }
    painter.setFont(font);
    painter.setPen(item.foreground);
    QTextOption option(item.alignment);
    option.setWrapMode(item.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Each text keeps its own direction: Persian reads right to left, an address or a
    // number left to right, wherever the item aligns it.
    if (item.direction != Qt::LayoutDirectionAuto)
        option.setTextDirection(item.direction);
    else
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.save();
    if (clipped)
        painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(area, shown, option);
    painter.restore();
}

void paintPicture(QPainter &painter, const QString &path, const QRect &rect)
{
    if (path.endsWith(u".svg"_s, Qt::CaseInsensitive)) {
        QSvgRenderer picture(path);
        if (picture.isValid())
            picture.render(&painter, QRectF(rect));
        return;
    }
    const QImage picture(path);
    if (!picture.isNull())
        painter.drawImage(QRectF(rect), picture);
}

} // namespace

int ReportTextWidth(const ReportItem &item, const QString &text, const ReportFont &defaultFont)
{
    return qCeil(QFontMetricsF(fontFor(item, text, defaultFont)).horizontalAdvance(text)) + 2 * TextInset;
}

int ReportBlankWidth(const ReportItem &item, const ReportFont &defaultFont)
{
    return qCeil(QFontMetricsF(fontOf(item.font.value_or(defaultFont))).horizontalAdvance(u' '));
}

void PaintReportPage(QPainter &painter, const ReportLayout &layout, int page, const QRect &shown,
                     const std::function<bool()> &stopped)
{
    const ReportFont &defaultFont = layout.design().font;
    for (const PlacedItem &placed : layout.itemsOn(page)) {
        if (stopped && stopped())
            return;
        // A line has no area: its rectangle is widened by the pen to be tested.
        if (!shown.isNull() && !placed.twips.adjusted(-15, -15, 15, 15).intersects(shown))
            continue;
        const ReportItem &item = *placed.item;
        painter.save();
        switch (item.kind) {
        case ReportItem::Kind::Box:
            paintFrame(painter, item, placed.twips);
            break;
        case ReportItem::Kind::Line:
            painter.setPen(QPen(item.foreground, 15));
            painter.drawLine(placed.twips.topLeft(),
                             placed.twips.topLeft() + QPoint(placed.twips.width(), placed.twips.height()));
            break;
        case ReportItem::Kind::Label:
        case ReportItem::Kind::Field:
            paintFrame(painter, item, placed.twips);
            paintText(painter, item, placed.twips, placed.text, defaultFont);
            break;
        case ReportItem::Kind::Picture:
            paintPicture(painter, item.text, placed.twips);
            break;
        }
        painter.restore();
    }
}
