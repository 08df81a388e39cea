/*
 * Finds layout faults by comparing a window's controls with what the style actually draws. A blank
 * group box of the same title, style, flatness and size is rendered, and each visible control is
 * scanned pixel by pixel against that image's centre colour to catch frame or title paint under
 * it. A second check lists every pair of visible sibling controls whose rectangles intersect.
 */
#include "LayoutChecks.h"

#include <QGroupBox>
#include <QImage>

namespace {

QList<QWidget *> visibleControls(QWidget *parent)
{
    QList<QWidget *> controls;
    // Only direct children count; isHidden rather than isVisible keeps controls whose window is
    // not shown yet.
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            controls << child;
    }
    return controls;
}

} // namespace

QStringList ControlsOffTheirFrame(QGroupBox *box)
{
    QGroupBox empty(box->title());
    empty.setStyle(box->style());
    empty.setFlat(box->isFlat());
    empty.resize(box->size());
    const QImage drawn = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The centre is taken as interior colour; any other colour under a control means frame or
    // title is drawn there.
    const QRgb inside = drawn.pixel(drawn.width() / 2, drawn.height() / 2);

    QStringList off;
    for (QWidget *control : visibleControls(box)) {
        const QRect place = control->geometry();
        // A control reaching outside the box counts as off without any scan.
        bool onFrame = !box->rect().contains(place);
        for (int y = place.top(); !onFrame && y <= place.bottom(); ++y)
            for (int x = place.left(); !onFrame && x <= place.right(); ++x)
                onFrame = drawn.pixel(x, y) != inside;
        if (onFrame)
            off << control->objectName();
    }
    return off;
}

QStringList OverlappingControls(QWidget *parent)
{
    const QList<QWidget *> controls = visibleControls(parent);
    QStringList pairs;
    // Each unordered pair is tested once, and names appear in child order.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype k = i + 1; k < controls.size(); ++k)
            if (controls.at(i)->geometry().intersects(controls.at(k)->geometry()))
                pairs << controls.at(i)->objectName() + u'/' + controls.at(k)->objectName();
    return pairs;
}
