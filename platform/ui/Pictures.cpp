/*
 * Draws the program's small pictures on transparent pixmaps with an antialiased painter, each from
 * fixed coordinates. All are 16 by 16 pixels except the eye, which scales with the width asked
 * for. The eye and the envelope share one blue ink.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor PictureBlue(0x2f, 0x4f, 0x7f);
}

QPixmap EyePicture(int width)
{
    const qreal w = width;
    // Height is two thirds of the width: the default 24 gives a picture 16 pixels high.
    const qreal h = w * 2 / 3;
    QPixmap picture(width, int(h));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line width scales with the picture: 24 wide gives a 1.6-pixel line.
    painter.setPen(QPen(PictureBlue, w / 15));
    QPainterPath outline;
    outline.moveTo(1, h / 2);
    // Two quadratic curves from the left tip to the right tip, bent toward control points above
    // (-h/5) and below (6h/5) the picture. Each curve's middle lies halfway between the tips'
    // mid-height and its control point, so the upper lid peaks at 0.15h and the lower at 0.85h
    // (2.4 and 13.6 for h = 16).
    outline.quadTo(w / 2, -h / 5, w - 1, h / 2);
    outline.quadTo(w / 2, h * 6 / 5, 1, h / 2);
    painter.drawPath(outline);
    painter.setBrush(PictureBlue);
    // The pupil's radius is 0.135 of the width: 3.24 pixels for the default 24.
    painter.drawEllipse(QPointF(w / 2, h / 2), w * 0.135, w * 0.135);
    return picture;
}

QPixmap LinkPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1f, 0x4f, 0x9f), 2));
    // The first rectangle spans x 1.5 to 8.5 and the second 7.5 to 14.5, so they overlap by one
    // pixel and read as linked.
    painter.drawRoundedRect(QRectF(1.5, 5.5, 7, 5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(7.5, 5.5, 7, 5), 2.5, 2.5);
    return picture;
}

QPixmap MailPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PictureBlue, 1.5));
    painter.drawRect(QRectF(1.5, 3.5, 13, 9));
    // The flap is a V from the two top corners down to the middle point (8, 9).
    painter.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    return picture;
}

QPixmap PhonePicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled only, with no outline: the handset is one closed shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x8b, 0x57));
    QPainterPath handset;
    // The outline runs clockwise from the top left, and the last curve closes it back at its
    // start.
    handset.moveTo(3, 2);
    handset.lineTo(6, 2);
    handset.lineTo(7, 5.5);
    handset.lineTo(5.2, 6.8);
    handset.quadTo(6.5, 9.5, 9.2, 10.8);
    handset.lineTo(10.5, 9);
    handset.lineTo(14, 10);
    handset.lineTo(14, 13);
    handset.quadTo(12, 14.5, 9, 13);
    handset.quadTo(4, 10.5, 2, 5.5);
    handset.quadTo(1.5, 3.5, 3, 2);
    painter.drawPath(handset);
    return picture;
}

QPixmap RefreshPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(Qt::white);
    // Flat caps end each arc exactly at its angle, where the arrow heads sit.
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    const QRectF circle(2.5, 2.5, 11, 11);
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(circle, 20 * 16, 140 * 16);
    // The second arc is the first turned half round (200 = 20 + 180). This leaves 40-degree gaps
    // at the left (160 to 200) and at the right (340 to 20).
    painter.drawArc(circle, 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // An arrow head at the end of each arc, pointing on round the circle.
    painter.drawPolygon(QPolygonF({QPointF(1, 6.5), QPointF(6, 6.5), QPointF(3.5, 10)}));
    // The first head mirrored through the centre (8, 8): (1, 6.5) becomes (15, 9.5), and (3.5, 10)
    // becomes (12.5, 6).
    painter.drawPolygon(QPolygonF({QPointF(15, 9.5), QPointF(10, 9.5), QPointF(12.5, 6)}));
    return picture;
}
