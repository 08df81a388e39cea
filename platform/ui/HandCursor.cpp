/*
 * Sets the pointing-hand cursor on a widget; a null widget is ignored.
 */
#include "HandCursor.h"

#include <QWidget>

void HandCursor(QWidget *widget)
{
    if (widget)
        widget->setCursor(Qt::PointingHandCursor);
}
