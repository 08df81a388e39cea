/*
 * Moves a window by the mouse's travel over any of its handle widgets. Every handle's events pass
 * through this one filter: a press records where it landed in the handle, and each left-button
 * move shifts the window by the distance from that point.
 */
#include "WindowDragHandle.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragHandle::WindowDragHandle(QWidget *window) : QObject(window), m_window(window) {}

void WindowDragHandle::addHandle(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool WindowDragHandle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Any button remembers the position within the picture.
        m_pressPosition = static_cast<QMouseEvent *>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::LeftButton) {
            const QPoint travel = move->position().toPoint() - m_pressPosition;
            // The handle moves with the window, so the next move is measured from the same press
            // point again; returning the base result lets the handle still get its events.
            m_window->move(m_window->pos() + travel);
        }
    }
    return QObject::eventFilter(watched, event);
}
